#include <csignal>

#include "frame/base/strings.h"
#include "frame/store/account_record.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// The user's files lie beside every name typed into the file dialogs, and must stay as they are.
class FileChoice : public Journey {
 protected:
  FileChoice() {
    for (const auto& [name, bytes] : theirs) PutHostBytes(folder / name, bytes);
  }

  void ExpectTheirsKept() const {
    for (const auto& [name, bytes] : theirs) {
      EXPECT_TRUE(HostBytes(folder / name) == bytes) << name;
    }
  }

  std::unique_ptr<Process> StartAtTheChart() const {
    auto program = StartProgram();
    AwaitMainWindow();
    Keys("alt+l k");
    AwaitTitle("Kontenliste");
    return program;
  }

  // From the chart's list to the file dialog of an export as MS-Word text.
  static void OpenExport() {
    Keys("alt+a e");
    AwaitTitle("Tabellenausgabe");
    Keys("Return");
    AwaitTitle("Exportdatei");
  }

  // An export of the chart into `target`, which is there, with the user's consent to replace it.
  std::unique_ptr<Process> StartExportOver(const fs::path& target) const {
    auto program = StartAtTheChart();
    OpenExport();
    Write(target.string() + '\n');
    AwaitSecondWindow("Exportdatei");
    Keys("alt+j");
    return program;
  }

  // The toolkit's message stands over the file dialog under the same title.
  static void AwaitWindows(const std::string& title, int count) {
    Await(count == 2 ? "a message over the file dialog" : "the file dialog alone", [&] {
      const std::string windows =
          Output({"sh", "-c", "xdotool search --onlyvisible --name \"$0\" 2>/dev/null", title});
      return std::ranges::count(windows, '\n') == count;
    });
  }
  static void AwaitSecondWindow(const std::string& title) { AwaitWindows(title, 2); }

  // Gives `keysym` a key of its own that the layout leaves unused, so that it is pressed like any
  // other: xdotool would otherwise lend it a key for a moment, and a program that reads the
  // keyboard map after that moment sees another letter or none.
  static void GiveAKeyTo(const std::string& keysym) {
    std::string unused;
    const std::string keymap = Output({"xmodmap", "-pke"});
    for (const auto line : Split(keymap, '\n')) {
      if (line.ends_with("= ") || line.ends_with('=')) unused = line.substr(0, line.find('='));
    }
    if (unused.empty()) throw std::runtime_error("no key left for " + keysym);
    Output({"xmodmap", "-e", unused + "= " + keysym});
  }

  const fs::path folder = home / "Ablage";
  const std::vector<std::pair<fs::path, std::string>> theirs = {
      {"konten.txt", "Meine Konten\r\n"},
      {u8"Bericht-ł.txt", "Mein Bericht\r\n"},
      {"notiz.for", "Meine Notiz\r\n"},
  };
};

TEST_F(FileChoice, AnExportGoesToTheNameTypedOrToNoFile) {
  GiveAKeyTo("sacute");
  Quit(*StartWithDefaultClient());
  const auto program = StartAtTheChart();
  OpenExport();
  Write((folder / "Konten.TXT").string() + '\n');
  AwaitTitle("Kontenliste");
  Await("the export", [&] { return fs::exists(folder / "Konten.TXT"); });

  // A letter beyond the program's code page is refused, and the dialog stays for another name.
  OpenExport();
  Write((folder / "Bericht-").string());
  Keys("sacute");
  Write(".txt\n");
  AwaitSecondWindow("Exportdatei");
  Keys("Return");
  AwaitWindows("Exportdatei", 1);
  Keys("Escape");
  AwaitTitle("Kontenliste");
  Keys("Escape");
  Quit(*program);

  ExpectTheirsKept();
  EXPECT_THAT(FilesBelow(folder), ElementsAre(fs::path(u8"Bericht-ł.txt").string(), "Konten.TXT",
                                              "konten.txt", "notiz.for"));
  EXPECT_THAT(HostBytes(folder / "Konten.TXT"), testing::StartsWith("Pos;Nummer;"));
}

TEST_F(FileChoice, TheEditorSavesUnderTheNameTyped) {
  Quit(*StartWithDefaultClient());
  const auto program = StartProgram();
  AwaitMainWindow();
  Keys("alt+f f");
  AwaitTitle("Formular Editor");
  Write("Neue Notiz");
  Keys("alt+d u");
  AwaitTitle("Text speichern");
  Write((folder / "Notiz.FOR").string() + '\n');
  AwaitTitle("[Notiz.FOR]");
  Keys("alt+d Up Return");
  Await("the question", [] { return ActiveTitle() == "KOB-E/A\n"; });
  Keys("Return");
  AwaitMainWindow();
  Quit(*program);

  ExpectTheirsKept();
  EXPECT_EQ(HostBytes(folder / "Notiz.FOR"), "Neue Notiz");
}

// The export's draft lies beside the file that it replaces, which stays until the draft is whole.
TEST_F(FileChoice, AKilledExportLeavesTheFileThatItWouldReplace) {
  Quit(*StartWithDefaultClient());
  const fs::path chart = clientDir / kAccountFileName;
  std::vector<AccountRecord> accounts = HostRecords<AccountRecord>(chart);
  for (int n = 0; n < 100'000; ++n) {
    accounts.push_back(Account(100'000 + n, "Konto " + std::to_string(n), kExpenseAccount));
  }
  PutHostRecords(chart, accounts);
  const fs::path target = folder / "konten.txt";
  const auto drafts = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // A draft may be renamed at any moment while it is looked at.
      const bool begun = RecordsIn(entry.path(), 1) > 0;
      if (begun && entry.path().filename().string().starts_with(".konten.txt.")) {
        found.push_back(entry.path());
      }
    }
    return found;
  };

  // A kill that comes once the export is whole and in its place struck too late, and the next
  // attempt begins over the user's file again.
  constexpr int kAttempts = 10;
  int struck = 0;
  for (int attempt = 0; attempt < kAttempts && struck == 0; ++attempt) {
    PutHostBytes(target, theirs[0].second);
    auto program = StartExportOver(target);
    // Written in place, the file would change at once.
    AwaitClosely("the export under way",
                 [&] { return !drafts().empty() || HostBytes(target) != theirs[0].second; });
    program->Signal(SIGKILL);
    program->AwaitExit();
    const bool whole = HostBytes(target).find("Konto 99999") != std::string::npos;
    if (drafts().empty() && whole) continue;
    ++struck;
    EXPECT_THAT(drafts(), testing::Not(testing::IsEmpty()));
    ExpectTheirsKept();
  }
  EXPECT_EQ(struck, 1) << "no kill struck while the export was under way";

  // The next export over it leaves no draft behind.
  auto program = StartExportOver(target);
  AwaitTitle("Kontenliste");
  Keys("Escape");
  Quit(*program);
  EXPECT_THAT(HostBytes(target), testing::HasSubstr("Konto 99999"));
  EXPECT_THAT(FilesBelow(folder),
              ElementsAre(fs::path(u8"Bericht-ł.txt").string(), "konten.txt", "notiz.for"));
}

}  // namespace
}  // namespace kob
