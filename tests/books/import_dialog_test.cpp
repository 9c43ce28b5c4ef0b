/*
 * Drives the import dialog by simulated clicks and keys and compares the account, booking and
 * settings files with what each import should leave. A run goes from the menu through Open, for
 * separated text also the separator question, then Map or Start for the column mapping, and ends
 * at a message or question that the last steps answer. Steps are plain values joined with +, so a
 * test can keep one sequence and play it again. Files under clientDir, the counter
 * gNextBookingNumber and the table gVatRates carry over from one run to the next within a test, so
 * expected numbers depend on the order of the runs.
 */
#include "frame/app/commands.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "tests/support/books.h"
#include "tests/support/dbase.h"
#include "tests/support/desktop.h"
#include "tests/support/run_notes.h"

namespace kob {
namespace {

using testing::ElementsAre;
using Steps = std::vector<Step>;

// Control numbers in the mapping dialog: the list of the file's columns, the list of targets, and
// the field for a default value.
constexpr ControlId kColumnList = 101, kTargetList = 106, kDefaultEdit = 108;
constexpr const char *kSeparated = "ASC mit Trennung", *kAmiPro = "AmiPro";
constexpr const char *kProfiData = "ASC II mit Komma", *kDbase = "DBase III + IV";
// The values are positions in the target list when bookings are imported, with kNone as the entry
// for an unused column. Accounts have a target list of their own, so their tests pass bare
// numbers: 1 number, 2 name, 3 status, 4 budget, 5 private share, 6 rate.
enum BookingTarget { kNone, kNumber, kAccount, kMoney, kGross, kNet, kVat, kDate, kText };

// The left side is taken by value and extended, so a named sequence such as usualSeparator is
// unchanged and can be used in several runs.
Steps operator+(Steps steps, const Steps& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

// The helpers keep to the order of the dialogs: Open ends with the file name typed, and Start
// expects the mapping dialog to be in front. For kSeparated the separator question stands between
// the two, and the test has to add its answer itself.
class Import : public BooksTest {
 protected:
  static void Run(const Steps& steps) { Play(FromMenu(MenuIndex::kImport), steps); }

  // Presses these buttons of the first dialog and chooses the file.
  Steps Open(const std::vector<std::string>& buttons) const {
    // The buttons are clicked in the order given, before the import button of the first dialog.
    // The line break typed after the file name confirms the file dialog.
    Steps steps;
    for (const std::string& button : buttons) steps.push_back(Click(button));
    return steps + Steps{Click("Importieren"), Type(Typed(file) + '\n')};
  }

  // The index in targets is the column and the value is the target's position. Map({kNone, 2})
  // leaves column 0 unused and sends column 1 to the second target.
  static Steps Map(const std::vector<int>& targets) {
    Steps steps;
    for (int column = 0; column < std::ssize(targets); ++column) {
      steps = steps + Steps{Choose(kColumnList, column), Choose(kTargetList, targets[column])};
    }
    return steps;
  }

  // This button has the same caption as the one that Open clicks, but belongs to the mapping
  // dialog, so it must come after the mapping steps.
  static Steps Start(const std::vector<int>& targets) {
    return Map(targets) + Steps{Click("Importieren")};
  }

  // Those behind the test chart, as "number name kind balance share rate".
  std::vector<std::string> NewAccounts() const {
    // Imported accounts stand behind those already there, so as many lines as the test chart has
    // are skipped. The file must hold at least that many records, which rules this helper out for
    // a test that puts a shorter chart in place.
    std::vector<std::string> lines;
    for (const auto& a : HostRecords<AccountRecord>(clientDir / kAccountFileName)) {
      lines.push_back(std::to_string(a.nummer) + ' ' + a.bezeichnung.str() + ' ' +
                      std::to_string(a.art) + ' ' + PlainNumberText(a.openingBalance) + ' ' +
                      PlainNumberText(a.privat) + ' ' + std::to_string(a.mwst));
    }
    return {lines.begin() + std::ssize(TestChart()), lines.end()};
  }

  // Each record is a blank, which marks it as not deleted, then 4 + 5 + 8 characters without
  // separators: "4210", "Miete", "19960201". The columns are thus account, text and date, and
  // mappings for this table follow that order.
  void PutManyRows(int count) const {
    PutHostBytes(file, DbaseTable({{"KONTO", 'N', 4}, {"TEXT", 'C', 5}, {"DATUM", 'D', 8}},
                                  std::vector<std::string>(count, " 4210Miete19960201")));
  }

  const std::filesystem::path file = home / "daten.dbf";
  // Enter accepts the separator that the dialog offers; the files read this way use the semicolon.
  const Steps usualSeparator = {ExpectTitle("Trennzeichen"), Press(Key::kEnter)};
  // The message at the end of an import that stored every row.
  static Step Imported(const std::string& count) { return Answer(count + " importiert", "OK"); }
  // To import rows that are not stored as they are written.
  const Step yes = Answer("nicht so lesen", "Ja");
};

// The table comes from a Python library, so the reader is checked against a writer other than the
// test's own DbaseTable. Of its three rows the second is marked as deleted and does not arrive,
// and the third is named in the question, which leaves one booking.
TEST_F(Import, ADbaseTableFromAnotherTool) {
  Output({"/usr/bin/python3", "-c", R"(
import dbf, sys
table = dbf.Table(sys.argv[1], 'NR N(6,0); KONTO N(4,0); GELD C(4); BRUTTO N(9,2); NETTO N(9,2);'
                  'MWST N(9,2); DATUM D; TEXT C(40)', codepage='cp850')
table.open(dbf.READ_WRITE)
table.append((7, 8400, '1200', 115, 100, 15, dbf.Date(1994, 3, 1), 'Gr\xf6\xdfe \xc4\xfc'))
table.append((8, 8400, '1200', 1, 1, 0, dbf.Date(1994, 3, 2), 'weg'))
table.append((None, 4711, '', -10.7, -10, -0.7, None, 'x' * 40))
dbf.delete(table[1])
table.close())",
          file});
  // One booking stands in the file beforehand, which shows that the import adds behind it. In the
  // expected lines "2/1" gives the zero-based chart positions of the account and the money
  // account, and -1 stands for none.
  PutBookings({Booking(1, "01.01.1994", kRent, 5, 0, "Alt")});
  Run(Open({"Buchungen", kDbase, "Texte umwandeln vom OEM-Format"}) +
      Start({kNumber, kAccount, kMoney, kGross, kNet, kVat, kDate, kText}) +
      Steps{yes, Imported("1 Buchung")});
  // The last row has neither an account of the chart nor a date.
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.01.1994 5/-1 5+0=5 Alt",
                                            "7 01.03.1994 2/1 100+15=115 Größe Äü"_ansi));
  // The settings are taken back to their stored state first, so the check covers the counter that
  // the import saved and not just the one in memory. The imported number 7 moves it to 8.
  RevertConfig();
  EXPECT_EQ(gNextBookingNumber, 8);
}

// The rows mix the ways of writing a value: "1.234,56" and "1,234.56" both give 1234.56, and a
// share of "20" is stored as 0.2. The last figure expected is the index of the rate in gVatRates,
// so "5,5" finds the entry "5.5" set at index 3. The row without a number gets 9, which is free in
// the chart and in the file.
TEST_F(Import, AccountsFromTextWithAnotherSeparator) {
  gVatRates[3] = "5.5";
  PutHostBytes(file, Lines({"Nr#Name#Status#Budget#Privat#Satz", "0012#a#Ausgabe#1.234,56#20#7",
                            "13#b# einnahmen#1,234.56#0,5#5,5", "#c#AfA#12,50#1#15",
                            "4#d#ANLAGE###", "5#e#Geldkonto#-3#12,5#15", "6#f#ok###", "7#g#T###",
                            "8#h#Aufwand###", "10#i#F###"}));
  // The backspace removes the separator offered before "#" is typed and confirmed.
  Run(Open({kSeparated}) + Steps{Type("\b#\n")} + Start({1, 2, 3, 4, 5, 6}) +
      Steps{Imported("9 Konten")});
  EXPECT_THAT(NewAccounts(),
              ElementsAre("12 a 0 1234.56 0.2 1", "13 b 1 1234.56 0.5 3", "9 c 2 12.5 0.01 0",
                          "4 d 2 0 0 2", "5 e 4 -3 0.125 0", "6 f 1 0 0 2", "7 g 1 0 0 2",
                          "8 h 1 0 0 2", "10 i 0 0 0 2"));
}

TEST_F(Import, BookingsFromAmiProAndProfiData) {
  // The chart holds a money account numbered 0 and two accounts numbered 5. Both bookings must end
  // as "1/-1": the first account 5 is taken, and an unmapped money account stays at none instead
  // of matching the number 0.
  PutHostRecords<AccountRecord>(clientDir / kAccountFileName,
                                {Account(0, "Null", kMoneyAccount), Account(5, "A", kIncomeAccount),
                                 Account(5, "B", kIncomeAccount)});
  const Steps mapping = Start({kAccount, kGross, kDate, kText});
  // Here "~" parts the fields and "|" ends a row, with the titles in the first row.
  PutHostBytes(file, Lines({"[ver]", "4", "[sty]", "~|", "K~B~D~T|", "5~1.234,56~1.3.1994~Ami|"}));
  Run(Open({"Buchungen", kAmiPro}) + mapping + Steps{Imported("1 Buchung")});
  // In this format the values stand one to a line and the titles follow them. The year "94" is
  // read as 1994.
  PutHostBytes(file, Lines({"4,1,0,0", "5", "12,50", "1.4.94", "Profi", "K", "B", "D", "T"}));
  Run(Open({"Buchungen", kProfiData}) + mapping + Steps{Imported("1 Buchung")});
  // A gross amount alone is shared out at the account's rate.
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.03.1994 1/-1 1073.53+161.03=1234.56 Ami",
                                            "2 01.04.1994 1/-1 10.87+1.63=12.5 Profi"));
}

// Either a row is stored as it stands, or the question names it, and its default answer leaves the
// books as they were.
struct RowCase {
  // A filled stored is compared with the last booking, and named is then ignored. With an empty
  // stored, named must appear in the question.
  std::string row, stored, named;
};

// Runs a table of cases through one fixed sequence of steps, one import for each row. The test
// sets put to a function that writes a file with just that row.
class ImportedRows : public Import {
 protected:
  // Stored rows stay in the file for the following cases, so a row without a number gets the next
  // one after the cases before it. Moving or adding a case that is stored can change the numbers
  // expected further down.
  void ExpectEach(const std::vector<RowCase>& cases, const Steps& start) {
    bool escape = false;
    for (const auto& [row, stored, named] : cases) {
      SCOPED_TRACE(row);
      put(row);
      // Both files are read before the run, because a declined import must change neither the
      // bookings nor the counter in the settings.
      const std::string books = HostBytes(clientDir / kBookingFileName);
      const std::string config = HostBytes(clientDir / "KOB_EA.CFG");
      if (!stored.empty()) {
        Run(start + Steps{Imported("1 Buchung")});
        EXPECT_EQ(StoredBookings().back(), stored);
        continue;
      }
      // Declined cases take turns between Escape and Enter, so that both keys are shown to leave
      // the books alone.
      escape = !escape;
      Run(start + Steps{ExpectText("nicht so lesen"), ExpectText(named),
                        Press(escape ? Key::kEscape : Key::kEnter)});
      EXPECT_EQ(HostBytes(clientDir / kBookingFileName), books);
      EXPECT_EQ(HostBytes(clientDir / "KOB_EA.CFG"), config);
    }
  }

  // Must be set before ExpectEach is called, since calling an empty std::function throws.
  std::function<void(const std::string&)> put;
};

TEST_F(ImportedRows, OfSeparatedText) {
  // The titles take the first line, which is why the row under test is reported as "Zeile 2".
  put = [this](const std::string& row) {
    PutHostBytes(file, Lines({"Nr;Konto;Geld;Brutto;Netto;MwSt;Datum;Text;", row}));
  };
  const auto named = [](std::string field, std::string text) {
    return "Zeile 2, " + field + ": \"" + text + "\"";
  };
  // A sound row with one field written otherwise.
  const auto with = [named](BookingTarget target, const std::string& text) {
    // Indexed by BookingTarget, so the empty first entry holds the place of kNone and the order
    // must follow the enum.
    constexpr const char* kTitles[] = {"",
                                       "Belegnummer",
                                       "Buchkonto",
                                       "Gegenkonto",
                                       "Bruttobetrag",
                                       "Nettobetrag",
                                       "Umsatzsteuerbetrag",
                                       "Datum",
                                       "Buchungstext"};
    // Net amount and tax are left empty, so a changed gross amount does not also clash with them
    // and the question names the field under test.
    std::vector<std::string> fields = {"4", "8400", "1200", "100", "", "", "05.01.2026", "x"};
    // The row has no field for kNone, so kNumber = 1 is field 0. Passing kNone would index before
    // the start.
    fields[target - 1] = text;
    std::string row;
    for (const std::string& field : fields) row += field + ';';
    return RowCase{row, "", named(kTitles[target], text)};
  };
  // Amounts that are filled in must agree: 119 with a tax of 19 gives 100 net, but 119, 100 and 20
  // do not add up and the gross amount is named. With one amount the rest follows from the rate,
  // as 119 / 1.15 = 103.48 and 15.52 tax. "1.500" and "1,500" could each mean 1500 or 1.5 and are
  // named, while "1.234,56" has both marks and is clear. An account in the money column, or the
  // reverse, is named as well.
  ExpectEach(
      {
          {"1;8400;1200;1.234,56;1037,45;197,11;05.01.2026;gut",
           "1 05.01.2026 2/1 1037.45+197.11=1234.56 gut", ""},
          {" 2 ;8400;;1.234,50; 1,234.5 ;+0;5.1.26;ohne Geld",
           "2 05.01.2026 2/-1 1234.5+0=1234.5 ohne Geld", ""},
          {";8400;1200;;;;31.12.2026;null", "3 31.12.2026 2/1 0+0=0 null", ""},
          // What a row lacks is worked out as the booking mask does, at the account's 15 %.
          {";8400;;119;;;01.02.2026;brutto", "4 01.02.2026 2/-1 103.48+15.52=119 brutto", ""},
          {";8400;;;100;;01.02.2026;netto", "5 01.02.2026 2/-1 100+15=115 netto", ""},
          {";8400;;;;15;01.02.2026;mwst", "6 01.02.2026 2/-1 100+15=115 mwst", ""},
          {";8400;;119;;19;01.02.2026;zwei", "7 01.02.2026 2/-1 100+19=119 zwei", ""},
          with(kGross, "1.500"),
          with(kNet, "1,500"),
          {"4;8400;1200;119;100;20;05.01.2026;x;", "", named("Bruttobetrag", "119")},
          {";4210;;;;5;01.02.2026;Miete ohne MwSt", "", named("Nettobetrag", "")},
          with(kAccount, "1200"),
          with(kMoney, "8400"),
          with(kGross, "1e308"),
          with(kGross, "1,5e3"),
          with(kNet, "12-"),
          with(kVat, "1.000.000"),
          with(kGross, "12 345,00"),
          with(kGross, "1.23,45"),
          {"4;8400", "", "Zeile 2, Gegenkonto: fehlt"},
          {"\"4\";\"8400\";\"1200\";\"5,00\";;;\"05.01.2026\";\"x\"", "",
           named("Belegnummer", "\"4\"")},
          {";;;;;;;", "", named("Buchkonto", "")},
          with(kAccount, "9999"),
          with(kMoney, "12"),
          with(kDate, "2026-01-18"),
          with(kDate, "gestern"),
          with(kDate, ""),
          with(kDate, "31.02.2026"),
          with(kNumber, "20260105001"),
          with(kNumber, "0"),
          with(kNumber, "12.5"),
      },
      Open({"Buchungen", kSeparated}) + usualSeparator +
          Start({kNumber, kAccount, kMoney, kGross, kNet, kVat, kDate, kText}));
}

TEST_F(ImportedRows, OfADbaseTable) {
  // The number and the amount are character fields, so that text such as "1,500" or a number of
  // eleven digits can be put into them.
  put = [this](const std::string& row) {
    PutHostBytes(file, DbaseTable({{"NR", 'C', 11},
                                   {"KONTO", 'C', 4},
                                   {"BRUTTO", 'C', 9},
                                   {"DATUM", 'D', 8},
                                   {"TEXT", 'C', 4}},
                                  {row}));
  };
  const auto row = [](std::string number, std::string account, std::string gross,
                      std::string date) {
    // The leading blank marks the record as not deleted. Each part has to fill its field's width
    // exactly, or every later field would be read from shifted positions.
    return ' ' + PadWithBlanks(number, 11) + PadWithBlanks(account, 4) + AlignRight(gross, 9) +
           PadWithBlanks(date, 8) + "Text";
  };
  // Tables count records, so the question says "Satz 1" where a text file has "Zeile 2". A date is
  // cut by position and shown as day, month, year: "2026-1-5" splits into 2026, "-1" and "-5" and
  // appears as "-5.-1.2026".
  ExpectEach(
      {{row("", "8400", "1.234,56", "20260105"), "1 05.01.2026 2/-1 1073.53+161.03=1234.56 Text",
        ""},
       {row(" 7", "8400", "-12.50", "20260105"), "7 05.01.2026 2/-1 -10.87+-1.63=-12.5 Text", ""},
       {row("", "8400", "100", ""), "", "Satz 1, Datum: \"\""},
       {row("", "8400", "1,500", "20260105"), "", "Satz 1, Bruttobetrag: \"1,500\""},
       {row("", "8400", "1e308", "20260105"), "", "Satz 1, Bruttobetrag: \"1e308\""},
       {row("", "8400", "12-", "20260105"), "", "Satz 1, Bruttobetrag: \"12-\""},
       {row("", "9999", "100", "20260105"), "", "Satz 1, Buchkonto: \"9999\""},
       {row("", "8400", "100", "20260231"), "", "Satz 1, Datum: \"31.02.2026\""},
       {row("", "8400", "100", "2026-1-5"), "", "Satz 1, Datum: \"-5.-1.2026\""},
       {row("20260105001", "8400", "100", "20260105"), "", "Satz 1, Belegnummer: \"20260105001\""}},
      Open({"Buchungen", kDbase}) + Start({kNumber, kAccount, kGross, kDate, kText}));
}

// "Ja" stores the rows that the question does not name, and leaves out those that it does.
TEST_F(Import, YesStoresOnlyTheRowsThatTheQuestionDoesNotName) {
  // The third line has two unusable fields but counts as one row, so the question speaks of two
  // rows and one is left to store.
  PutHostBytes(file,
               Lines({"Nr;Konto;Brutto;Datum;Text;", "20260105001;8400;100;05.01.2026;groß"_ansi,
                      "5;8400;1.000.000;gestern;alt", "6;8400;7;06.01.2026;gut"}));
  Run(Open({"Buchungen", kSeparated}) + usualSeparator +
      Start({kNumber, kAccount, kGross, kDate, kText}) +
      Steps{ExpectText("2 Zeilen der Datei"), ExpectText("Zeile 2, Belegnummer: \"20260105001\""),
            ExpectText("Zeile 3, Bruttobetrag: \"1.000.000\""),
            ExpectText("Diese Zeilen lasse ich"), Answer("nicht so lesen", "Ja"),
            Imported("1 Buchung")});
  EXPECT_THAT(StoredBookings(), ElementsAre("6 06.01.2026 2/-1 6.09+0.91=7 gut"));
  RevertConfig();
  // The counter follows the stored number 6. The large number in the row left out has no effect on
  // it.
  EXPECT_EQ(gNextBookingNumber, 7);
}

// An account that a booking could not tell from another, or that has a share beyond the whole,
// is named and left out.
TEST_F(Import, AnAccountThatNoBookingCouldReachIsNamed) {
  // Six of the eight rows are named. "8400" is in the chart already, while "9100" clashes within
  // the file itself: its first row is stored and the second is left out.
  PutHostBytes(file,
               Lines({"Nr;Name;Privat;", "8400;doppelt;", "9100;neu;", "9100;zweimal;", "-1;frei;",
                      "-5;negativ;", "9200;viel;150", "9300;weniger;-20", "9400;gut;20"}));
  Run(Open({kSeparated}) + usualSeparator + Start({1, 2, 5}) +
      Steps{ExpectText("6 Zeilen der Datei"), ExpectText("Zeile 2, Kontonummer: \"8400\""),
            ExpectText("Zeile 4, Kontonummer: \"9100\""),
            ExpectText("Zeile 5, Kontonummer: \"-1\""), ExpectText("Zeile 6, Kontonummer: \"-5\""),
            ExpectText("Zeile 7, Privatanteil: \"150\""), Answer("nicht so lesen", "Ja"),
            Imported("2 Konten")});
  EXPECT_THAT(NewAccounts(), ElementsAre("9100 neu 0 0 0 2", "9400 gut 0 0 0.2 2"));
}

// Without an account a sale would count as a purchase.
TEST_F(Import, BookingsWithoutAnAccountAreNamedAndLeftOut) {
  // No column is mapped to the account, so the question says "fehlt" and quotes no text. Both rows
  // lack it, and "Ja" therefore stores nothing.
  PutHostBytes(file, Lines({"Brutto;Datum;Text;", "119;01.02.2026;Verkauf", "50;02.02.2026;x"}));
  Run(Open({"Buchungen", kSeparated}) + usualSeparator + Start({kGross, kDate, kText}) +
      Steps{ExpectText("2 Zeilen der Datei"), ExpectText("Zeile 2, Buchkonto: fehlt"),
            Answer("nicht so lesen", "Ja"), Imported("keine Buchung")});
  EXPECT_THAT(StoredBookings(), ElementsAre());
}

// The counter must have a number for every row that takes one, or no row is stored.
TEST_F(Import, ACounterThatCannotNumberEveryRowStoresNone) {
  // Two numbers are left, kLastNumber - 1 and kLastNumber. The first file has three rows that need
  // one and is refused; the second has two and just fits. The row with its own number 7 takes none
  // from the counter.
  gNextBookingNumber = kLastNumber - 1;
  WriteConfig();
  const std::string config = HostBytes(clientDir / "KOB_EA.CFG");
  PutHostBytes(file, Lines({"Nr;Konto;Datum;", ";8400;1.2.96", ";8400;1.2.96", "7;8400;1.2.96",
                            ";8400;1.2.96"}));
  Run(Open({"Buchungen", kSeparated}) + usualSeparator + Start({kNumber, kAccount, kDate}) +
      Steps{Answer("Die Nummern reichen nicht", "Abbruch")});
  EXPECT_THAT(StoredBookings(), ElementsAre());
  EXPECT_EQ(HostBytes(clientDir / "KOB_EA.CFG"), config);
  PutHostBytes(file, Lines({"Nr;Konto;Datum;", ";8400;1.2.96", "7;8400;1.2.96", ";8400;1.2.96"}));
  // One answer about the nearly empty booking serves for all three rows.
  Run(Open({"Buchungen", kSeparated}) + usualSeparator + Start({kNumber, kAccount, kDate}) +
      Steps{Answer("fast leer", "Ja"), Imported("3 Buchungen")});
  EXPECT_EQ(StoredBookings().size(), 3);
}

// A text written as UTF-8 is stored in the program's own characters; a NUL would cut it.
TEST_F(Import, AUtf8TextIsReadAsSuchAndANulIsNamed) {
  // The file begins with a byte order mark. The first column must be called exactly "Konto", which
  // would fail if those three bytes were kept as part of the title.
  PutHostBytes(file, "\xEF\xBB\xBFKonto;Datum;Text;\r\n8400;1.2.96;M\xC3\xBCller\r\n");
  Run(Open({"Buchungen", kSeparated}) + usualSeparator +
      Steps{[] { EXPECT_EQ(ControlEntries(kColumnList).at(0), "Konto"); }} +
      Start({kAccount, kDate, kText}) + Steps{Imported("1 Buchung")});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.02.1996 2/-1 0+0=0 Müller"_ansi));
  // The NUL is added as a character of its own, because a string literal converted to std::string
  // would end there. The question shows it as "?".
  PutHostBytes(file, std::string("Konto;Datum;Text;\r\n8400;1.2.96;ab") + '\0' + "cd\r\n");
  Run(Open({"Buchungen", kSeparated}) + usualSeparator + Start({kAccount, kDate, kText}) +
      Steps{ExpectText("Zeile 2, Buchungstext: \"ab?cd\""), Press(Key::kEnter)});
  EXPECT_EQ(StoredBookings().size(), 1);
}

// A memo field holds only the number of a block in another file.
TEST_F(Import, AMemoFieldIsNamedWhenItIsMapped) {
  // The mapped memo column is refused with a message and nothing is stored. The second run leaves
  // the column unmapped, and the same record goes in with an empty text.
  PutHostBytes(file, DbaseTable({{"K", 'C', 4}, {"D", 'D', 8}, {"NOTIZ", 'M', 10}},
                                {" 840019960201         7"}));
  Run(Open({"Buchungen", kDbase}) + Start({kAccount, kDate, kText}) +
      Steps{Answer("Die Spalte NOTIZ ist ein Memofeld", "OK")});
  EXPECT_THAT(StoredBookings(), ElementsAre());
  Run(Open({"Buchungen", kDbase}) + Start({kAccount, kDate}) +
      Steps{Answer("fast leer", "Ja"), Imported("1 Buchung")});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.02.1996 2/-1 0+0=0 "));
}

// A file that cannot be read to its end is stored not in part, and the message says where it fails.
TEST_F(Import, AFileThatFailsMidwayStoresNothing) {
  // The fourth line, with 70,000 characters, is longer than the reader accepts. The two rows
  // before it have been read by then and still must not be stored.
  PutHostBytes(file, Lines({"Konto;Text;", "8400;eins", "8400;zwei",
                            "8400;" + std::string(70'000, 'x'), "8400;vier"}));
  Run(Open({"Buchungen", kSeparated}) + usualSeparator + Start({kAccount, kText}) +
      Steps{ExpectText("ab Zeile 4 nicht lesen"), Answer("Fehlerhafte Importdatei", "Abbruch")});
  EXPECT_THAT(StoredBookings(), ElementsAre());
  RevertConfig();
  EXPECT_EQ(gNextBookingNumber, 1);
}

// Only the rates that the settings offer are shown by the statements.
TEST_F(Import, AnAccountsRateMustBeOneThatTheStatementsShow) {
  // The table does hold "0", but from index 5 on, and a rate of "0" is still named. "10,7" matches
  // the entry at index 4, which is the last figure expected for account 9001 below.
  gVatRates = {"19", "7", "16", "5", "10.7", "0", "0", "0", "0", "0"};
  PutHostBytes(file, Lines({"Nr;Name;Satz;Budget;", "9001;a;10,7;1.500", "9002;b;0;",
                            "9003;c;19;1e3", "9004;d;;", "90.5;e;7;"}));
  const std::string chart = HostBytes(clientDir / kAccountFileName);
  Run(Open({kSeparated}) + usualSeparator + Start({1, 2, 6, 4}) +
      Steps{ExpectText("5 Zeilen der Datei"), ExpectText("Zeile 2, Budget: \"1.500\""),
            ExpectText("Zeile 3, MwSt-Satz: \"0\""), ExpectText("Zeile 4, Budget: \"1e3\""),
            ExpectText("Zeile 5, MwSt-Satz: \"\""), ExpectText("Zeile 6, Kontonummer: \"90.5\""),
            Press(Key::kEnter)});
  EXPECT_EQ(HostBytes(clientDir / kAccountFileName), chart);
  gVatRates[5] = "";
  // With the decimals written out, "1.500,00" can be read in one way, so the budget that was named
  // above is now stored as 1500.
  PutHostBytes(file, Lines({"Nr;Name;Satz;Budget;", "9001;a;10,7;1.500,00"}));
  Run(Open({kSeparated}) + usualSeparator + Start({1, 2, 6, 4}) + Steps{Imported("1 Konto")});
  EXPECT_THAT(NewAccounts(), ElementsAre("9001 a 0 1500 0 4"));
}

// "&Kontenrahmen" and "ASC II mit &Komma" share their letter: it moves the focus, and the space bar
// chooses.
TEST_F(Import, ALetterThatTwoChoicesShareChoosesNeither) {
  PutHostBytes(file, Lines({"1,0,0,0", "Profi", "T"}));
  // "Belegnummer" in the target list shows that bookings were chosen, since accounts have
  // "Kontonummer" there. Reaching the mapping without a separator question shows that the space
  // bar took the second of the two choices.
  Run({Alt('b'), Alt('k'), Alt('k'), Type(" "), Type("\n"), Type(Typed(file) + '\n'),
       [] { EXPECT_EQ(ControlEntries(kTargetList).at(kNumber), "Belegnummer"); },
       Click("Abbruch")});
}

// Column 0 is selected at the start, so the targets picked while the defaults are typed also map
// it, and the last of them, the text, remains. Column 1 is then mapped to the text too, and its
// value wins: "zwei", not "eins". The second row ends with an empty text, because a default fills
// a target that no column is mapped to and does not replace an empty field.
TEST_F(Import, TheMappingShownIsTheOneImportedAndDefaultsFillTheRest) {
  PutHostBytes(file, Lines({"A;B;C", "eins;zwei;", "drei;;"}));
  const auto expectTarget = [](int target) {
    // The check runs when the step is played, after expectTarget has returned, so target is
    // captured by value.
    return [=] { EXPECT_EQ(SelectedEntry(kTargetList), target); };
  };
  Run(Open({"Buchungen", kSeparated}) + usualSeparator +
      Steps{Click("Vorgabe zuweisen"), [] { EXPECT_EQ(TakeBeepCount(), 1); },
            Choose(kTargetList, kAccount), Fill(kDefaultEdit, "4210\n"), Choose(kTargetList, kDate),
            Fill(kDefaultEdit, "1.2.96\n"), Choose(kTargetList, kText),
            Fill(kDefaultEdit, "Vorgabe\n"), Choose(kColumnList, 1), expectTarget(kNone),
            Choose(kTargetList, kText), [] { EXPECT_EQ(ControlText(kDefaultEdit), "Vorgabe"); },
            Choose(kColumnList, 0), expectTarget(kText), Click("Importieren"),
            Imported("2 Buchungen")});
  EXPECT_THAT(StoredBookings(),
              ElementsAre("1 01.02.1996 5/-1 0+0=0 zwei", "2 01.02.1996 5/-1 0+0=0 "));
}

// Both files hold the same two rows, the first without a text. After "Nein" the text file ends
// there and loses the second row as well, while the table goes on and stores it.
TEST_F(Import, DecliningABookingWithoutTextEndsATextFileButNotATable) {
  const Steps decline = {Answer("fast leer", "Nein")};
  PutHostBytes(file, Lines({"K;D;T;", "8400;1.2.96;;", "8400;1.2.96;zwei;"}));
  Run(Open({"Buchungen", kSeparated}) + usualSeparator + Start({kAccount, kDate, kText}) + decline +
      Steps{Imported("keine Buchung")});
  EXPECT_THAT(StoredBookings(), ElementsAre());
  PutHostBytes(file, DbaseTable({{"K", 'C', 4}, {"D", 'D', 8}, {"T", 'C', 4}},
                                {" 840019960201    ", " 840019960201zwei"}));
  Run(Open({"Buchungen", kDbase}) + Start({kAccount, kDate, kText}) + decline +
      Steps{Imported("1 Buchung")});
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.02.1996 2/-1 0+0=0 zwei"));
}

TEST_F(Import, AWrongFileIsReportedAndCancellingIsNot) {
  PutHostBytes(file, "Nur eine Zeile");
  const std::string chart = HostBytes(clientDir / kAccountFileName);
  const Steps failure = {Answer("Fehlerhafte Importdatei", "Abbruch")};
  // One line without titles or rows suits none of the formats. Separated text is tried apart, as
  // its separator question comes before the failure.
  for (const char* format : {kAmiPro, kProfiData, kDbase}) Run(Open({format}) + failure);
  Run(Open({kSeparated}) + usualSeparator + failure);
  Run({Click("Importieren"), Press(Key::kEscape)});
  PutManyRows(2);
  Run(Open({kDbase}) + Map({1, 2}) + Steps{Click("Abbruch")});
  // Starting with no column mapped closes without a message and leaves the chart as it was.
  Run(Open({kDbase}) + Start({}));
  EXPECT_EQ(HostBytes(clientDir / kAccountFileName), chart);
  // Cancelling creates no file either.
  EXPECT_FALSE(std::filesystem::exists(clientDir / kBookingFileName));
}

// Whichever write fails, from the note of the run to the last row, every row goes again, and the
// counter is where it was.
TEST_F(Import, AFailedWriteTakesBackEveryRowAndSaysSo) {
  PutManyRows(5);
  const std::string chart = HostBytes(clientDir / kAccountFileName);
  const auto failing = [](int n) {
    // The failure is armed right before the import button is clicked, so n counts the writes of
    // the import itself.
    return Steps{[n] { FailNthWrite(n); }, Click("Importieren"), Answer("Sehr wichtig", "Abbruch"),
                 Answer("Keine Zeile der Datei ist gespeichert", "OK")};
  };
  // Six writes are the note and five accounts. The number column stays unmapped, since 4210 is in
  // the chart already and the question about such rows would come before any write.
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    Run(Open({kDbase}) + Map({kNone, 2}) + failing(n));
    EXPECT_EQ(HostBytes(clientDir / kAccountFileName), chart);
  }
  // Bookings reserve their numbers in the settings first.
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    Run(Open({"Buchungen", kDbase}) + Map({kAccount, kText, kDate}) + failing(n));
    EXPECT_FALSE(std::filesystem::exists(clientDir / kBookingFileName));
    RevertConfig();
    EXPECT_EQ(gNextBookingNumber, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(clientDir / "IMPORT.RUN"));
}

// Killed at any write of an import, halfway through it, the program leaves either every row or,
// once the next start has taken back what stands under the import's note, none; and then the file
// imported again is stored once.
TEST_F(Import, KilledAnywhereItStoresEveryRowOnceWhenImportedAgain) {
  constexpr int kRows = 5;
  PutManyRows(kRows);
  PutBookings({Booking(1, "01.01.1994", kRent, 5, 0, "Alt")});
  const std::string books = HostBytes(clientDir / kBookingFileName);
  const std::filesystem::path note = clientDir / "IMPORT.RUN";
  // The closing message is not among these steps, because a killed run may never show it; answerOk
  // is handed to PlayOn separately.
  const Steps import = Open({"Buchungen", kDbase}) + Start({kAccount, kText, kDate});
  const Step answerOk = [] { Click("OK")(); };
  int kills = 0;
  // The loop has no fixed end: n grows until an import finishes with fewer than n writes, so every
  // write has been struck once by then.
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed at write " + std::to_string(n));
    // Each round starts from the same single booking and a saved counter of 2, whatever the round
    // before left behind.
    PutHostBytes(clientDir / kBookingFileName, books);
    gNextBookingNumber = 2;
    WriteConfig();
    KillAtNthWrite(n);
    PlayOn(FromMenu(MenuIndex::kImport), import, answerOk);
    // Has to be read before the next call disarms the kill. If it is still pending, the import ran
    // through and this round is the last.
    const bool killed = !KillPending();
    KillAtNthWrite(0);
    // The next start.
    CloseAllFiles();
    RevertConfig();
    // Looked up before FinishInterruptedRuns, which removes the note. A message is expected just
    // when there was one.
    const bool noted = std::filesystem::exists(note);
    Play(FinishInterruptedRuns,
         noted ? Steps{Answer("Keine Zeile seiner Datei ist gespeichert", "OK")} : Steps{});
    EXPECT_FALSE(std::filesystem::exists(note));
    // One booking means that no row of the import is left, so bytes and counter must match the
    // start before the import is repeated. Otherwise all five rows must be there, which the count
    // of kRows + 1 below checks for both ways.
    if (StoredBookings().size() == 1) {
      EXPECT_EQ(HostBytes(clientDir / kBookingFileName), books);
      EXPECT_EQ(gNextBookingNumber, 2);
      Run(import + Steps{Imported("5 Buchungen")});
    }
    ASSERT_EQ(StoredBookings().size(), kRows + 1);
    EXPECT_EQ(StoredBookings().back(), "6 01.02.1996 5/-1 0+0=0 Miete");
    RevertConfig();
    EXPECT_GE(gNextBookingNumber, 7);
    if (!killed) break;
    kills += noted;
  }
  // Guards against a test that passes without testing: there must have been at least as many kills
  // with a note on the disk as there are rows.
  EXPECT_GE(kills, kRows) << "kills that struck while rows were stored";

  // Killed while it tells of the rows stored, before its note goes: the next start takes them back,
  // and says so.
  PutHostBytes(clientDir / kBookingFileName, books);
  Run(import + Steps{[] {
        // The exception ends the run while the message is on the screen. The rows are complete at
        // that point, but the note still stands, and the note decides that they are taken back.
        ExpectText("5 Buchungen importiert")();
        throw ProgramKilled{};
      }});
  CloseAllFiles();
  RevertConfig();
  Play(FinishInterruptedRuns, {Answer("Keine Zeile seiner Datei ist gespeichert", "OK")});
  EXPECT_EQ(HostBytes(clientDir / kBookingFileName), books);
}

// A note that cannot be used takes nothing back, however much stands behind the lengths it names:
// the user is told once, and the next import begins over it only when the user says so.
TEST_F(Import, ANoteThatCannotBeUsedTakesNothingBackAndNoImportBeginsOverItUnasked) {
  PutManyRows(2);
  PutBookings({Booking(1, "01.01.1994", kRent, 5, 0, "Alt")});
  const std::string books = HostBytes(clientDir / kBookingFileName);
  // The body names the chart's present length, then 0 and 1. If such a note were followed, the
  // booking already in the file would lie behind the length 0 and be cut off, which the comparison
  // of bytes would show.
  const std::string body =
      std::to_string(HostBytes(clientDir / kAccountFileName).size()) + "\r\n0\r\n1\r\n";
  std::vector notes = DamagedRunNotes(body);
  notes.emplace_back("another client's", ForeignRunNote(body));
  const std::filesystem::path note = clientDir / "IMPORT.RUN", aside = clientDir / "IMPORT.001";
  const Steps import = Open({"Buchungen", kDbase}) + Start({kAccount, kText, kDate});
  for (const auto& [what, bytes] : notes) {
    SCOPED_TRACE(what);
    PutHostBytes(clientDir / kBookingFileName, books);
    // The name IMPORT.001 must be free in each round, as the old note is expected under exactly
    // that name.
    std::filesystem::remove(aside);
    PutHostBytes(note, bytes);
    Play(FinishInterruptedRuns, {Answer("Die Notiz IMPORT.RUN", "OK")});
    EXPECT_EQ(HostBytes(clientDir / kBookingFileName), books);
    EXPECT_EQ(HostBytes(note), bytes);
    // "Nein" leaves the books alone and the note in place, so the next run meets the same
    // question. "Ja" then moves the note aside with its bytes unchanged and adds two bookings to
    // the one there.
    Run(import + Steps{Answer("Soll ich trotzdem beginnen?", "Nein")});
    EXPECT_EQ(HostBytes(clientDir / kBookingFileName), books);
    Run(import + Steps{Answer("als IMPORT.001 erhalten", "Ja"), Imported("2 Buchungen")});
    EXPECT_EQ(HostBytes(aside), bytes);
    EXPECT_EQ(StoredBookings().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(note));
  }
}

// Whatever the import has written is on the disk before its note goes, and its numbers are
// reserved on the disk before its first row.
TEST_F(Import, ItsOrderOfWritesHoldsThroughAPowerCut) {
  PutManyRows(3);
  // Recording begins after the table is written, so the list holds the import's own operations.
  // The pair passed below says that the settings must reach the disk before the bookings.
  RecordFileOperations(true);
  Run(Open({"Buchungen", kDbase}) + Start({kAccount, kText, kDate}) +
      Steps{Imported("3 Buchungen")});
  ExpectPowerCutSafe(RecordedFileOperations(), clientDir / "IMPORT.RUN",
                     {{clientDir / "KOB_EA.CFG", clientDir / kBookingFileName}});
  RecordFileOperations(false);
}

TEST_F(Import, ManyRowsCostNoSearchThroughALargeChart) {
  constexpr int kRows = 100'000, kAccounts = 20'000;
  // All accounts but the last have the number 1, so a search from the front would pass 20,000
  // records for each of 100,000 rows, two thousand million steps in all.
  std::vector<AccountRecord> chart(kAccounts, Account(1, "Vorn", kExpenseAccount));
  chart.back().nummer = 4210;
  PutHostRecords(clientDir / kAccountFileName, chart);
  PutManyRows(kRows);
  // std::clock counts processor time, so waiting for other programs adds little to the measure.
  const std::clock_t start = std::clock();
  Run(Open({"Buchungen", kDbase}) + Start({kAccount, kText, kDate}) +
      Steps{Imported("100000 Buchungen")});
  EXPECT_LT(std::clock() - start, 15 * CLOCKS_PER_SEC);  // a search for each takes minutes
  const auto bookings = HostRecords<BookingRecord>(clientDir / kBookingFileName);
  ASSERT_EQ(bookings.size(), kRows);
  EXPECT_THAT(Describe({bookings.back()}), ElementsAre("100000 01.02.1996 19999/-1 0+0=0 Miete"));
}

// "Abbruch" while the rows are stored takes back those stored so far, also into a file of bookings
// that was there before.
TEST_F(Import, StoppedWhileItStoresOrReadsItKeepsNoRowAndSaysSo) {
  constexpr int kRows = 300'000;
  std::vector<std::string> rows(kRows, " 840019960201x");
  // Only this first row has an empty text, so the question comes at the very start, with nearly
  // all rows still to store.
  rows[0] = " 840019960201 ";
  PutHostBytes(file, DbaseTable({{"K", 'C', 4}, {"D", 'D', 8}, {"T", 'C', 1}}, rows));
  PutBookings({Booking(1, "01.01.1994", kRent, 5, 0, "Alt")});
  const std::string books = HostBytes(clientDir / kBookingFileName);
  // The question about the empty text is the one moment at which the run waits.
  Run(Open({"Buchungen", kDbase}) + Start({kAccount, kDate, kText}) +
      Steps{[] {
              EXPECT_TRUE(IsWindowOpen(WindowId::kProgress));
              Answer("fast leer", "Ja")();
              // The key is put in right after the answer, so it is waiting when storing goes on.
              // The large number of rows keeps the import from finishing before it is noticed.
              InjectKey(Key::kEscape);
            },
            ExpectText("Der Import ist abgebrochen."),
            Answer("Keine Zeile der Datei ist gespeichert", "OK")});
  EXPECT_EQ(HostBytes(clientDir / kBookingFileName), books);
  RevertConfig();
  // The numbers reserved for the rows are given back too, so the counter is again the one after
  // the existing booking.
  EXPECT_EQ(gNextBookingNumber, 2);
  EXPECT_FALSE(std::filesystem::exists(clientDir / "IMPORT.RUN"));

  // Stopped while the file is read, it has stored nothing, and says so too.
  std::filesystem::remove(clientDir / kBookingFileName);
  // Map is used here instead of Start, because the click and the Escape have to be in one step for
  // the key to arrive while the file is still being read.
  Run(Open({"Buchungen", kDbase}) + Map({kAccount, kDate, kText}) +
      Steps{[] {
              Click("Importieren")();
              InjectKey(Key::kEscape);
            },
            Answer("Der Import ist abgebrochen.", "OK")});
  EXPECT_FALSE(std::filesystem::exists(clientDir / kBookingFileName));
}

}  // namespace
}  // namespace kob
