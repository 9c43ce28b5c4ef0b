/*
 * Runs the whole program on a desktop, types into it as a user would, and checks the files it
 * leaves. The tests cover start and end, two copies at once, fast typing, where keys go, and a new
 * user's first books. Keys reach whichever window is active, so a test awaits a title wherever the
 * next keys depend on that window. Most files are read only after the program has quit.
 */
#include <chrono>
#include <csignal>
#include <thread>

#include "books/records/asset_record.h"
#include "frame/base/dates.h"
#include "frame/store/client_record.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

std::string Repeated(const std::string& line, size_t count) {
  return Lines(std::vector<std::string>(count, line));
}

std::string DefaultConfig() {
  const std::string dir = "C:\\KOB_EA\\";
  // Each section is a name, a count and that many lines, so a line added to a section must raise
  // its count too. The 76 of "KOB_Fakt$" are 3 lines, 7 empty ones, 12 file names and 54 more
  // empty ones.
  return Lines({"KOB-FILEFORMAT", "VERSION 1.0", "0", "Version", "1", "1.00", "FAKT_PATH", "1",
                "C:\\.local\\share\\KOBFAKT", "FOR_LIST", "8"}) +
         Lines({gLayoutAccounts, gLayoutCustomers, gLayoutClients, gLayoutOrders, gLayoutBookings,
                gLayoutDtaAccounts, gLayoutDtaBookings, gLayoutAssets}) +
         Lines({"KOB_Fakt$", "76", "DM", "Stück"_ansi, dir + ".FOR"}) + Repeated("", 7) +
         Lines({dir + "DTABEL.FOR", dir + "Zahlsch.FOR", dir + "Ueberw.FOR", dir + "Lastsch.FOR",
                dir + "Ums_For.FOR", dir + "Ein_Aus.FOR", dir + "EA_KASS.FOR", "", "", "",
                dir + "Konten.EXP", dir + "Buchen.EXP"}) +
         Repeated("", 54) + Lines({"Komma", "1", "2", "MwSt", "10", "15", "7"}) + Repeated("0", 8) +
         Lines({"KOB_Fakt|", "21", "0", "1", "0", "0", "2", "0", "0", "0", "0", "1", "1", "1", "1",
                "2"}) +
         Repeated("0", 7) + Lines({"FormulEin", "25", "0"}) + Repeated("", 24) +
         Lines({"IMPORT", "22"}) + Repeated("-1", 22) + Lines({"IMPORT_V2", "2", "-1", "-1"}) +
         Lines({"Allgemein_V2", "3",   "1", "1", "0", "SICHERN", "8", "A:\\", "0",   "100",
                "100",          "100", "0", "0", "0", "SORT",    "1", "0",    "EOF", "0"});
}

TEST_F(Journey, StartsWaitsForFreeAndLeavesItsSettings) {
  const auto program = StartWithDefaultClient();
  // Once it has settled, a program that waits for input is neither at work nor woken for a whole
  // second, on a fast machine as on a slow or busy one; one that polls is woken every time.
  Await("the program at rest", [&] {
    const long ticks = program->ProcessorTicks(), wakeups = program->Wakeups();
    std::this_thread::sleep_for(1s);
    return program->ProcessorTicks() - ticks <= 1 && program->Wakeups() - wakeups <= 1;
  });
  Quit(*program);

  // DefaultConfig reads the gLayout variables of the test's own process, so these must hold the
  // defaults before the comparison.
  SetDefaults();
  EXPECT_EQ(HostBytes(clientDir / "KOB_EA.CFG"), DefaultConfig());
  EXPECT_EQ(HostBytes(programDir / "KOB_EA.EIN"),
            "KOB-FILEFORMAT\r\nVERSION 1.0\r\n0\r\nMandant\r\n1\r\n0\r\nEOF\r\n0\r\n");

  const auto again = StartProgram();
  AwaitMainWindow();
  // The signal does not end the program at once: it brings up a question, and after Return the
  // program leaves with exit code 0.
  again->Signal(SIGTERM);
  AwaitTitle("KOB-E/A\n");
  Keys("Return");
  EXPECT_EQ(again->AwaitExit(), 0);
}

TEST_F(Journey, ASecondCopyGetsTheLockAndTheCounterWhenTheFirstIsKilled) {
  Quit(*StartWithDefaultClient());
  const auto first = StartProgram();
  AwaitMainWindow();
  Keys("F2");
  AwaitTitle("Buchen [0]");
  const auto second = StartProgram();
  AwaitMainWindow();
  Keys("F2");
  // The second copy is refused the booking window while the first has it open, and shows a message
  // instead.
  AwaitTitle("KOB-E/A\n");
  Keys("Return");
  AwaitMainWindow();
  // Both copies share one desktop and the second was used last, so the first one's window must be
  // made active before the next keys.
  Output({"xdotool", "search", "--name", "^Buchen", "windowactivate"});
  AwaitTitle("Buchen [0]");
  Write("\n\n4210\neins");
  Keys("alt+b");
  AwaitTitle("Buchen [1]");

  first->Kill();
  AwaitMainWindow();
  Keys("F2");
  // This copy started before any booking existed. Its booking can only get number 2 if it takes up
  // the count that the killed copy left behind.
  Write("\n\n4210\nzwei");
  Keys("alt+b Escape");
  Quit(*second);
  EXPECT_EQ(HostBytes(programDir / "CONTROLL.NET"), "C:\\KOB_EA\r\n");
  EXPECT_EQ(HostRecords<BookingRecord>(clientDir / kBookingFileName).at(1).nummer, 2);
}

TEST_F(Journey, NoKeyIsLostHoweverFastItComes) {
  const auto program = StartWithDefaultClient();
  std::string lines[4];
  // Neighbouring letters differ, running a, h, o, v and so on in steps of seven, so a lost,
  // doubled or swapped key shows up. Each line starts with a capital because the fields would
  // raise a small first letter.
  for (int i = 0; i < 200; ++i) lines[i / 50] += static_cast<char>(i % 50 ? 'a' + i * 7 % 26 : 'X');
  Keys("alt+e m alt+b");
  Write(lines[0] + '\n' + lines[1] + '\t' + lines[2] + '\n' + lines[3]);
  Keys("alt+b alt+w Escape Return");
  EXPECT_EQ(program->AwaitExit(), 0);
  const ClientRecord client = HostRecords<ClientRecord>(programDir / kClientFileName).at(0);
  EXPECT_THAT(lines, ElementsAre(client.name1.str(), client.name2.str(), client.strasse.str(),
                                 client.ort.str()));
}

// Esc closes the open menu, then leaves the bar, and only then the window; the keys then go where
// they went before. A letter that two buttons beside a mask share gives neither the focus, so the
// mask keeps Enter and the blanks.
TEST_F(Journey, KeysActOnlyOnWhatTheUserSees) {
  const auto program = StartWithDefaultClient();
  Keys("F2");
  AwaitTitle("Buchen [0]");
  Write("\n\n4210\nmiete\n\n\n100");
  // The first Escape closes the menu and the second leaves the bar. If either reached the window,
  // the entry would be gone before alt+b could book it.
  Keys("alt+o Escape Escape alt+b");
  AwaitTitle("Buchen [1]");
  Keys("Escape F3");
  AwaitTitle("Anlagenbuchhaltung");
  Write("\n1000\n\n\n\nregal");
  // Had alt+b given a button the focus, Return or the blank would have pressed it and stored an
  // asset.
  Keys("alt+b Return space Escape");
  AwaitMainWindow();
  Keys("alt+f f");
  AwaitTitle("Formular Editor");
  Write("ab");
  Keys("alt+b Escape Escape");
  Write("cd");
  Keys("alt+d u");
  AwaitTitle("Text speichern");
  Write((home / "Text.FOR").string() + "\n");
  AwaitTitle("[Text.FOR]");
  Keys("alt+d Up Return");
  AwaitTitle("KOB-E/A\n");
  Keys("j");
  AwaitMainWindow();
  Quit(*program);
  EXPECT_EQ(HostBytes(home / "Text.FOR"), "abcd");
  EXPECT_THAT(Describe(HostRecords<BookingRecord>(clientDir / kBookingFileName)),
              ElementsAre("1 " + TodayText() + " 13/-1 100+0=100 Miete"));
  const std::filesystem::path assets = clientDir / kAssetFileName;
  // No file and an empty file both mean that no asset was stored.
  EXPECT_TRUE(!std::filesystem::exists(assets) || std::filesystem::is_empty(assets));
}

TEST_F(Journey, ANewUserKeepsBooksByKeyboard) {
  const auto program = StartProgram();
  AwaitTitle("Mandantenverwaltung");
  Keys("alt+n");
  Write("Müller\n");
  Keys("alt+w F1 alt+n Return");  // "&Neu" shares its letter with "nach &Nummern"
  Write("9000\tBücher");
  Keys("alt+e Tab Down Return alt+o F2");

  Write("\n01.02.2026\n8400\nnetto\n\n\n100");
  Keys("alt+g Down Return alt+b");
  // One more Enter than for the first booking leads past the net amount to the gross, so 107 is
  // split into 100 and 7 of tax.
  Write("\n\n9000\ngroß\n\n\n\n107");
  Keys("alt+b");
  // The amount field calculates: 3*4,5 is stored as 13.5.
  Write("\n\n4210\nprodukt\n\n\n3*4,5");
  Keys("alt+b F2");
  Write("\n\n\n geändert");
  Keys("F5 alt+t k j");          // copies the second
  Keys("F4 alt+t Up Return j");  // deletes the third
  Keys("F5");
  // None of the records expected below holds this text: an edit left by way of the menu is not
  // saved.
  Write("\n\n\nÄNDER");
  Keys("alt+o b");
  AwaitTitle("Buchen [0]");
  Keys("Escape");
  Quit(*program);

  const auto again = StartProgram();
  AwaitTitle("[Mandant: Müller]");
  Keys("F2");
  Write("\n\n4210\nweiter");
  Keys("alt+b Escape");
  Quit(*again);
  // A deleted booking keeps its place in the file and only its number becomes -1, so the records
  // behind it do not move. The copy gets the new number 4, and after the restart counting goes on
  // with 5, without giving out 3 again.
  EXPECT_THAT(
      Describe(HostRecords<BookingRecord>(programDir / "Müller" / kBookingFileName)),
      ElementsAre("1 01.02.2026 40/0 100+15=115 Netto geändert"_ansi,
                  "2 01.02.2026 43/0 100+7=107 Groß"_ansi, "-1 01.02.2026 13/0 13.5+0=13.5 Produkt",
                  "4 01.02.2026 43/0 100+7=107 Groß"_ansi,
                  "5 " + TodayText() + " 13/-1 0+0=0 Weiter"));
}

}  // namespace
}  // namespace kob
