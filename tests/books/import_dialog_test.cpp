#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/config.h"
#include "tests/support/books.h"
#include "tests/support/dbase.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

using testing::ElementsAre;
using Steps = std::vector<Step>;

constexpr ControlId kColumnList = 101, kTargetList = 106, kDefaultEdit = 108;
constexpr const char *kSeparated = "ASC mit Trennung", *kAmiPro = "AmiPro";
constexpr const char *kProfiData = "ASC II mit Komma", *kDbase = "DBase III + IV";
enum BookingTarget { kNone, kNumber, kAccount, kMoney, kGross, kNet, kVat, kDate, kText };

Steps operator+(Steps steps, const Steps& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

class Import : public BooksTest {
 protected:
  static void Run(const Steps& steps) { Play(FromMenu(MenuIndex::kImport), steps); }

  // Presses these buttons of the first dialog and chooses the file.
  Steps Open(const std::vector<std::string>& buttons) const {
    Steps steps;
    for (const std::string& button : buttons) steps.push_back(Click(button));
    return steps + Steps{Click("Importieren"), Type(Typed(file) + '\n')};
  }

  static Steps Map(const std::vector<int>& targets) {
    Steps steps;
    for (int column = 0; column < std::ssize(targets); ++column) {
      steps = steps + Steps{Choose(kColumnList, column), Choose(kTargetList, targets[column])};
    }
    return steps;
  }

  static Steps Start(const std::vector<int>& targets) {
    return Map(targets) + Steps{Click("Importieren")};
  }

  // Those behind the test chart, as "number name kind balance share rate".
  std::vector<std::string> NewAccounts() const {
    std::vector<std::string> lines;
    for (const auto& a : HostRecords<AccountRecord>(clientDir / kAccountFileName)) {
      lines.push_back(std::to_string(a.nummer) + ' ' + a.bezeichnung.str() + ' ' +
                      std::to_string(a.art) + ' ' + PlainNumberText(a.openingBalance) + ' ' +
                      PlainNumberText(a.privat) + ' ' + std::to_string(a.mwst));
    }
    return {lines.begin() + std::ssize(TestChart()), lines.end()};
  }

  void PutManyRows(int count) const {
    PutHostBytes(file, DbaseTable({{"KONTO", 'N', 4}, {"TEXT", 'C', 5}},
                                  std::vector<std::string>(count, " 4210Miete")));
  }

  const std::filesystem::path file = home / "daten.dbf";
  const Steps usualSeparator = {ExpectTitle("Trennzeichen"), Press(Key::kEnter)};
};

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
  PutBookings({Booking(1, "01.01.1994", kRent, 5, 0, "Alt")});
  Run(Open({"Buchungen", kDbase, "Texte umwandeln vom OEM-Format"}) +
      Start({kNumber, kAccount, kMoney, kGross, kNet, kVat, kDate, kText}));
  EXPECT_THAT(
      StoredBookings(),
      ElementsAre("1 01.01.1994 5/-1 5+0=5 Alt", "7 01.03.1994 2/1 100+15=115 Größe Äü"_ansi,
                  "8 15.03.1996 -1/-1 -10+-0.7=-10.7 " + std::string(30, 'x')));
  RevertConfig();
  EXPECT_EQ(gNextBookingNumber, 9);
}

TEST_F(Import, AccountsFromTextWithAnotherSeparator) {
  gVatRates[3] = "5.5";
  PutHostBytes(file,
               Lines({"Nr#Name#Status#Budget#Privat#Satz", "0012#a#Ausgabe#1.234,56#20#7",
                      "12.9#b# einnahmen#1,234.56#0,5#5,5", "#c#AfA#12,50#1#99", "4#d#ANLAGE",
                      "5#e#Geldkonto#-3#12,5#15", "6#f#ok", "7#g#T", "8#h#Aufwand", "9#i#F"}));
  Run(Open({kSeparated}) + Steps{Type("\b#\n")} + Start({1, 2, 3, 4, 5, 6}));
  EXPECT_THAT(NewAccounts(),
              ElementsAre("12 a 0 1234.56 0.2 1", "12 b 1 1234.56 0.5 3", "9 c 2 12.5 0.01 0",
                          "4 d 2 0 0 2", "5 e 4 -3 0.125 0", "6 f 1 0 0 2", "7 g 1 0 0 2",
                          "8 h 1 0 0 2", "9 i 0 0 0 2"));
}

TEST_F(Import, BookingsFromAmiProAndProfiData) {
  PutHostRecords<AccountRecord>(clientDir / kAccountFileName,
                                {Account(0, "Null", kMoneyAccount), Account(5, "A", kIncomeAccount),
                                 Account(5, "B", kIncomeAccount)});
  const Steps mapping = Start({kAccount, kGross, kDate, kText});
  PutHostBytes(file, Lines({"[ver]", "4", "[sty]", "~|", "K~B~D~T|", "5~1.234,56~1.3.1994~Ami|"}));
  Run(Open({"Buchungen", kAmiPro}) + mapping);
  PutHostBytes(
      file, Lines({"4,1,0,0", "0", "12,50", "im Frühjahr 94"_ansi, "Profi", "K", "B", "D", "T"}));
  Run(Open({"Buchungen", kProfiData}) + mapping);
  EXPECT_THAT(StoredBookings(), ElementsAre("1 01.03.1994 1/-1 0+0=1234.56 Ami",
                                            "2 im Frühjahr 0/-1 0+0=12.5 Profi"_ansi));
}

// "&Kontenrahmen" and "ASC II mit &Komma" share their letter: it moves the focus, and the space bar
// chooses.
TEST_F(Import, ALetterThatTwoChoicesShareChoosesNeither) {
  PutHostBytes(file, Lines({"1,0,0,0", "Profi", "T"}));
  Run({Alt('b'), Alt('k'), Alt('k'), Type(" "), Type("\n"), Type(Typed(file) + '\n'),
       [] { EXPECT_EQ(ControlEntries(kTargetList).at(kNumber), "Belegnummer"); },
       Click("Abbruch")});
}

TEST_F(Import, TheMappingShownIsTheOneImportedAndDefaultsFillTheRest) {
  PutHostBytes(file, Lines({"A;B;C", "eins;zwei;", "drei;;"}));
  const auto expectTarget = [](int target) {
    return [=] { EXPECT_EQ(SelectedEntry(kTargetList), target); };
  };
  Run(Open({"Buchungen", kSeparated}) + usualSeparator +
      Steps{Click("Vorgabe zuweisen"), [] { EXPECT_EQ(TakeBeepCount(), 1); },
            Choose(kTargetList, kAccount), Fill(kDefaultEdit, "4210\n"), Choose(kTargetList, kText),
            Fill(kDefaultEdit, "Vorgabe\n"), Choose(kColumnList, 1), expectTarget(kNone),
            Choose(kTargetList, kText), [] { EXPECT_EQ(ControlText(kDefaultEdit), "Vorgabe"); },
            Choose(kColumnList, 0), expectTarget(kText), Click("Importieren")});
  EXPECT_THAT(StoredBookings(), ElementsAre("1  5/-1 0+0=0 zwei", "2  5/-1 0+0=0 "));
}

TEST_F(Import, DecliningABookingWithoutTextEndsATextFileButNotATable) {
  const Steps decline = {Answer("fast leer", "Nein")};
  PutHostBytes(file, Lines({"T;", ";", "zwei;"}));
  Run(Open({"Buchungen", kSeparated}) + usualSeparator + Start({kText}) + decline);
  EXPECT_THAT(StoredBookings(), ElementsAre());
  PutHostBytes(file, DbaseTable({{"T", 'C', 4}}, {"     ", " zwei"}));
  Run(Open({"Buchungen", kDbase}) + Start({kText}) + decline);
  EXPECT_THAT(StoredBookings(), ElementsAre("1  -1/-1 0+0=0 zwei"));
}

TEST_F(Import, AWrongFileIsReportedAndCancellingIsNot) {
  PutHostBytes(file, "Nur eine Zeile");
  const std::string chart = HostBytes(clientDir / kAccountFileName);
  const Steps failure = {Answer("Fehlerhafte Importdatei", "Abbruch")};
  for (const char* format : {kAmiPro, kProfiData, kDbase}) Run(Open({format}) + failure);
  Run(Open({kSeparated}) + usualSeparator + failure);
  Run({Click("Importieren"), Press(Key::kEscape)});
  PutManyRows(2);
  Run(Open({kDbase}) + Map({1, 2}) + Steps{Click("Abbruch")});
  Run(Open({kDbase}) + Start({}));
  EXPECT_EQ(HostBytes(clientDir / kAccountFileName), chart);
}

TEST_F(Import, AFailedWriteEndsTheImportAfterOneMessage) {
  PutManyRows(5);
  const auto failing = [](int n) {
    return Steps{[n] { FailNthWrite(n); }, Click("Importieren"), Answer("Sehr wichtig", "Abbruch")};
  };
  Run(Open({kDbase}) + Map({1, 2}) + failing(3));
  EXPECT_EQ(NewAccounts().size(), 2);
  // Bookings begin with the counter, saved ahead of them.
  Run(Open({"Buchungen", kDbase}) + Map({kAccount, kText}) + failing(1));
  EXPECT_EQ(StoredBookings().size(), 0);
  Run(Open({"Buchungen", kDbase}) + Map({kAccount, kText}) + failing(4));
  EXPECT_EQ(StoredBookings().size(), 2);
}

TEST_F(Import, ManyRowsCostNoSearchThroughALargeChart) {
  constexpr int kRows = 100'000, kAccounts = 20'000;
  std::vector<AccountRecord> chart(kAccounts, Account(1, "Vorn", kExpenseAccount));
  chart.back().nummer = 4210;
  PutHostRecords(clientDir / kAccountFileName, chart);
  PutManyRows(kRows);
  const std::clock_t start = std::clock();
  Run(Open({"Buchungen", kDbase}) + Start({kAccount, kText}));
  EXPECT_LT(std::clock() - start, 15 * CLOCKS_PER_SEC);  // a search for each takes minutes
  const auto bookings = HostRecords<BookingRecord>(clientDir / kBookingFileName);
  ASSERT_EQ(bookings.size(), kRows);
  EXPECT_THAT(Describe({bookings.back()}), ElementsAre("100000  19999/-1 0+0=0 Miete"));
}

TEST_F(Import, StopsWhenAskedAndKeepsWhatItHas) {
  constexpr int kRows = 300'000;
  std::vector<std::string> rows(kRows, " x");
  rows[0] = "  ";
  PutHostBytes(file, DbaseTable({{"T", 'C', 1}}, rows));
  // The question about the empty text is the one moment at which the run waits.
  Run(Open({"Buchungen", kDbase}) + Start({kText}) + Steps{[] {
        EXPECT_TRUE(IsWindowOpen(WindowId::kProgress));
        Answer("fast leer", "Ja")();
        InjectKey(Key::kEscape);
      }});
  EXPECT_THAT(StoredBookings().size(), testing::AllOf(testing::Gt(0), testing::Lt(kRows / 3)));
}

}  // namespace
}  // namespace kob
