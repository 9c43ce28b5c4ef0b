/*
 * Walks an order's chain of lines through the shared record buffers and adds up values and VAT.
 * ReadLines first turns the chain into Line values; the public functions then sum these according
 * to whether the customer is exempt and whether prices include VAT or have it added. Rounding to
 * the price decimals comes last, on the sums.
 */
#include "books/rules/order_sums.h"

#include <unordered_set>
#include <vector>

#include "books/records/sister_records.h"
#include "frame/base/numbers.h"

namespace kob {
namespace {

constexpr int kLineDecimals = 2;

struct Line {
  double value;  // after the discount
  int vatIndex;
  double rate;  // in percent

  // For a value that includes VAT: 119 at 19 % gives 100. VatOnTop instead takes the value as net.
  double WithoutVat() const { return value / (1 + rate / 100); }
  double VatOnTop() const { return rate * value / 100; }
};

Line LineInBuffers() {
  // A price unit of 0 counts as 1, as it divides below. With a factor of 1, 5 pieces at 20 per 100
  // make 1.
  const double priceUnit = gArticleRec.priceUnit == 0 ? 1.0 : gArticleRec.priceUnit;
  double value =
      gOrderLineRec.quantity * gOrderLineRec.unitPrice * gOrderLineExtraRec.factor / priceUnit;
  value -= gOrderLineRec.discount * value / 100;
  int index = WholeValue(gArticleRec.umsatzsteuer);
  // An index outside the table falls back to the first rate.
  if (index < 0 || index >= std::ssize(gVatRates)) index = 0;
  return {value, index, TypedValue(gVatRates[index])};
}

// A damaged chain may lead back into itself; each line still counts once.
std::vector<Line> ReadLines(double link) {
  std::vector<Line> lines;
  std::unordered_set<int32_t> visited;
  for (; link > -1 && visited.insert(Truncate(link)).second; link = gOrderLineRec.nextLine) {
    ReadOrderLineRecord(link);
    // A line without an article ends the chain; its link is not followed.
    if (gOrderLineRec.article == kNoRecord) break;
    if (gOrderLineRec.article >= 0) {
      ReadArticleRecord(gOrderLineRec.article);
    } else {
      ReadDirectArticleRecord(gOrderLineRec.article);
    }
    // Computed now, because the next turn overwrites the buffers.
    lines.push_back(LineInBuffers());
  }
  return lines;
}

bool CustomerIsExempt() { return gCustomerRec.mwst.Has(kVatExempt); }
bool PricesIncludeVat() { return gSettingsBytes[kVatMode] == kPricesIncludeVat; }
bool PricesPlusVat() { return gSettingsBytes[kVatMode] == kPricesPlusVat; }
double RoundPrice(double x) { return RoundDecimals(x, gPriceDecimals); }

}  // namespace

double OrderChainTotal(double firstLine) {
  double sum = 0, vat = 0;
  for (const Line& line : ReadLines(firstLine)) {
    sum += CustomerIsExempt() && PricesIncludeVat() ? line.WithoutVat() : line.value;
    if (!CustomerIsExempt() && PricesPlusVat()) vat += line.VatOnTop();
  }
  return RoundPrice(sum + vat);
}

double OrderChainVat(double firstLine) {
  if (CustomerIsExempt()) return 0;
  double vat = 0;
  for (Line line : ReadLines(firstLine)) {
    // Unlike in OrderChainTotal, each line is rounded before its VAT is taken, so the two can
    // differ slightly.
    line.value = RoundDecimals(line.value, kLineDecimals);
    vat += PricesIncludeVat() ? line.value - line.WithoutVat() : line.VatOnTop();
  }
  return RoundPrice(vat);
}

OrderTotals OrderLineTotals(double firstLine) {
  OrderTotals totals;
  double sum = 0, vat = 0;
  for (const Line& line : ReadLines(firstLine)) {
    sum += line.value;
    if (CustomerIsExempt()) continue;
    auto& [net, gross] = totals.byRate[line.vatIndex];
    if (PricesIncludeVat()) {
      net += line.WithoutVat();
      gross += line.value;
    } else if (PricesPlusVat()) {
      net += line.value;
      gross += line.value + line.VatOnTop();
      // Where prices include VAT, `sum` already holds it.
      vat += line.VatOnTop();
    }
  }
  // Rounded only after adding, so that the rounding differences of single lines do not pile up.
  for (RateSums& sums : totals.byRate) sums = {RoundPrice(sums.net), RoundPrice(sums.gross)};
  totals.total = RoundPrice(sum + vat);
  return totals;
}

}  // namespace kob
