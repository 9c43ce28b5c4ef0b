/*
 * Starts the whole program through ProgramMain in a directory P below the test's home and leads it
 * by scripted steps from its start to its end. Run adds the quitting itself, so a test gives just
 * the steps before it and, where messages are expected, those after it. The same files are reached
 * in two ways: as host paths below `home` and as "C:\\" paths inside the program. A second start
 * within a test finds what the first one left on disk.
 */
#include "frame/app/program.h"

#include <set>

#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "tests/support/books.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

class Program : public HomeTest {
 protected:
  Program() { CopyShippedFiles(home / "P", false); }
  ~Program() override { SetBeforeWait(nullptr); }

  // The steps in `afterQuitting` answer what comes up once leaving has been confirmed. ProgramMain
  // must still return 0, even after a command or the shutdown has failed.
  static void Run(std::vector<Step> steps, const std::vector<Step>& afterQuitting = {}) {
    steps.insert(steps.end(), {Send({EventCode::kClose}), Answer("verlassen", "Ja")});
    steps.insert(steps.end(), afterQuitting.begin(), afterQuitting.end());
    Play([] { EXPECT_EQ(ProgramMain("C:\\P"), 0); }, steps);
  }
};

// A folder of the default client's name is the user's, with its files and a link among them, so it
// is named and left; the default client comes once the folder has gone.
TEST_F(Program, NeedsAClientAndTakesNoFolderThatIsThereForTheDefaultOne) {
  // The settings ask for client 7, which does not exist, so the program has to ask for a client at
  // its start.
  PutHostBytes(home / "P/KOB_EA.EIN", Lines({"KOB-FILEFORMAT", "", "", "Mandant", "1", "7"}));
  PutHostBytes(home / "Eigenes/Brief.txt", "Sehr geehrte Damen und Herren");
  const fs::path folder = home / "P/mandant";
  PutHostBytes(folder / "test.tmp", "Notizen");
  PutHostRecords(folder / "Konten.KDT", TestChart());
  // This name differs from "test.tmp" only in case, so the host's file system must tell the two
  // apart.
  fs::create_symlink(home / "Eigenes/Brief.txt", folder / "TEST.TMP");
  const auto before = FilesBelow(folder);
  const std::string chart = HostBytes(folder / "Konten.KDT");
  Run({Click("Abbrechen"), Answer("Noch keinen Mandant", "Abbruch"), Click("Auswählen"_ansi),
       Answer("Verzeichnis\n \nC:\\P\\mandant\n", "OK"),
       [&] {
         // FilesBelow is compared for the whole folder, the contents one by one. The letter behind
         // the link is checked as well, since writing to the link would change it.
         EXPECT_EQ(FilesBelow(folder), before);
         EXPECT_EQ(HostBytes(folder / "Konten.KDT"), chart);
         EXPECT_EQ(HostBytes(folder / "test.tmp"), "Notizen");
         EXPECT_EQ(HostBytes(home / "Eigenes/Brief.txt"), "Sehr geehrte Damen und Herren");
         // Moving the folder away while the program waits frees the name, so the same button now
         // creates the client.
         fs::rename(folder, home / "Behalten");
       },
       Click("Auswählen"_ansi), ExpectTitle("  [Mandant: MANDANT]"),
       Send({EventCode::kEndOfSession}), Answer("verlassen", "Nein")});
  EXPECT_EQ(gClientNumber, 0);
  EXPECT_EQ(HostBytes(home / "P/MANDANT/Konten.KDT"), HostBytes(home / "P/STKonten.KDX"));
  EXPECT_EQ(HostBytes(home / "Behalten/test.tmp"), "Notizen");
}

// Another program directory whose name reads alike would answer for this one.
TEST_F(Program, StartsInNoProgramDirectoryWhoseNameReadsLikeAnother) {
  // Neither last letter can be expressed in the program's character set, so both directories read
  // as "Büro-?", the name given to ProgramMain below.
  for (const char8_t* name : {u8"Büro-ś", u8"Büro-ł"}) {
    fs::rename(home / "P", home / name);
    CopyShippedFiles(home / "P", false);
  }
  const auto before = FilesBelow(home);
  Play([] { EXPECT_EQ(ProgramMain("C:\\Büro-?"_ansi), EXIT_FAILURE); },
       {Answer("kann in diesem Verzeichnis nicht", "OK")});
  EXPECT_EQ(FilesBelow(home), before);
}

TEST_F(Program, FindsItsBooksAfterAMove) {
  Run({Type("\n")});
  // Had the first run stored "C:\\P" as the place of its books, the start from "C:\\Q" would not
  // find them.
  fs::rename(home / "P", home / "Q");
  Play([] { ProgramMain("C:\\Q"); },
       {Press(Key::kF1), [] { EXPECT_GT(ControlEntries(100).size(), 40u); }, Press(Key::kEscape),
        Press(Key::kEscape), Type("\n")});
}

TEST_F(Program, SurvivesAFailedCommandAndAFailedShutdown) {
  // With the client's directory gone, F2 fails with a message. The mouse and the menu steps that
  // follow show that the program carries on, and only the saving on quitting fails again.
  Run({Type("\n"), [&] { fs::remove_all(home / "P/MANDANT"); }, Press(Key::kF2),
       Answer("Nr.: 76", "Abbruch"), ExpectText("..."),
       Mouse(EventCode::kMouse, {80, 20}, MouseButtons::kNone), ExpectText("Buchen: hier"),
       PickMenuItem(static_cast<int>(MenuIndex::kClientList)), ExpectTitle("Mandantenliste"),
       Press(Key::kEscape)},
      {Answer("nicht speichern", "Abbruch")});
  EXPECT_TRUE(fs::exists(home / "P/KOB_EA.EIN"));
}

TEST_F(Program, WhicheverWriteFailsOnQuittingTheUserIsToldAndTheFileBeforeStaysWhole) {
  Run({Type("\n")});
  const fs::path client = home / "P/MANDANT", config = client / "KOB_EA.CFG";
  const fs::path settings = home / "P/KOB_EA.EIN";
  // Names the entries of both directories, so that a half-written file left behind by a failed
  // write shows up.
  const auto files = [&] {
    std::set<fs::path> names;
    for (const fs::path& folder : {home / "P", client}) {
      for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path());
    }
    return names;
  };
  const std::set<fs::path> before = files();
  int n = 0;
  // Round n lets the n-th write fail. The first round in which that write never comes ends the
  // loop, so every write made on quitting has had its turn, however many there are.
  for (bool failed = true; failed;) {
    SCOPED_TRACE(++n);
    const std::string earlier = HostBytes(config), chosen = HostBytes(settings);
    // A new rate for each round, 21, then 22 and so on, tells the file just saved from the one
    // before.
    const std::string rate = std::to_string(20 + n);
    bool told = false;
    PlayOn([] { ProgramMain("C:\\P"); },
           {[=] {
              gVatRates[0] = rate;
              FailNthWrite(n);
            },
            Send({EventCode::kClose}), Answer("verlassen", "Ja")},
           [&] {
             // Notes whether the warning was among the windows that the script did not expect, and
             // closes whatever is in front.
             told |= TopWindowText().find("Sehr wichtig") != std::string::npos;
             Press(Key::kEscape)();
           });
    failed = !WriteFailurePending();
    // Disarms a failure that was not used up, before anything else is written.
    FailNthWrite(0);

    EXPECT_EQ(told, failed);
    EXPECT_EQ(HostBytes(settings), chosen);
    const std::string saved = HostBytes(config);
    // Either the old file is still there byte for byte or the new one holds this round's rate;
    // nothing in between is allowed.
    EXPECT_TRUE(saved == earlier ||
                saved.find("MwSt\r\n10\r\n" + rate + "\r\n") != std::string::npos);
    EXPECT_EQ(files(), before);
  }
  EXPECT_GT(n, 2);  // the configuration and the choice of client
  // The last round saved without failure, so a fresh start must show its rate.
  Run({[n] { EXPECT_EQ(gVatRates[0], std::to_string(20 + n)); }});
}

}  // namespace
}  // namespace kob
