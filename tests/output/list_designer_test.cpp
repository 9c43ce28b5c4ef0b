/*
 * Plays choices and clicks into the list designer and compares the layout string that it leaves,
 * then tests the field catalogues and name conversions it relies on. After its leading "[1]", a
 * layout gives each column as a width in brackets and a stored field name, where a minus sign
 * means right-aligned. The dialog changes the string passed to it only when confirmed. Stored
 * names carry a table prefix, shown names the table's name.
 */
#include "output/lists/list_designer.h"

#include "tests/support/books.h"

namespace kob {
namespace {

using testing::ElementsAre;

constexpr ControlId kOffered = 100, kInfo = 101, kEntered = 102, kWidth = 105, kRight = 106;

class ListDesignerTest : public BooksTest {
 protected:
  std::string Designed(std::string layout, const std::vector<Step>& steps,
                       ListKind kind = ListKind::kAccounts) {
    Play([&] { ListDesigner(kind, layout); }, steps);
    return layout;
  }

  // What the settings group shows: the width chosen, counted from 0, and the alignment.
  static Step ExpectSettings(int widthEntry, bool right) {
    return [=] {
      EXPECT_EQ(SelectedEntry(kWidth), widthEntry);
      EXPECT_EQ(IsChecked(kRight), right);
    };
  }

  const std::string accounts =
      "[1][-4]Pos[-6]Ko_Nummer[30]Ko_Bezeichnung[9]Ko_Art[5]Ko_MwSt[5]Ko_Privat";
};

TEST_F(ListDesignerTest, ShowsTheLayoutAndStoresItAnew) {
  // OK without a change still rewrites the names in upper case behind their prefix, so "Ko_Nummer"
  // comes back as "Ko_NUMMER". The first column is selected at the start: its width of 4 is entry
  // 3, and the 6 of the second is entry 5.
  EXPECT_EQ(
      Designed(accounts, {[] {
                            EXPECT_THAT(ControlEntries(kEntered),
                                        ElementsAre("Pos", "KONTO.Nummer", "KONTO.Bezeichnung",
                                                    "KONTO.Art", "KONTO.MwSt", "KONTO.Privat"));
                            EXPECT_EQ(ControlEntries(kWidth).size(), 60u);
                            EXPECT_EQ(ControlEntries(kWidth).back(), "60");
                            EXPECT_EQ(ControlEntries(kOffered).front(), "Pos");
                            EXPECT_THAT(ControlText(kInfo), testing::HasSubstr("Laufende Nummer"));
                          },
                          ExpectSettings(3, true), Choose(kEntered, 1), ExpectSettings(5, true),
                          Click("OK")}),
      "[1][-4]POS[-6]Ko_NUMMER[30]Ko_BEZEICHNUNG[9]Ko_ART[5]Ko_MWST[5]Ko_PRIVAT");
}

TEST_F(ListDesignerTest, InsertsAppendsChangesAndRemovesFields) {
  // The offered Bezeichnung goes in before the selected Pos with a width of 10; entry 12 and the
  // tick make that -13. Entry 3 is now the old Bezeichnung, which is deleted. Nummer is appended
  // with a width of 10, and Pos, pushed to entry 1, is deleted last.
  EXPECT_EQ(Designed(accounts, {Choose(kOffered, 2), Click("Feld einfügen"_ansi),
                                ExpectSettings(9, false), Choose(kWidth, 12), Click(kRight),
                                Choose(kEntered, 3), Click("Feld löschen"_ansi),
                                Choose(kOffered, 1), Click("Feld hinzufügen"_ansi),
                                Choose(kEntered, 1), Click("Feld löschen"_ansi), Click("OK")}),
            "[1][-13]Ko_BEZEICHNUNG[-6]Ko_NUMMER[9]Ko_ART[5]Ko_MWST[5]Ko_PRIVAT[10]Ko_NUMMER");
}

TEST_F(ListDesignerTest, LeavesTheLayoutAsItWasUnlessConfirmed) {
  // The spelling is compared too: a cancelled dialog must not even put the names in upper case.
  EXPECT_EQ(
      Designed(accounts, {Choose(kOffered, 1), Click("Feld einfügen"_ansi), Click("Abbruch")}),
      accounts);
  EXPECT_EQ(Designed(accounts, {Answer("nicht unterstützt"_ansi, "OK")}, ListKind::kAssets),
            accounts);
  // An empty layout has no column to select, yet OK still writes the leading "[1]".
  EXPECT_EQ(Designed("", {ExpectSettings(kNoSelection, false), Click("OK")}), "[1]");
}

TEST_F(ListDesignerTest, TheBookingEditorOpensItOnItsList) {
  constexpr int kDesignItem = 25;
  gLayoutBookings = "[1][-6]B_Nummer[12]B_Datum";
  // Esc closes the booking editor after the designer, and the change must by then be in the global
  // layout.
  Play(FromMenu(MenuIndex::kBookings),
       {PickMenuItem(kDesignItem), ExpectTitle("Listen-Designer"), Choose(kEntered, 1),
        Click("Feld löschen"_ansi), Click("OK"), Press(Key::kEscape)});
  EXPECT_EQ(gLayoutBookings, "[1][-6]B_NUMMER");
}

std::vector<std::string> CatalogueNames(ListKind kind) {
  std::vector<std::string> names;
  const auto catalogue = ReadFieldCatalogue(kind);
  // value() throws when there is no catalogue, which fails the test instead of reading nothing.
  // The local variable keeps the entries alive during the loop.
  for (const auto& entry : catalogue.value()) names.push_back(entry.name);
  return names;
}

TEST_F(ListDesignerTest, ReadsOnInTheCatalogueThatOneNames) {
  const auto orders = CatalogueNames(ListKind::kOrders);
  // The line that names a further catalogue is an instruction and must not appear as a field,
  // while the fields of the catalogue it names must.
  EXPECT_EQ(std::ranges::count(orders, "Pos"), 1);
  EXPECT_EQ(std::ranges::count(orders, "TABELLE_HINZULADEN"), 0);
  EXPECT_NE(std::ranges::find(orders, "KUNDEN.NUMMER"), orders.end());
  // Neither one that names itself nor one that names a missing file goes on for ever.
  PutHostBytes(programDir / "MITAR.TAB", "A\r\na\r\nTABELLE_HINZULADEN\r\nMITAR.TAB\r\n");
  EXPECT_THAT(CatalogueNames(ListKind::kStaff), ElementsAre("A"));
  // Lines come in pairs of name and explanation, and after TABELLE_HINZULADEN the second line is a
  // file name. Reading goes over to that file for good, so "B" behind it is not read.
  PutHostBytes(programDir / "MITAR.TAB", "A\r\na\r\nTABELLE_HINZULADEN\r\nFEHLT.TAB\r\nB\r\nb\r\n");
  EXPECT_THAT(CatalogueNames(ListKind::kStaff), ElementsAre("A"));
}

TEST(ListDesignerNames, ConvertBetweenPrefixAndTableName) {
  // "DK_" and "K_" end alike, so a prefix has to be matched whole.
  const std::pair<const char*, const char*> cases[] = {
      {"DK_Name", "DTAKONTO.Name"},
      {"DB_Betrag", "DTA.Betrag"},
      {"K_Ort", "KUNDEN.Ort"},
      {"Ma_Name1", "FIRMA.Name1"},
      {"Pos", "Pos"},
  };
  for (const auto& [column, shown] : cases) {
    EXPECT_EQ(ShownFieldName(column), shown);
    // The way through the stored name loses the case: "DTAKONTO.Name" becomes "DK_NAME" and comes
    // back as "DTAKONTO.NAME".
    EXPECT_EQ(ShownFieldName(StoredFieldName(shown)), UpperCase(shown)) << shown;
  }
  EXPECT_EQ(StoredFieldName("dtakonto.name"), "DK_NAME");
  EXPECT_EQ(StoredFieldName("Dta.betrag"), "DB_BETRAG");
  EXPECT_EQ(StoredFieldName("Pos"), "POS");
}

}  // namespace
}  // namespace kob
