#include "dirchooser/chooser_form.h"
#include "dirchooser/list_dir.h"
#include "tests/support/home.h"
#include "tests/support/script.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

std::string Chosen(const std::vector<Step>& steps) {
  std::string chosen = "no answer";
  Play([&] { chosen = LIST_DIR(0); }, steps);
  return chosen;
}

Step ExpectList(std::vector<std::string> entries) {
  return [=] { EXPECT_EQ(ControlEntries(TForm1::kDirectoryListBox1), entries); };
}

using DirectoryChooser = HomeTest;

TEST_F(DirectoryChooser, AnswersTheOpenDirectoryOrNothing) {
  fs::create_directory(home / "Faktura");
  fs::current_path(home / "Faktura");
  EXPECT_EQ(Chosen({Click("Hilfe"), Click("Wählen"_ansi)}), "C:\\Faktura");
  EXPECT_EQ(Chosen({Click("Abbruch")}), "");
  EXPECT_EQ(Chosen({Press(Key::kEnter)}), "C:\\Faktura");
  EXPECT_EQ(Chosen({Send({EventCode::kClose})}), "");
}

TEST_F(DirectoryChooser, WalksDownAndUpByKeyboard) {
  for (const auto* name : {u8"Büro/Daten", u8".cache", u8".local/share"}) {
    fs::create_directories(home / name);
  }
  PutHostBytes(home / "Brief.txt", "");
  EXPECT_EQ(Chosen({ExpectList({"C:\\", "  .local", "  Büro"_ansi}), Alt('v'), Press(Key::kEnd),
                    Type("\n"), Press(Key::kDown), Type("\n"),
                    ExpectList({"C:\\", "  Büro\\"_ansi, "    Daten\\"}), Press(Key::kUp),
                    Type("\n"), Alt('w')}),
            "C:\\Büro"_ansi);
}

// Names beyond the program's text would read alike, and the choice could lead to either folder.
TEST_F(DirectoryChooser, ShowsNoTwoFoldersUnderOneName) {
  for (const auto* name : {u8"Büro-ś", u8"Büro-ł", u8"Büro-ö", u8"Kasse"}) {
    fs::create_directories(home / name);
  }
  fs::create_directory(home / std::string("Alt\xFF"));  // no UTF-8 at all
  EXPECT_EQ(Chosen({ExpectList({"C:\\", "  Büro-ö"_ansi, "  Kasse"}), Alt('w')}), "C:\\");
  fs::current_path(home / u8"Büro-ś");  // nor under the name of its look-alike
  EXPECT_EQ(Chosen({ExpectList({"C:\\", "  Büro-ö"_ansi, "  Kasse"}), Alt('w')}), "C:\\");
}

TEST_F(DirectoryChooser, ChangesOnlyToADriveThatIsReady) {
  fs::create_directories(home / "KOB-Laufwerk-A/KASSE");
  const Step driveA = Choose(TForm1::kDriveComboBox1, 0);
  const Step driveB = Choose(TForm1::kDriveComboBox1, 1);
  EXPECT_EQ(Chosen({driveA, driveB, ExpectList({"A:\\", "  KASSE"}), Alt('w')}), "A:\\");
  EXPECT_EQ(TakeBeepCount(), 1);
}

TEST_F(DirectoryChooser, ALongPathStaysWithinTheBuffer) {
  const fs::path deep = home / std::string(200, 'a') / std::string(200, 'b');
  fs::create_directories(deep);
  fs::current_path(deep);
  EXPECT_EQ(Chosen({Alt('w')}).size(), 255);
}

}  // namespace
}  // namespace kob
