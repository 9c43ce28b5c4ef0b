#include "frame/app/program.h"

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

  static void Run(std::vector<Step> steps, const std::vector<Step>& afterQuitting = {}) {
    steps.insert(steps.end(), {Send({EventCode::kClose}), Answer("verlassen", "Ja")});
    steps.insert(steps.end(), afterQuitting.begin(), afterQuitting.end());
    Play([] { EXPECT_EQ(ProgramMain("C:\\P"), 0); }, steps);
  }
};

TEST_F(Program, NeedsAClientAndTakesOverTheDefaultOnesDirectory) {
  PutHostBytes(home / "P/KOB_EA.EIN", Lines({"KOB-FILEFORMAT", "", "", "Mandant", "1", "7"}));
  PutHostRecords(home / "P/MANDANT/Konten.KDT", TestChart());
  Run({Click("Abbrechen"), Answer("Noch keinen Mandant", "Abbruch"), Click("Auswählen"_ansi),
       ExpectTitle("  [Mandant: MANDANT]"), Send({EventCode::kEndOfSession}),
       Answer("verlassen", "Nein")});
  EXPECT_EQ(gClientNumber, 0);
  EXPECT_EQ(HostRecords<AccountRecord>(home / "P/MANDANT/Konten.KDT").size(), TestChart().size());
  EXPECT_FALSE(fs::exists(home / "P/MANDANT/KONTEN.KDT"));
}

TEST_F(Program, FindsItsBooksAfterAMove) {
  Run({Type("\n")});
  fs::rename(home / "P", home / "Q");
  Play([] { ProgramMain("C:\\Q"); },
       {Press(Key::kF1), [] { EXPECT_GT(ControlEntries(100).size(), 40u); }, Press(Key::kEscape),
        Press(Key::kEscape), Type("\n")});
}

TEST_F(Program, SurvivesAFailedCommandAndAFailedShutdown) {
  Run({Type("\n"), [&] { fs::remove_all(home / "P/MANDANT"); }, Press(Key::kF2),
       Answer("Nr.: 76", "Abbruch"), ExpectText("..."),
       Mouse(EventCode::kMouse, {80, 20}, MouseButtons::kNone), ExpectText("Buchen: hier"),
       PickMenuItem(static_cast<int>(MenuIndex::kClientList)), ExpectTitle("Mandantenliste"),
       Press(Key::kEscape)},
      {Answer("nicht speichern", "Abbruch")});
  EXPECT_TRUE(fs::exists(home / "P/KOB_EA.EIN"));
}

}  // namespace
}  // namespace kob
