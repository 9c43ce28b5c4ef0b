/*
 * Writes a sister product's record files into a directory, points the global transfer settings at
 * them, and reads back which orders were marked. Records refer to each other by their position in
 * a file, so the order of writing is part of the data. An order is spread over four files: its
 * head and its lines, each with a parallel file of extras under the same record numbers.
 */
#include "tests/support/sister_orders.h"

#include "frame/settings/config.h"
#include "frame/settings/tagged_file.h"
#include "tests/support/books.h"
#include "tests/support/home.h"

namespace kob {

ArticleRecord MakeArticle(const char* vatIndex, double priceUnit) {
  ArticleRecord article{};
  article.umsatzsteuer = vatIndex;
  article.priceUnit = priceUnit;
  return article;
}

void PutSisterSettings(const std::filesystem::path& file, int priceMode) {
  const std::vector<std::string> rates = {"19", "7"},
                                 bytes = {"0", "0", "0", std::to_string(priceMode)};
  PutHostBytes(file, TaggedFileText(SectionText("MwSt", rates) + SectionText("KOB_Fakt|", bytes)));
}

void PutSisterProduct(const std::filesystem::path& sister, int priceMode) {
  // Positions follow the Customer enum: kPlain is record 0, kExempt record 1.
  std::vector<CustomerRecord> customers(2);
  customers[kExempt].mwst = kVatExempt;
  PutHostRecords(sister / "CUSTM.KDT", customers);
  PutHostRecords<ArticleRecord>(
      sister / "GOODS.KDT",
      {MakeArticle("0", 1), MakeArticle("1", 1), MakeArticle("0", 100), MakeArticle("77", 0)});
  PutHostRecords<ArticleRecord>(sister / "DIRCT.KDT", {MakeArticle("1", 50)});
  PutSisterSettings(sister / "KOBFAKT.CFG", priceMode);
  // Keeps just the last component of the path: "/tmp/SISTER" becomes "C:\SISTER".
  gInvoicingPath = "C:\\" + sister.filename().native();
  gTransferVatAccounts.fill(kSales);
  // Has to follow the fill, which would overwrite it.
  gTransferVatAccounts[2] = kReducedSales;
  gTransferMoneyAccounts.fill(kCash);
}

void PutSisterOrders(const std::filesystem::path& sister, const std::vector<Order>& orders,
                     const std::string& stem, const std::string& lineStem) {
  std::vector<OrderRecord> heads;
  std::vector<OrderExtraRecord> extras;
  std::vector<OrderLineRecord> lines;
  std::vector<OrderLineExtraRecord> lineExtras;
  for (const Order& order : orders) {
    // Taken before the head is added, so the size is the record number the head is about to get, 0
    // for the first.
    extras.emplace_back().invoiceNumber = std::to_string(heads.size());
    OrderRecord& head = heads.emplace_back();
    head.customer = order.customer;
    head.nummer = order.number;
    head.datum = "15.11.1995";
    head.beardatum = order.completed;
    head.versandart = order.shipping;
    head.offen = order.open;
    head.beglichen = order.paid;
    head.status = order.status;
    // Orders of two lines and one line start at 0 and 2.
    head.firstLine = static_cast<double>(lines.size());
    for (const Line& given : order.lines) {
      OrderLineRecord& line = lines.emplace_back();
      line.article = given.article;
      line.quantity = given.quantity;
      line.unitPrice = given.price;
      line.discount = given.discount;
      // The line is already counted, so this is the number of the line after it.
      line.nextLine = static_cast<double>(lines.size());
      lineExtras.emplace_back().factor = given.factor;
    }
    // Ends the chain, which would otherwise run on into the next order's lines. Each order needs
    // at least one line for this.
    lines.back().nextLine = kNoRecord;
  }
  PutHostRecords(sister / (stem + ".KDT"), heads);
  PutHostRecords(sister / (stem + "2.KDT"), extras);
  PutHostRecords(sister / (lineStem + ".KDT"), lines);
  PutHostRecords(sister / (lineStem + "2.KDT"), lineExtras);
}

// Three orders with the second one marked give "-x-". Reads the default stem only, so orders put
// under another one don't show.
std::string TransferMarks(const std::filesystem::path& sister) {
  std::string marks;
  for (const auto& extra : HostRecords<OrderExtraRecord>(sister / "ORDHD2.KDT")) {
    marks += extra.flags.Has(kTransferredFlag) ? 'x' : '-';
  }
  return marks;
}

}  // namespace kob
