// The forms, export formats and field catalogues that come with the program may only use names
// that the program can fill in.
#include "output/forms/resolver.h"
#include "output/forms/tokens.h"
#include "output/lists/layout.h"
#include "output/lists/list_designer.h"
#include "tests/support/books.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Asks the program's own resolver, so the test needs no second list of field names. The resolver
// gets a fresh string, which leaves the form that the token points into untouched.
bool IsKnown(std::string_view token) {
  std::string text(token);
  bool keepBlanks = false;
  return FieldResolver(keepBlanks, text);
}

// Position and blank columns are recognised by their start, whatever width follows, as in
// "[POS.-4]" and "[.2]". Other cells must be known to the resolver.
bool IsRowToken(std::string_view token) {
  const std::string name = UpperCase(token);
  return name.starts_with("[POS") || name.starts_with("[.") || IsKnown(token);
}

// Totals must match as a whole, while commands match by their start because arguments may follow:
// "{LINIE:1|2|3|4}" passes through "{LINIE:". Both are compared in upper case, so a form may write
// them in either case.
bool IsFormToken(std::string_view token) {
  constexpr std::string_view kTotals[] = {"{MWST}",        "{MWST0}",         "{MWST1}",
                                          "{MWST2}",       "{ZWISCHENSUMME}", "{NETTOSUMME}",
                                          "{GESAMTSUMME}", "{GESAMTRABATT}"};
  constexpr std::string_view kCommands[] = {"{LINIE:",   "{BOX:",     "{KREIS:",  "{GRAFIK:",
                                            "{SCHRIFT.", "{NEXTPAGE", "{ACHTUNG", "{GESAMTPREIS"};
  const std::string name = UpperCase(token);
  return token == kLiteralBrace || std::ranges::find(kTotals, name) != std::end(kTotals) ||
         std::ranges::any_of(kCommands, [&](auto command) { return name.starts_with(command); }) ||
         IsKnown(token);
}

// The tokens of a form that nothing would fill in, and an unclosed brace.
std::vector<std::string> UnknownNames(std::string_view form) {
  std::vector<std::string> unknown;
  // Each round cuts off the text before the token and then the token itself. This lets the loop
  // end, and leaves only text without a complete token for the brace check below.
  while (const auto token = FindToken(form, kBraces)) {
    TakeUpTo(form, *token);
    form.remove_prefix(token->size());
    if (!UpperCase(*token).starts_with("{LISTE.")) {
      if (!IsFormToken(*token)) unknown.emplace_back(*token);
      continue;
    }
    // A list section is not looked up itself; its cells are. In "{LISTE.3[POS.-4]
    // [.2][BUCHUNG.NETO.-9]}" the first two pass and only the misspelt third is reported.
    for (std::string_view row = *token; const auto cell = FindToken(row, kSquareBrackets);) {
      TakeUpTo(row, *cell);
      row.remove_prefix(cell->size());
      if (!IsRowToken(*cell)) unknown.emplace_back(*cell);
    }
  }
  if (form.find('{') != form.npos) unknown.emplace_back("{");
  return unknown;
}

// The extension is put in upper case before comparing, so patterns must be given in upper case
// with their dot.
std::vector<fs::path> Shipped(std::initializer_list<const char*> patterns) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(KOB_DIST)) {
    const std::string type = UpperCase(entry.path().extension().string());
    if (std::ranges::find(patterns, type) != patterns.end()) files.push_back(entry.path());
  }
  return files;
}

using ShippedFiles = BooksTest;

TEST_F(ShippedFiles, FindsTheNamesThatNothingFillsIn) {
  EXPECT_THAT(UnknownNames("{LINIE:1|2|3|4}{konto.nummer}{{}{SCHRIFT.FETT}"), IsEmpty());
  EXPECT_THAT(UnknownNames("{KONTO.NUMMR} {LISTE.3[POS.-4] [.2][BUCHUNG.NETO.-9]} {x"),
              ElementsAre("{KONTO.NUMMR}", "[BUCHUNG.NETO.-9]", "{"));
}

TEST_F(ShippedFiles, FormsAndExportFormatsUseOnlyKnownNames) {
  const auto forms = Shipped({".FOR", ".EXP"});
  // Without this, a directory with no forms would let the loop pass untested.
  EXPECT_GE(forms.size(), 2u);
  for (const fs::path& form : forms) {
    EXPECT_THAT(UnknownNames(HostBytes(form)), IsEmpty()) << form;
  }
}

TEST_F(ShippedFiles, CatalogueFieldsAreColumnsThatTheListsFill) {
  for (const auto kind :
       {ListKind::kCustomers, ListKind::kArticles, ListKind::kOrders, ListKind::kStaff,
        ListKind::kAccounts, ListKind::kClients, ListKind::kBookings}) {
    const auto catalogue = ReadFieldCatalogue(kind);
    // Must be an ASSERT, as the catalogue is dereferenced right after.
    ASSERT_TRUE(catalogue) << static_cast<int>(kind);
    EXPECT_FALSE(catalogue->empty());
    for (const auto& [name, explanation] : *catalogue) {
      // A catalogue name is taken the way a layout takes it: to its stored name, then to a
      // placeholder, here with a width of 10, which must be a cell that a list can fill.
      const std::string column = StoredFieldName(name);
      EXPECT_TRUE(IsRowToken('[' + PlaceholderName(column) + ".10]")) << name;
      EXPECT_FALSE(IsBlank(explanation)) << name;
    }
  }
  EXPECT_FALSE(ReadFieldCatalogue(ListKind::kAssets));
}

TEST_F(ShippedFiles, AreAnsiTextWithCrLf) {
  for (const fs::path& file : Shipped({".FOR", ".EXP", ".TAB"})) {
    const std::string bytes = HostBytes(file);
    EXPECT_TRUE(bytes.ends_with("\r\n")) << file;
    // Splitting at '\r' gives one part more than there are '\r', so this compares the counts of
    // both characters: "a\r\nb\r\n" has two '\n' and three parts.
    EXPECT_EQ(std::ranges::count(bytes, '\n'), static_cast<long>(Split(bytes, '\r').size()) - 1)
        << file;
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes) << file;
    EXPECT_EQ(bytes.find("\xC3"), bytes.npos) << file;  // no UTF-8 left
  }
}

}  // namespace
}  // namespace kob
