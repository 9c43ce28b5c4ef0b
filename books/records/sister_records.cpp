/*
 * Loads customers, articles, orders and order lines into shared buffers and names an order's
 * status. Each reader replaces a record it cannot use with a blank one, so the buffer does not
 * keep the previous record's data. An order's firstLine and each line's nextLine supply the
 * numbers for ReadOrderLineRecord, with -1 ending the chain. The status texts depend on gOrderRec,
 * so the order must be read first.
 */
#include "books/records/sister_records.h"

#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"

namespace kob {
namespace {

constexpr const char* kDeletedMark = "**gelöscht**"_ansi;
constexpr int32_t kFirstDirectArticle = -10;
constexpr const char* kUntouched = "unbearbeitet";

struct StatusName {
  uint16_t bit;
  const char* text;
};

// The first bit that is set names the status.
constexpr StatusName kOrderStatusNames[] = {
    {kOrderCompleted, "abgeschlossen"},     {0x0020, "storniert"},
    {0x0800, "Anwaltsbrief gedruckt"},      {0x0400, "5. Mahnung gedruckt"},
    {0x0200, "4. Mahnung gedruckt"},        {0x0010, "3. Mahnung gedruckt"},
    {0x0008, "2. Mahnung gedruckt"},        {0x0004, "1. Mahnung gedruckt"},
    {kInvoicePrinted, "Rechnung gedruckt"}, {0x1000, "Sammelrechnung erstellt"},
    {0x2000, "Lieferschein gedruckt"},      {0x0100, "Angebot gedruckt"},
};
// The same bits read differently for purchases: 0x0080 is a printed purchase order here but a
// printed invoice in the table above.
constexpr StatusName kPurchaseStatusNames[] = {
    {kOrderCompleted, "Bestellung erhalten"},
    {0x0020, "Bestellung storniert"},
    {0x0004, "Bestellung gemahnt"},
    {0x0080, "Bestellung gedruckt"},
    {0x0100, "Angebot gedruckt"},
};

// The table's order is the ranking. A status of 0x0084 holds both the invoice and the first
// reminder, and gives the reminder because its row comes first.
const char* StatusText(std::span<const StatusName> names, const char* otherwise) {
  for (const auto& [bit, text] : names) {
    if (gOrderRec.status.Has(bit)) return text;
  }
  return otherwise;
}

// Deletion is marked in the text field `nummer`, so this serves customers, articles and orders but
// not order lines, which have no such field. On false the buffer may hold the deleted record, and
// the caller must blank it.
template <class Record>
bool ReadUndeleted(RecordFile file, int32_t n, Record& record) {
  return TryReadRecord(file, n, record) && Trim(record.nummer) != kDeletedMark;
}

}  // namespace

void ReadCustomerRecord(int32_t n) {
  if (!ReadUndeleted(kCustomerFile, n, gCustomerRec)) BlankCustomerRecord();
}

void ReadArticleRecord(int32_t n) {
  if (!ReadUndeleted(kArticleFile, n, gArticleRec)) BlankArticleRecord();
}

void ReadDirectArticleRecord(int32_t reference) {
  // Reference -10 gives record 0 and -12 gives record 2. Anything above -10 is no direct article
  // and ends as a blank record.
  const int32_t n = reference <= kFirstDirectArticle ? kFirstDirectArticle - reference : kNoRecord;
  if (!ReadUndeleted(kDirectArticleFile, n, gArticleRec)) BlankArticleRecord();
  gArticleRec.priceUnit = 1;
}

int32_t ReadOrderRecord(int32_t n) {
  if (!ReadUndeleted(kOrderFile, n, gOrderRec) ||
      !TryReadRecord(kOrderExtraFile, n, gOrderExtraRec)) {
    // Blanks both buffers even if only the second read failed, so that parts of two orders never
    // mix. The answer is then kNoRecord.
    BlankOrderRecord(kNoRecord);
  }
  return gOrderRec.customer;
}

void ReadOrderLineRecord(double n) {
  // The number is a double because the links are stored that way. Testing it before truncating
  // stops the end mark -1, and NaN too.
  const bool live = n > -1 && TryReadRecord(kOrderLineFile, Truncate(n), gOrderLineRec) &&
                    gOrderLineRec.article != kNoRecord;
  if (!live) return BlankOrderLineRecord();
  // A line counts also when the second file ends before it.
  const bool extra = TryReadRecord(kOrderLineExtraFile, Truncate(n), gOrderLineExtraRec);
  // Written as a negation so that NaN is replaced by 1 along with zero and negative factors.
  if (!extra || !(gOrderLineExtraRec.factor > 0)) gOrderLineExtraRec.factor = 1;
}

// If the first write throws, the second is not reached and the stored transfer mark stays as it
// was.
void SaveOrderRecord(int32_t n) {
  WriteRecord(kOrderFile, n, gOrderRec);
  WriteRecord(kOrderExtraFile, n, gOrderExtraRec);
}

void BlankCustomerRecord() {
  gCustomerRec = AllBlanks<CustomerRecord>();
  gCustomerRec.umsatz = "0";
  gCustomerRec.kontakt = TodayText();
  gCustomerRec.mwst = 0;
  gCustomerRec.specialData = kNoRecord;
  gCustomerRec.extraRecord = "-1";
}

void BlankArticleRecord() {
  gArticleRec = AllBlanks<ArticleRecord>();
  gArticleRec.umsatzsteuer = "0";
  gArticleRec.flags = 0;
  gArticleRec.reservedLink = kNoRecord;
  gArticleRec.priceUnit = 1;
}

void BlankOrderRecord(int32_t customer) {
  gOrderRec = AllBlanks<OrderRecord>();
  gOrderRec.customer = customer;
  gOrderRec.bestelldatum = gOrderRec.datum = TodayText();
  gOrderRec.offen = gOrderRec.beglichen = 0;
  gOrderRec.firstLine = kNoRecord;
  gOrderRec.status = 0;
  gOrderExtraRec = AllBlanks<OrderExtraRecord>();
  for (Int32& link : gOrderExtraRec.leadingLinks) link = kNoRecord;
  for (Int32& link : gOrderExtraRec.trailingLinks) link = kNoRecord;
  gOrderExtraRec.flags = 0;
}

void BlankOrderLineRecord() {
  gOrderLineRec = {};
  gOrderLineRec.article = kNoRecord;
  gOrderLineRec.quantity = 1;
  gOrderLineRec.nextLine = kNoRecord;
  gOrderLineExtraRec = {};
  for (Int32& link : gOrderLineExtraRec.links) link = kNoRecord;
  gOrderLineExtraRec.factor = 1;
  // Reaches into the article buffer, which would otherwise keep the price unit of the article read
  // before.
  gArticleRec.priceUnit = 1;
}

std::string OrderStatusText() {
  if (gOrderKind == OrderKind::kPurchases) return PurchaseStatusText();
  return StatusText(kOrderStatusNames, kUntouched);
}

std::string PurchaseStatusText() {
  // A purchase with only unlisted bits set gives an empty text, whereas OrderStatusText calls such
  // an order untouched.
  return StatusText(kPurchaseStatusNames, gOrderRec.status == 0 ? kUntouched : "");
}

}  // namespace kob
