/*
 * Fills the global records and the tax table with known values, then gives FieldResolver one name
 * at a time and compares the text it leaves in place of the name.
 */
#include "output/forms/resolver.h"

#include "books/records/sister_records.h"
#include "books/rules/tax_table.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using Resolver = BooksTest;

TEST_F(Resolver, GivesEachNameItsValueInItsWidth) {
  OpenAccountFile();
  gAccountRec = Account(471, "Porto und Fracht ", kAssetAccount, 77);
  gAccountRec.privat = 0.07;
  gBookingRec = Booking(12345, "01.03.1996", kSales, 12345.67, 0, "Text  ");
  gTaxTable = {};
  // Row 13 answers to {EA_AUS_MWST3}. {EA_AUS_MWST13} is the income sum less the expense sum: 150
  // - 190 = -40.
  gTaxTable[13][kVatColumn] = 3;
  gTaxTable[kIncomeSumRow][kVatColumn] = 150;
  gTaxTable[kExpenseSumRow][kVatColumn] = 190;
  BlankCustomerRecord();
  gCustomerRec.strasse = "Weg 1";
  BlankOrderRecord(kNoRecord);
  gOrderRec.offen = 10;
  gOrderRec.status = 0x0082;

  // A negative width sets the value to the right: 471 in -6 gets three blanks before it. A text
  // too long keeps its end, "Fracht", while a positive width keeps the start, "47". Amounts are
  // never cut here, so 12345.67 stays whole in a width of 3. An unknown field of a known record
  // loses its braces; an unknown name such as {XYZ.10} stays untouched.
  const std::pair<std::string, const char*> cases[] = {
      {"{konto.nummer}", "471"},
      {"[KONTO.NUMMER.-6]", "   471"},
      {"[KONTO.NUMMER.2]", "47"},
      {"[KONTO.BEZEICHNUNG.KOM]", "Porto und "},
      {"[KONTO.BEZEICHNUNG.-6]", "Fracht"},
      {"{KONTO.ART}", "AfA-Konto"},
      {"{KONTO.PRIVAT}", "7%"},
      {"{KONTO.MWST.5}", "KONTO.MWST"},
      {"{BUCHUNG.BUCHUNGSTEXT}", "Text"},
      {"{BUCHUNG.BUCHUNGSTEXT.FIX}", "Text  "},
      {"[BUCHUNG.NETTO.-7]", "12345.67"},
      {"[BUCHUNG.NETTO.3]", "12345.67"},
      {"[BUCHUNG.NUMMER.-4]", "12345"},
      {"{BUCHUNG.GELDKONTO}", "unbekannt"},
      {"{BUCHUNG.KONTO}", "8400 Erlöse"_ansi},
      {"{KONTO.MWST}", "15%"},
      {"{FIRMA.STEUERNUMMER}", "12/345/67890"},
      {"{FIRMA.BANK2.FIX}", "FIRMA.BANK2 "},
      {"{EA_AUS_MWST3}", "3.00"},
      {"{EA_AUS_MWST13.-7}", " -40.00"},
      {"{EA_EIN_MWST23}", "EA_EIN_MWST23"},
      {"{KUNDEN.STRASSE2}", "Weg 1"},
      {"{AUFTRAG.OFFEN+5}", "15.00"},
      {"{AUFTRAG.OFFEN+MAHNGE7}", "AUFTRAG.OFFEN+MAHNGE7"},
      {"{AUFTRAG.STATUS}", "abgeschlossen"},
      {"{XYZ.10}", "{XYZ.10}"},
      {"{LINIE:10.5|20}", "{LINIE:10.5|20}"},
  };
  // Taken by value, because the resolver overwrites the text it is given.
  for (auto [text, value] : cases) {
    bool keepBlanks = false;
    FieldResolver(keepBlanks, text);
    EXPECT_EQ(text, value);
  }
}

}  // namespace
}  // namespace kob
