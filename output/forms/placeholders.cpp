/*
 * Turns a placeholder name into the text it stands for at that moment. One table, built at the
 * first lookup, maps each fixed name to a small function that reads the global buffer, setting or
 * total behind it, so the same table keeps serving while rows and records change. Names that carry
 * an argument stay outside the table and are matched by their beginning once it has no entry. The
 * caller loads the records first; references to an account are an exception, as they read that
 * account themselves and so replace the one in gAccountRec.
 */
#include "output/forms/placeholders.h"

#include <functional>
#include <unordered_map>

#include "books/records/asset_record.h"
#include "books/records/booking_record.h"
#include "books/records/dta_records.h"
#include "books/records/sister_records.h"
#include "books/rules/dtaus.h"
#include "books/rules/tax_table.h"
#include "frame/base/dates.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/account_record.h"
#include "frame/store/client_record.h"
#include "platform/windows.h"

namespace kob {
namespace {

using Value = PlaceholderValue;
using Source = std::function<Value()>;
using Table = std::unordered_map<std::string, Source>;

// The default for `decimals` is evaluated at each call, so a change to gDecimals shows at the next
// lookup. The kind travels with the text and tells whoever applies a width to leave the digits
// whole.
Value AsAmount(double x, int decimals = gDecimals) {
  return {FixedNumberText(x, 0, decimals), ValueKind::kAmount};
}

// Guards indexes that come from a record or from the text of a form. With four elements, 0 to 3
// are answered, while -1 and 4 throw kOutOfRange. The index is signed and 64 bits wide, so a
// negative value is seen as such.
template <class Array>
const auto& Element(const Array& array, int64_t index) {
  if (index < 0 || index >= std::ssize(array)) throw RunTimeError(ErrorNumber::kOutOfRange);
  return array[index];
}

// Sources refer to a global, which they read whenever their name is looked up.
Source TextOf(const auto& field) {
  // The function keeps a reference, not a copy, which is what makes the value current at each
  // lookup. The field must therefore live as long as the table: a global buffer will do, a local
  // or a temporary would dangle. The same holds for the sources below.
  return [&field] { return Value{std::string(std::string_view(field))}; };
}
Source Trimmed(const auto& field) {
  return [&field] { return Value{Trim(field)}; };
}
Source Plain(const auto& field) {
  return [&field] { return Value{PlainNumberText(field)}; };
}
Source AmountOf(const auto& field) {
  return [&field] { return AsAmount(field); };
}
Source BookingAmountOf(const Double& field) {
  return [&field] { return AsAmount(CountedAmount(field)); };
}
Source RateOf(const Byte& index) {
  return [&index] { return Value{Element(gVatRates, index) + '%'}; };
}
// The mask and the two text pointers are copied, while the flags are read afresh through a
// reference. The texts must be literals or live equally long. KUNDEN.MWST, for example, gives
// "frei" while kVatExempt is set and "MwSt" otherwise.
Source Flag(const auto& flags, auto mask, const char* set, const char* clear) {
  return [=, &flags] { return Value{flags.Has(mask) ? set : clear}; };
}

// Leaves the account in its buffer, so that the KONTO names behind it describe that account.
Value AccountText(int32_t record) {
  // The record must be read before its fields are used. If a form shows BUCHUNG.KONTO and then
  // BUCHUNG.GELDKONTO, a KONTO.NUMMER after both belongs to the money account, as the last read
  // wins.
  ReadAccountRecord(record);
  return {std::to_string(gAccountRec.nummer) + ' ' + gAccountRec.bezeichnung.str()};
}
Source AccountOf(const Int32& record) {
  return [&record] { return AccountText(record); };
}

// NAME1, NAME2, and so on.
void AddNumbered(Table& table, const std::string& name, const auto& texts) {
  // The element at index 0 becomes NAME1. `texts` has to be an array inside a global record, since
  // each source refers to its element.
  for (size_t i = 0; i < texts.size(); ++i) table[name + std::to_string(i + 1)] = TextOf(texts[i]);
}

Value AccountKindText() {
  // The expense kind leaves the switch and shares the last return with any value outside the four
  // cases, so there is a text on every path.
  switch (KindOf(gAccountRec)) {
    case kMoneyAccount: return {"Geldkonto"};
    case kAssetAccount: return {"AfA-Konto"};
    case kIncomeAccount: return {"Einnahmekonto"};
    case kExpenseAccount: break;
  }
  return {"Ausgabekonto"};
}

void AddBooks(Table& table) {
  // KONTO.PRIVAT is stored as a fraction: 0.25 comes out as "25%". KONTO.MWST holds an index into
  // gVatRates instead, and an index outside that table throws at lookup.
  table.insert({
      {"KONTO.NUMMER", Plain(gAccountRec.nummer)},
      {"KONTO.BEZEICHNUNG", Trimmed(gAccountRec.bezeichnung)},
      {"KONTO.ART", AccountKindText},
      {"KONTO.PRIVAT", [] { return Value{PlainNumberText(gAccountRec.privat * 100) + '%'}; }},
      {"KONTO.MWST", RateOf(gAccountRec.mwst)},
      {"BUCHUNG.DATUM", TextOf(gBookingRec.datum)},
      {"BUCHUNG.NUMMER", Plain(gBookingRec.nummer)},
      {"BUCHUNG.KONTO", AccountOf(gBookingRec.konto)},
      {"BUCHUNG.GELDKONTO",
       [] {
         // A negative record number stands for no known account and must not reach
         // ReadAccountRecord. In that case gAccountRec keeps the account it held before.
         return gBookingRec.geldkonto < 0 ? Value{"unbekannt"} : AccountText(gBookingRec.geldkonto);
       }},
      {"BUCHUNG.BUCHUNGSTEXT", TextOf(gBookingRec.buchungstext)},
      {"BUCHUNG.MWST", BookingAmountOf(gBookingRec.mwst)},
      {"BUCHUNG.NETTO", BookingAmountOf(gBookingRec.netto)},
      {"BUCHUNG.BRUTTO", BookingAmountOf(gBookingRec.brutto)},
  });
}

void AddAssets(Table& table) {
  table.insert({
      {"AFA.NUMMER", Plain(gAssetRec.nummer)},
      {"AFA.BEZEICHNUNG", Trimmed(gAssetRec.bezeichnung)},
      {"AFA.ADATUM", Trimmed(gAssetRec.adatum)},
      {"AFA.VDATUM", Trimmed(gAssetRec.vdatum)},
      {"AFA.BEMERKUNG", Trimmed(gAssetRec.bemerkung)},
      {"AFA.WERT", AmountOf(gAssetRec.wert)},
      {"AFA.EWERT", AmountOf(gAssetRec.ewert)},
      {"AFA.VWERT", AmountOf(gAssetRec.vwert)},
      {"AFA.DAUER", Plain(gAssetRec.dauer)},
      {"AFA.MWST", RateOf(gAssetRec.mwst)},
      {"AFA.ABSCHREIBUNG", Flag(gAssetRec.abschreibung, kDecliningBalance, "degresiv", "linear")},
      {"AFA.BUCHKONTO", AccountOf(gAssetRec.buchkonto)},
      {"AFA.MWSTKONTO", AccountOf(gAssetRec.mwstkonto)},
      {"AFA.GEGENKONTO", AccountOf(gAssetRec.gegenkonto)},
  });
}

void AddBankOrders(Table& table) {
  // The suffix goes behind the whole name, which lets two parties share a group: the party of the
  // booking is DTA.NAME, its orderer DTA.NAME2.
  const auto add = [&](const std::string& group, const BankConnection& party, const char* suffix) {
    table[group + "NAME" + suffix] = TextOf(party.name);
    table[group + "ORT" + suffix] = TextOf(party.ort);
    table[group + "KONTONUMMER" + suffix] = TextOf(party.kontonummer);
    table[group + "BANKLEITZAHL" + suffix] = TextOf(party.bankleitzahl);
    table[group + "BANK" + suffix] = TextOf(party.bank);
  };
  add("DTAKONTO.", gDtaAccountRec.holder, "");
  add("DTA.", gDtaBookingRec.party, "");
  add("DTA.", gDtaBookingRec.orderer, "2");
  AddNumbered(table, "DTAKONTO.VERWENDUNGSZWECK", gDtaAccountRec.verwendungszweck);
  AddNumbered(table, "DTA.VERWENDUNGSZWECK", gDtaBookingRec.verwendungszweck);
  table.insert({
      {"DTAKONTO.BEMERKUNG", TextOf(gDtaAccountRec.bemerkung)},
      {"DTA.NUMMER", Plain(gDtaBookingRec.nummer)},
      {"DTA.BETRAG", AmountOf(gDtaBookingRec.betrag)},
      {"DTA.BEMERKUNG", TextOf(gDtaBookingRec.bemerkung)},
      {"DTA.DATUM", TextOf(gDtaBookingRec.datum)},
      {"DTA.SUMME", Plain(gDtausCount)},
      {"DTA.BESUMME",
       [] {
         // Written without the fixed decimals of AsAmount, yet marked as an amount so that no
         // width cuts its digits.
         return Value{PlainNumberText(gDtausSumAmounts), ValueKind::kAmount};
       }},
      {"DTA.KOSUMME", Plain(gDtausSumAccounts)},
      {"DTA.BASUMME", Plain(gDtausSumBankCodes)},
      {"DTA.SICHERHEIT", Trimmed(gDtausFileName)},
  });
}

void AddClient(Table& table) {
  table.insert({
      {"FIRMA.NUMMER", Plain(gClientRec.nummer)},
      {"FIRMA.NAME1", TextOf(gClientRec.name1)},
      {"FIRMA.NAME2", TextOf(gClientRec.name2)},
      {"FIRMA.STRASSE", TextOf(gClientRec.strasse)},
      {"FIRMA.ORT", TextOf(gClientRec.ort)},
      {"FIRMA.TELEFON", TextOf(gClientRec.telefon)},
      {"FIRMA.TELEFAX", TextOf(gClientRec.telefax)},
      {"FIRMA.COMPUSERVE", TextOf(gClientRec.compuserve)},
      {"FIRMA.BTX", TextOf(gClientRec.btx)},
      {"FIRMA.EGID", TextOf(gClientRec.egid)},
      {"FIRMA.FINANZAMT", TextOf(gClientRec.finanzamt)},
      {"FIRMA.FSTRASSE", TextOf(gClientRec.fstrasse)},
      {"FIRMA.FORT", TextOf(gClientRec.fort)},
      {"FIRMA.STEUERNUMMER", TextOf(gClientRec.steuernummer)},
  });
  // A client has no bank data; these stand for themselves.
  constexpr std::pair<const char*, size_t> kBankNames[] = {
      {"FIRMA.BANK1", 20}, {"FIRMA.BANKLEITZAHL1", 0}, {"FIRMA.KONTONUMMER1", 0},
      {"FIRMA.BANK2", 12}, {"FIRMA.BANKLEITZAHL2", 0}, {"FIRMA.KONTONUMMER2", 0},
  };
  // The padded text is made once, while the table is built, and moves into the function, which
  // owns it. FIRMA.BANK1 has 11 characters and so gets 9 blanks to reach 20.
  for (const auto& [name, width] : kBankNames) {
    table[name] = [text = PadWithBlanks(name, width)] { return Value{text}; };
  }
}

void AddGeneral(Table& table) {
  // The date names ask for today at each lookup, so they stay right when the program runs past
  // midnight. TAG and MONAT have no leading zero: the fifth gives "5".
  table.insert({
      {"POS", Plain(gListRow)},
      {"LISTE.POS", Plain(gListRow)},
      {"SEITE", Plain(gFormTotals.page)},
      {"DATUM", [] { return Value{TodayText()}; }},
      {"TAG", [] { return Value{std::to_string(Today().day)}; }},
      {"MONAT", [] { return Value{std::to_string(Today().month)}; }},
      {"JAHR", [] { return Value{std::to_string(Today().year)}; }},
      {"WAEHRUNG", TextOf(gSettingsTexts[kCurrencyText])},
  });
  // These names count from 0, unlike NAME1 and its kind, so that the number equals the index a
  // record stores for its rate. No percent sign is added here.
  for (size_t i = 0; i < gVatRates.size(); ++i)
    table["MWST_" + std::to_string(i)] = TextOf(gVatRates[i]);
}

// `sums` must be part of a global, as the sources refer to its members. The prefix is joined
// without a dot: "AUF" gives AUFOFFEN, "AUFLISTE" gives AUFLISTEOFFEN.
void AddOrderSums(Table& table, const std::string& prefix, const OrderSums& sums) {
  table[prefix + "OFFEN"] = AmountOf(sums.open);
  // Tax has two decimals here, whatever gDecimals says.
  table[prefix + "MWST"] = [&sums] { return AsAmount(sums.vat, 2); };
  table[prefix + "BEGLICHEN"] = AmountOf(sums.paid);
  table[prefix + "3A"] = AmountOf(sums.paidExempt);
  // `paid` includes the exempt part, which is taken out first. With 1290 paid, 100 of it exempt,
  // and 190 tax, BRUTTO is 1190 and NETTO 1000.
  table[prefix + "BRUTTO"] = [&sums] { return AsAmount(sums.paid - sums.paidExempt); };
  table[prefix + "NETTO"] = [&sums] { return AsAmount(sums.paid - sums.paidExempt - sums.vat); };
}

Source SecondOr(const auto& second, const auto& first) {
  // The choice is made field by field: a second town with a blank second street appears together
  // with the first street. Capturing the reference parameters binds to the fields themselves, so
  // the source outlasts this call.
  return [&] { return Value{IsBlank(second) ? first.str() : second.str()}; };
}

// No setting of this program supplies a default term.
Source ReminderTerm(const Text<3>& term) {
  // From 1 upward the field's own text is shown, not a number formatted anew.
  return [&term] { return Value{NumberValue(term) < 1 ? "0" : term.str()}; };
}

Value PostalCode() {
  // With the country "D" and the code "10115" this gives "D-10115" while gInputFormsOn is set, and
  // "10115" when it is not or the country is blank.
  const bool withCountry = gInputFormsOn && !IsBlank(gCustomerRec.land);
  return {(withCountry ? Trim(gCustomerRec.land) + '-' : "") + gCustomerRec.plz.str()};
}

void AddCustomers(Table& table) {
  const CustomerRecord& customer = gCustomerRec;
  table.insert({
      {"KUNDEN.NUMMER", TextOf(customer.nummer)},
      {"KUNDEN.ANREDE", TextOf(customer.anrede)},
      {"KUNDEN.KENNUNG", TextOf(customer.kennung)},
      {"KUNDEN.FIRMA", TextOf(customer.firma)},
      {"KUNDEN.NAME", TextOf(customer.name)},
      {"KUNDEN.VORNAME",
       [] { return Value{IsBlank(gCustomerRec.vorname) ? "" : gCustomerRec.vorname.str()}; }},
      {"KUNDEN.STRASSE", TextOf(customer.strasse)},
      {"KUNDEN.PLZ", PostalCode},
      {"KUNDEN.ORT", TextOf(customer.ort)},
      {"KUNDEN.LAND", TextOf(customer.land)},
      {"KUNDEN.TELEFON", TextOf(customer.telefon)},
      {"KUNDEN.TELEFAX", TextOf(customer.telefax)},
      {"KUNDEN.BEMERKUNG1", TextOf(customer.bemerkung1)},
      {"KUNDEN.BEMERKUNG2", TextOf(customer.bemerkung2)},
      {"KUNDEN.KONTAKT", TextOf(customer.kontakt)},
      {"KUNDEN.UMSATZ",
       [] {
         // The turnover is passed on as the text the record holds; only the kind marks it as an
         // amount.
         return Value{gCustomerRec.umsatz.str(), ValueKind::kAmount};
       }},
      {"KUNDEN.MAHN1", ReminderTerm(customer.mahn1)},
      {"KUNDEN.MAHN2", ReminderTerm(customer.mahn2)},
      {"KUNDEN.MWST", Flag(customer.mwst, kVatExempt, "frei", "MwSt")},
  });
}

void AddCustomerDetails(Table& table) {
  const CustomerExtraRecord& extra = gCustomerExtraRec;
  const SpecialDataRecord& special = gSpecialDataRec;
  // RABATT shows a discount of zero as a number, whereas RABATT2 leaves it empty, for forms that
  // should show nothing there.
  table.insert({
      {"KUNDEN.STRASSE2", SecondOr(extra.strasse2, gCustomerRec.strasse)},
      {"KUNDEN.PLZ2", SecondOr(extra.plz2, gCustomerRec.plz)},
      {"KUNDEN.ORT2", SecondOr(extra.ort2, gCustomerRec.ort)},
      {"KUNDEN.TELEFON2", SecondOr(extra.telefon2, gCustomerRec.telefon)},
      {"KUNDEN.TELEFAX2", SecondOr(extra.telefax2, gCustomerRec.telefax)},
      {"KUNDEN.VK", Plain(special.vk)},
      {"KUNDEN.RABATT", Plain(special.rabatt)},
      {"KUNDEN.RABATT2",
       [&special] { return Value{special.rabatt == 0 ? "" : PlainNumberText(special.rabatt)}; }},
      {"KUNDEN.ZUSATZNR", TextOf(special.zusatznr)},
      {"KUNDEN.ZUSATZ1", TextOf(special.zusatz1)},
      {"KUNDEN.ZUSATZ2", TextOf(special.zusatz2)},
      {"KUNDEN.EGID", TextOf(special.egid)},
      {"KUNDEN.BANK", TextOf(special.bank)},
      {"KUNDEN.BANKLEITZAHL", TextOf(special.bankleitzahl)},
      {"KUNDEN.KONTONUMMER", TextOf(special.kontonummer)},
  });
  // One number ties the three names of a contact together: the entry at index 0 supplies
  // ANSPRECHPARTNER1, ANTELEFON1 and ANTELEFAX1.
  for (size_t i = 0; i < extra.ansprechpartner.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    table["KUNDEN.ANSPRECHPARTNER" + number] = TextOf(extra.ansprechpartner[i].name);
    table["KUNDEN.ANTELEFON" + number] = TextOf(extra.ansprechpartner[i].telefon);
    table["KUNDEN.ANTELEFAX" + number] = TextOf(extra.ansprechpartner[i].telefax);
  }
}

Source Price(const Text<11>& price) {
  return [&price] { return AsAmount(NumberValue(price)); };
}

Source Markup(const Text<11>& price) {
  // Gives the price as a percentage of the cost: a cost of 80 and a price of 100 yield 125.
  // Without a positive cost the text is empty, which also keeps the division from meeting zero.
  return [&price] {
    const double cost = NumberValue(gArticleRec.ek);
    return cost > 0 ? AsAmount(NumberValue(price) / cost * 100, 2) : Value{};
  };
}

void AddArticles(Table& table) {
  const ArticleRecord& article = gArticleRec;
  // UMSATZSTEUER looks up the rate through the stored index, while UMSATZSTEUERSATZ shows that
  // index itself. The flags of an article are negative ones, so a set bit reads "Nein". Names with
  // an umlaut are found only if the form's bytes are in the same encoding.
  table.insert({
      {"ARTIKEL.NUMMER", TextOf(article.nummer)},
      {"ARTIKEL.BEZEICHNUNG1", TextOf(article.bezeichnung1)},
      {"ARTIKEL.BEZEICHNUNG2", TextOf(article.bezeichnung2)},
      {"ARTIKEL.BEZEICHNUNG3", TextOf(article.bezeichnung3)},
      {"ARTIKEL.BEZEICHNUNG4", TextOf(article.bezeichnung4)},
      {"ARTIKEL.EINHEIT", TextOf(article.einheit)},
      {"ARTIKEL.WARENGRUPPE", TextOf(article.warengruppe)},
      {"ARTIKEL.BEMERKUNG", TextOf(article.bemerkung)},
      {"ARTIKEL.UMSATZSTEUER",
       [&article] { return Value{Element(gVatRates, WholeValue(article.umsatzsteuer))}; }},
      {"ARTIKEL.UMSATZSTEUERSATZ", TextOf(article.umsatzsteuer)},
      {"ARTIKEL.EK", Price(article.ek)},
      {"ARTIKEL.VK", Price(article.vk)},
      {"ARTIKEL.VK2", Price(article.vk2)},
      {"ARTIKEL.VK3", Price(article.vk3)},
      {"ARTIKEL.GEWINN%", Markup(article.vk)},
      {"ARTIKEL.GEWINN2%", Markup(article.vk2)},
      {"ARTIKEL.GEWINN3%", Markup(article.vk3)},
      {"ARTIKEL.RABATTFÄHIG"_ansi, Flag(article.flags, kNoDiscount, "Nein", "Ja")},
      {"ARTIKEL.LAGERARTIKEL", Flag(article.flags, kNotStocked, "Nein", "Ja")},
      {"ARTIKEL.PROVISIONSFÄHIG"_ansi, Flag(article.flags, kNoCommission, "Nein", "Ja")},
  });
}

void AddOrders(Table& table) {
  // AUFTRAG.OFFEN is absent because an addition may follow it; OpenAmount answers it. An entry
  // here would take the bare name away from that function.
  table.insert({
      {"AUFTRAG.NUMMER", TextOf(gOrderRec.nummer)},
      {"AUFTRAG.BESTELLDATUM", TextOf(gOrderRec.bestelldatum)},
      {"AUFTRAG.BEARDATUM", TextOf(gOrderRec.beardatum)},
      {"AUFTRAG.DATUM", TextOf(gOrderRec.datum)},
      {"AUFTRAG.BESTELLART", TextOf(gOrderRec.bestellart)},
      {"AUFTRAG.VERSANDART", TextOf(gOrderRec.versandart)},
      {"AUFTRAG.ZUSATZ", TextOf(gOrderExtraRec.zusatz)},
      {"AUFTRAG.BEGLICHEN", AmountOf(gOrderRec.beglichen)},
      {"AUFTRAG.BETRAG", [] { return AsAmount(gOrderRec.offen + gOrderRec.beglichen); }},
      {"AUFTRAG.STATUS", [] { return Value{OrderStatusText()}; }},
  });
  AddNumbered(table, "AUFTRAG.BEMERKUNG", gOrderRec.bemerkung);
  AddOrderSums(table, "AUF", gFormTotals.run);
  AddOrderSums(table, "AUFLISTE", gFormTotals.section);
}

Table AllNames() {
  Table table;
  // The order matters only if two functions add the same name: `insert` keeps the entry already
  // there, while an assignment through `table[...]` replaces it.
  for (const auto add : {AddGeneral, AddBooks, AddAssets, AddBankOrders, AddClient, AddCustomers,
                         AddCustomerDetails, AddArticles, AddOrders}) {
    add(table);
  }
  return table;
}

// The names from here on take an argument behind them.

template <TaxColumn kColumn>
Value Income(std::string_view row) {
  return AsAmount(Element(gTaxTable, WholeValue(row))[kColumn]);
}

// Past the table's end stands the difference of income and expenses.
template <TaxColumn kColumn>
Value Expense(std::string_view row) {
  // Counts from the first expense row, in 64 bits so that a large argument cannot overflow the
  // sum. An index past the end is a legal request for the difference, hence the test before
  // Element, which is left to throw for negative ones.
  const int64_t index = int64_t{WholeValue(row)} + kFirstExpenseRow;
  if (index < std::ssize(gTaxTable)) return AsAmount(Element(gTaxTable, index)[kColumn]);
  return AsAmount(gTaxTable[kIncomeSumRow][kColumn] - gTaxTable[kExpenseSumRow][kColumn]);
}

// "+5" adds 5; "+MAHNGE1" to "+MAHNGE5" add a reminder fee, of which this program has none.
Value OpenAmount(std::string_view argument) {
  constexpr std::string_view kFee = "MAHNGE";
  // Whatever stands before the first plus sign is ignored. A fee level from 1 to 5 passes on to
  // the sum at the end, while "+MAHNGE7" beeps and throws.
  const size_t plus = argument.find('+');
  const std::string added = plus == argument.npos ? "" : Trim(argument.substr(plus + 1));
  if (added.starts_with(kFee)) {
    if (const int level = WholeValue(added.substr(kFee.size())); level < 1 || level > 5) {
      Beep();
      throw RunTimeError(ErrorNumber::kOutOfRange);
    }
  }
  return AsAmount(gOrderRec.offen + NumberValue(added));
}

// The first matching beginning wins. No name here begins with another one; a longer name that does
// would have to stand before the shorter.
constexpr std::pair<std::string_view, Value (*)(std::string_view)> kNamesWithArgument[] = {
    {"EA_EIN_MWST", Income<kVatColumn>},     {"EA_AUS_MWST", Expense<kVatColumn>},
    {"EA_EIN_NETTO", Income<kNetColumn>},    {"EA_AUS_NETTO", Expense<kNetColumn>},
    {"EA_EIN_BRUTTO", Income<kGrossColumn>}, {"EA_AUS_BRUTTO", Expense<kGrossColumn>},
    {"AUFTRAG.OFFEN", OpenAmount},
};

}  // namespace

std::optional<PlaceholderValue> LookUpPlaceholder(const std::string& name) {
  // Built once, at the first call. The number of rates and of numbered texts is fixed at that
  // moment, but their contents are not.
  static const Table table = AllNames();
  // The table needs the exact name; blanks around it are dropped only for the names with an
  // argument. "AUFTRAG.OFFEN+5" has no entry here, so the loop matches its beginning and hands
  // "+5" to OpenAmount.
  if (const auto entry = table.find(name); entry != table.end()) return entry->second();
  const std::string trimmed = Trim(name);
  for (const auto& [start, value] : kNamesWithArgument) {
    if (trimmed.starts_with(start)) return value(From(trimmed, start.size()));
  }
  return std::nullopt;
}

}  // namespace kob
