/*
 * Plays the setup dialogs against a home folder on the host and checks two outcomes: which files
 * are there afterwards and which commands reached the recorded DDE server. In the scripts "C:\"
 * stands for that home, so a test puts host files, types DOS paths, and compares the host files
 * again. `SetupTest` holds the recorder; `Installer` adds a source disk and `Uninstaller` a small
 * installed program, each with a `Run` that plays a list of steps. Refusal tests take a file list
 * before the run and demand the same list after it, mostly with no commands sent.
 */
#include "platform/dde.h"
#include "setup/installer.h"
#include "setup/program_group.h"
#include "setup/setup_screen.h"
#include "setup/uninstaller.h"
#include "tests/support/home.h"
#include "tests/support/script.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes down the commands in place of the program manager.
class SetupTest : public HomeTest {
 protected:
  // The members below are initialized before this body runs, so `commands` exists when the handler
  // first refers to it.
  SetupTest() { AnswerAs("PROGMAN"); }
  // The switchboard is global and its handler holds `this`; left in place, it would write into a
  // destroyed fixture.
  ~SetupTest() override { SetDdeSwitchboard(nullptr); }

  // The same server is handed out whatever name is asked for. Rejecting a wrong one is therefore
  // left to the code under test, and that is what the "EXPLORER" case relies on.
  void AnswerAs(const std::string& name) {
    const DdeServer server{name, [this](std::string_view text) { commands.emplace_back(text); }};
    SetDdeSwitchboard([server](std::string_view) { return server; });
  }

  // The text as it was sent, in ANSI bytes, which is why expectations with umlauts need `_ansi`.
  std::vector<std::string> commands;
  const fs::path programDir = home / "KOB_EA";
};

using Conversation = SetupTest;

// `ElementsAre` pins the order as well as the text: every AddItem follows a DeleteItem of the same
// title, and DeleteGroup comes last, from the second call.
TEST_F(Conversation, SendsTheCommandsInOrder) {
  CreateProgramGroup("C:\\KOB_EA");
  DeleteProgramGroup();
  EXPECT_THAT(commands, ElementsAre("[CreateGroup(KOB - Büro - Anwendungen,C:\\KOB_EA)]"_ansi,
                                    "[DeleteItem(KOB-E/A für Windows)]"_ansi,
                                    "[AddItem(C:\\KOB_EA\\KOB_EA.EXE,KOB-E/A für Windows)]"_ansi,
                                    "[DeleteItem(KOB-E/A wieder löschen)]"_ansi,
                                    "[AddItem(C:\\KOB_EA\\TILGER.EXE,KOB-E/A wieder löschen)]"_ansi,
                                    "[DeleteItem(KOB-E/A Hilfe)]",
                                    "[AddItem(WINHELP.EXE C:\\KOB_EA\\KOB_EA.HLP,KOB-E/A Hilfe)]",
                                    "[DeleteGroup(KOB - Büro - Anwendungen)]"_ansi));
}

TEST_F(Conversation, TalksToNoOtherServerAndGivesUpOnSilence) {
  // The server offered now has the wrong name, so an empty list proves that the name is compared
  // before anything is sent.
  AnswerAs("EXPLORER");
  CreateProgramGroup("C:\\KOB_EA");
  EXPECT_THAT(commands, IsEmpty());

  // With no server at all, the call has to keep trying for at least two seconds and still return
  // before five.
  SetDdeSwitchboard([](std::string_view) { return std::nullopt; });
  const int64_t start = Milliseconds();
  CreateProgramGroup("C:\\KOB_EA");
  EXPECT_THAT(Milliseconds() - start, testing::AllOf(testing::Ge(2000), testing::Lt(5000)));
}

using ProgramGroup = HomeTest;

// The words that a desktop runs for an entry's Exec line when it opens no file: the value's escapes
// undone, "%%" read as "%", then split and unquoted as the entry format has it. A line through the
// shell counts as the words that the shell runs.
std::vector<std::string> ExecWords(const std::string& entry) {
  // The six characters are the newline and "Exec=", so the key is found only at the start of a
  // line.
  const size_t begin = entry.find("\nExec=") + 6;
  // On a last line without a newline `find` gives npos, and the huge length that results makes
  // `substr` take the rest.
  const std::string line = entry.substr(begin, entry.find('\n', begin) - begin);
  std::string value;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      // The character after the backslash is consumed here, so "\\\\" in the file becomes a single
      // backslash and cannot start a second escape.
      const char c = line[++i];
      value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      value += line[i];
      // One percent sign was just added, so its twin is skipped: "%%f" gives "%f".
      if (line[i] == '%' && i + 1 < line.size() && line[i + 1] == '%') ++i;
    }
  }
  std::vector<std::string> words;
  std::string word;
  // `inWord` is kept apart from `word` so that an empty quoted argument, "", still counts as a
  // word.
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (!quoted && c == ' ') {
      // A run of spaces ends one word only, since `inWord` is false from the second space on.
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '"') {
      // Quotes switch the state and are dropped; between them spaces belong to the word and a
      // backslash protects the next character.
      quoted = !quoted;
    } else if (quoted && c == '\\' && i + 1 < value.size()) {
      word += value[++i];
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(word);
  // With `sh -c script a b` the shell sets $0 to a and "$@" to b, so the script runs exactly the
  // words after it. Dropping the first three leaves those, and the size check makes sure that
  // there is a program among them.
  if (words.size() > 3 && words[0] == "sh" && words[1] == "-c" && words[2] == R"(exec "$0" "$@")") {
    words.erase(words.begin(), words.begin() + 3);
  }
  return words;
}

// The targets hold characters that mean something to a DDE command, a desktop entry or a shell:
// quote, comma, bracket, backtick, newline, dollar, percent and space. The help entry is the one
// examined because it carries the target twice, in the program's path and in its argument.
TEST_F(ProgramGroup, NoTargetChangesACommandOrAnExecLine) {
  const std::string at = home.string() + '/';
  const fs::path entry = ".local/share/applications/KOB-Buero-Anwendungen_KOB-E-A-Hilfe.desktop";
  for (const std::string target : {"KOB", "a\",b)]", "`a`\n$b", "%f", "a b=c 'd'"}) {
    CreateProgramGroup("C:\\" + target);
    const std::string bytes = HostBytes(home / entry);
    EXPECT_THAT(ExecWords(bytes),
                ElementsAre(at + target + "/WINHELP.EXE", at + target + "/KOB_EA.HLP"))
        << bytes;
  }
}

// The foreign entry lies in the same folder as the group's own. The menu must name the group's
// files singly, and deleting must take those and the menu file but leave the stranger.
TEST_F(ProgramGroup, GoesWithoutTheEntriesOfOthers) {
  PutHostBytes(home / ".local/share/applications/other.desktop", "x");
  CreateProgramGroup("C:\\KOB_EA");
  EXPECT_THAT(
      HostBytes(home / ".config/menus/applications-merged/KOB-Buero-Anwendungen.menu"),
      testing::HasSubstr("<Filename>KOB-Buero-Anwendungen_KOB-E-A-Hilfe.desktop</Filename>"));
  DeleteProgramGroup();
  EXPECT_THAT(FilesBelow(home), ElementsAre(".local/share/applications/other.desktop"));
}

// A source disk whose files all contain "new", so a test can tell an installed file from one that
// was there before. Names ending in an underscore are installed under their full ending,
// KOB_EA.EX_ as KOB_EA.EXE.
class Installer : public SetupTest {
 protected:
  Installer() {
    for (const char* name : {"KOBLAYER.DLL", "WINHELP.EX_", "KOB_EA.EX_", "KOB_EA.HL_",
                             "PFADSEL.DL_", "TILGER.EX_", "Ums.for", "STKonten.KDX", "LIES.TXT"}) {
      PutHostBytes(source / name, "new");
    }
  }

  static void Run(const std::vector<Step>& steps) {
    Play([] { InstallerMain("C:\\DISK"); }, steps);
  }

  const fs::path source = home / "DISK";
  const Step install = Click("Installieren");
  const Step succeeded = Answer("erfolgreich", "Weiter");
  // One message serves several causes: a path through a file, an unknown drive, a missing source
  // file and a failed write all end in it.
  const Step failed = Answer("Platte voll", "Weiter");
  const Step refused = Answer("andere Dateien", "Weiter");
};

// Blanks and a closing backslash go, a bare drive gets the default folder, and the drive letter
// keeps its case. An empty field gives a relative name.
TEST_F(Installer, ReadsTheTypedTarget) {
  const std::pair<const char*, const char*> cases[] = {
      {" C:\\BUCH\\ ", "C:\\BUCH"}, {"C:\\", "C:\\KOB_EA"}, {"c:", "c:\\KOB_EA"},
      {"A:\\", "A:\\KOB_EA"},       {"", "KOB_EA"},
  };
  for (const auto& [typed, target] : cases) EXPECT_EQ(TargetDirectory(typed), target) << typed;
  // The home folder itself is treated like a drive's root, so the program never lands loose among
  // the user's files.
  EXPECT_EQ(TargetDirectory(Typed(home)), Typed(home) + "\\KOB_EA");
}

// Neither a nor a/b exists beforehand. LIES.TXT is on the disk but missing from the expected list:
// it is not installed.
TEST_F(Installer, MakesEveryLevelAndCopiesTheSet) {
  Run({Fill(kTargetEdit, Typed(home / "a/b")), install, succeeded});
  EXPECT_THAT(FilesBelow(home / "a/b"),
              ElementsAre("KOBLAYER.DLL", "KOB_EA.EXE", "KOB_EA.HLP", "PFADSEL.DLL", "STKonten.KDX",
                          "TILGER.EXE", "Ums.for", "WINHELP.EXE"));
}

// The set brings "Ums.for" while the folder has "UMS.FOR"; the old one surviving shows that the
// existing form is found whatever its case. KOB_EA.EXE is what lets the installer into a folder
// that also holds other files.
TEST_F(Installer, KeepsBooksAndFormsButReplacesThePrograms) {
  for (const char* name : {"KOB_EA.EXE", "UMS.FOR", "Mandant.KDT", "FIRMA/BUCHUNG.KDT"}) {
    PutHostBytes(programDir / name, "old");
  }
  Run({Fill(kTargetEdit, "C:\\"), install, succeeded});
  EXPECT_EQ(HostBytes(programDir / "KOB_EA.EXE"), "new");
  for (const char* name : {"UMS.FOR", "Mandant.KDT", "FIRMA/BUCHUNG.KDT"}) {
    EXPECT_EQ(HostBytes(programDir / name), "old") << name;
  }
}

TEST_F(Installer, StaysAfterAnUnusableTargetAndHarmsNothing) {
  // A plain file where the first target needs a directory.
  PutHostBytes(home / "DATEI", "");
  const auto before = FilesBelow(home);
  const std::pair<const char*, Step> cases[] = {{"C:\\DATEI\\KOB_EA", failed},
                                                {"Q:\\KOB_EA", failed},
                                                {"/proc", refused},
                                                {"c:\\disk", refused}};
  // The closing click on "Abbruch" only works if the installer's dialog is still open after the
  // alert.
  for (const auto& [target, alert] : cases) {
    Run({Fill(kTargetEdit, target), install, alert, Click("Abbruch")});
  }
  EXPECT_EQ(FilesBelow(home), before);
  EXPECT_THAT(commands, IsEmpty());
}

// Both programs are tried on the same folders: the installer must decline to move in, and the
// uninstaller must decline to empty them even after both confirmations.
TEST_F(Installer, TakesNoFolderWithTheUsersFilesForTheUninstallerToEmpty) {
  const std::string letter = "Sehr geehrte Damen und Herren";
  PutHostBytes(home / "Dokumente/Brief.txt", letter);
  PutHostBytes(home / "Projekte/Steuer/Brief.txt", letter);
  PutHostBytes(home / "Leer/.directory", letter);
  const auto before = FilesBelow(home);
  for (const char* target : {"C:\\Dokumente", "C:\\Projekte\\"}) {
    // The alert has to name the folder as `TargetDirectory` reads it, so "C:\\Projekte\\" is
    // expected without its last backslash.
    Run({Fill(kTargetEdit, target), install, Answer(TargetDirectory(target), "Weiter"),
         Click("Abbruch")});
    Play([&] { UninstallerMain(TargetDirectory(target)); },
         {Click("Löschen"_ansi), Click("Löschen"_ansi),
          Answer("kein Programmverzeichnis", "Weiter")});
  }
  EXPECT_EQ(FilesBelow(home), before);
  EXPECT_THAT(commands, IsEmpty());
  for (const char* file : {"Dokumente/Brief.txt", "Projekte/Steuer/Brief.txt", "Leer/.directory"}) {
    EXPECT_EQ(HostBytes(home / file), letter) << file;
  }
  // Hidden files are the uninstaller's to leave, so a folder of them alone counts as empty.
  Run({Fill(kTargetEdit, "C:\\Leer"), install, succeeded});
  EXPECT_EQ(HostBytes(home / "Leer/KOB_EA.EXE"), "new");
}

// Only "KOB_EA.EXE" by that very name makes a folder the program's: a user's file of a look-alike
// name is neither written over nor a reason to empty its folder.
TEST_F(Installer, TakesTheProgramsNameOnlyAsItIsWritten) {
  const std::string letter = "Sehr geehrte Damen und Herren";
  for (const char* name : {"kob_ea.exe", "Kob_Ea.Exe"}) {
    // The folder carries the look-alike name too, so a match on the path's last part would be
    // caught as well as one on the file.
    const fs::path folder = home / "Briefe" / name;
    PutHostBytes(folder / name, "Notizen");
    PutHostBytes(folder / "Brief.txt", letter);
    const std::string target = "C:\\Briefe\\" + std::string(name);
    Run({Fill(kTargetEdit, target), install, refused, Click("Abbruch")});
    Play([&] { UninstallerMain(target); }, {Click("Löschen"_ansi), Click("Löschen"_ansi),
                                            Answer("kein Programmverzeichnis", "Weiter")});
    // The order holds for both spellings, since "B" sorts before "K" and "k".
    EXPECT_THAT(FilesBelow(folder), ElementsAre("Brief.txt", name));
    EXPECT_EQ(HostBytes(folder / name), "Notizen");
    EXPECT_EQ(HostBytes(folder / "Brief.txt"), letter);
  }
  EXPECT_THAT(commands, IsEmpty());
}

// A link in the program directory gives way to the installed file; what it led to stays.
TEST_F(Installer, WritesThroughNoLinkInTheProgramDirectory) {
  // Without the program's own file the folder would be refused for its other contents, and no link
  // would be reached.
  PutHostBytes(programDir / "KOB_EA.EXE", "old");
  const std::pair<const char*, const char*> links[] = {
      {"KOB_EA.HLP", "Hilfe.txt"}, {"PFADSEL.DLL", "Brief.txt"}, {"TESTV.TMP", "Probe.txt"}};
  for (const auto& [link, file] : links) {
    // Each linked file contains its own name, so writing through any link shows up as changed
    // content.
    PutHostBytes(home / "Eigenes" / file, file);
    fs::create_symlink(home / "Eigenes" / file, programDir / link);
  }
  Run({Fill(kTargetEdit, "C:\\"), install, succeeded});
  for (const auto& [link, file] : links) EXPECT_EQ(HostBytes(home / "Eigenes" / file), file);
  // TESTV.TMP is left out because it is not in the installed set; for it the test asks only that
  // the linked file is unchanged.
  for (const char* name : {"KOB_EA.HLP", "PFADSEL.DLL"}) {
    EXPECT_FALSE(fs::is_symlink(programDir / name)) << name;
    EXPECT_EQ(HostBytes(programDir / name), "new") << name;
  }
}

// The outer installation's uninstaller would empty a folder directly below it, and a name beyond
// the program's text reads like another folder's.
TEST_F(Installer, TakesNoFolderBelowAnInstallationNorOneOfANameThatReadsLikeAnother) {
  for (const char* name : {"KOB_EA.EXE", "Mandant.KDT", "FIRMA/BUCHUNG.KDT"}) {
    PutHostBytes(programDir / name, "old");
  }
  PutHostBytes(home / "REST/Mandant.KDT", "clients");  // one that has lost its program
  for (const fs::path& empty : {programDir / "LEER", home / "REST/LEER"}) create_directory(empty);
  // Leads into the installation from outside, so the check has to follow the link instead of
  // comparing the typed path.
  fs::create_directory_symlink(programDir / "LEER", home / "HINEIN");
  // Neither ś nor ł exists in the ANSI code page, so this folder and the next both read as
  // "Büro-?". One holds a program and the other is empty, and the typed name cannot say which is
  // meant.
  PutHostBytes(home / u8"Büro-ś/KOB_EA.EXE", "old");
  create_directory(home / u8"Büro-ł");
  const Step below = Answer("liegt in einer Installation", "Weiter");
  const Step unnamable = Answer("kann in diesem Verzeichnis nicht", "Weiter");
  const auto before = FilesBelow(home);
  const std::pair<std::string, Step> cases[] = {
      {"C:\\KOB_EA\\LEER", below}, {"C:\\KOB_EA\\NEU", below}, {"C:\\KOB_EA\\FIRMA", below},
      {"C:\\REST\\LEER", below},   {"C:\\HINEIN", below},      {"C:\\Büro-?"_ansi, unnamable},
  };
  for (const auto& [target, told] : cases) {
    SCOPED_TRACE(target);
    Run({Fill(kTargetEdit, target), install, told, Click("Abbruch")});
    EXPECT_EQ(FilesBelow(home), before);
    // `FilesBelow` lists files only; a directory made and left empty would go unnoticed without
    // this.
    EXPECT_FALSE(exists(programDir / "NEU"));
  }
  EXPECT_THAT(commands, IsEmpty());
}

// A killed installation leaves files of the set alone, and the folder is taken again; a file of
// the user's beside them is not the set's.
TEST_F(Installer, TakesAgainAFolderThatAKilledInstallationLeft) {
  for (const char* name : {"KOBLAYER.DLL", "WINHELP.EXE", "UMS.FOR"}) {
    PutHostBytes(home / "Halb" / name, "half");
    PutHostBytes(home / "Fremd" / name, "half");
  }
  PutHostBytes(home / "Fremd/Brief.txt", "Sehr geehrte Damen und Herren");
  Run({Fill(kTargetEdit, "C:\\Fremd"), install, refused, Click("Abbruch")});
  EXPECT_THAT(FilesBelow(home / "Fremd"),
              ElementsAre("Brief.txt", "KOBLAYER.DLL", "UMS.FOR", "WINHELP.EXE"));
  Run({Fill(kTargetEdit, "C:\\Halb"), install, succeeded});
  EXPECT_EQ(HostBytes(home / "Halb/KOB_EA.EXE"), "new");
  EXPECT_EQ(HostBytes(home / "Halb/UMS.FOR"), "half");  // the user's to edit
}

TEST_F(Installer, CanBeTriedAgainAfterAMissingFileOrAFullDisk) {
  fs::remove(source / "KOB_EA.EX_");
  // Plays as a step while the dialog stays open. It first checks that the failed attempt created
  // no group, then restores the missing file and makes the third write from here fail, which
  // spoils the second attempt; the third succeeds.
  const Step mendTheSet = [&] {
    EXPECT_THAT(commands, IsEmpty());
    PutHostBytes(source / "KOB_EA.EX_", "new");
    FailNthWrite(3);
  };
  Run({install, failed, mendTheSet, install, failed, install, succeeded});
  // No target was filled in, so this is also the check of the folder that the dialog proposes.
  EXPECT_EQ(HostBytes(home / ".local/share/KOB_EA/KOB_EA.EXE"), "new");
}

// The smallest thing the uninstaller accepts: KOB_EA.EXE in the directory itself, and one file in
// a subdirectory.
class Uninstaller : public SetupTest {
 protected:
  Uninstaller() {
    for (const char* name : {"KOB_EA.EXE", "FIRMA/BUCHUNG.KDT"})
      PutHostBytes(programDir / name, "");
  }

  static void Run(const std::vector<Step>& steps, std::string_view directory = "C:\\KOB_EA") {
    Play([&] { UninstallerMain(directory); }, steps);
  }

  // The scripts take this step twice in a row, because deleting has to be confirmed a second time.
  const Step remove = Click("Löschen"_ansi);
};

// The counts are there to outgrow any small fixed list, of files in one folder and of folders.
// Links stand at the top level and one level down, to a directory and to a file: the links must go
// and what they lead to must stay.
TEST_F(Uninstaller, DeletesAnyNumberOfFilesButFollowsNoLink) {
  for (int i = 0; i < 1100; ++i) PutHostBytes(programDir / "VIELE" / std::to_string(i), "");
  for (int i = 0; i < 110; ++i) PutHostBytes(programDir / std::to_string(i) / "BUCHUNG.KDT", "");
  PutHostBytes(home / "Briefe/Brief", "Sehr geehrte Damen und Herren");
  fs::create_directory_symlink(home / "Briefe", programDir / "ORDNER");
  fs::create_directory_symlink(home / "Briefe", programDir / "FIRMA/ORDNER");
  fs::create_symlink(home / "Briefe/Brief", programDir / "DATEI");
  Run({remove, remove, Answer("Programmgruppe", "Ja"), Answer("erfolgreich", "Weiter")});
  EXPECT_FALSE(fs::exists(programDir));
  EXPECT_THAT(FilesBelow(home), ElementsAre("Briefe/Brief"));
  EXPECT_EQ(HostBytes(home / "Briefe/Brief"), "Sehr geehrte Damen und Herren");
  // The one command is the group's removal, agreed to with "Ja".
  EXPECT_EQ(commands.size(), 1);
}

// A subdirectory's name that reads as OEM text leads to its look-alike first, which here is a link.
TEST_F(Uninstaller, FollowsNoLinkThatASubdirectorysNameLeadsTo) {
  PutHostBytes(home / "Briefe/Brief", "Sehr geehrte Damen und Herren");
  // The dash is byte 0x96 in the ANSI code page, and 0x96 read as OEM text is û. So "A–B" turns
  // into "AûB", the name of the link made next.
  PutHostBytes(programDir / u8"A–B/Notiz", "Notiz");
  fs::create_directory_symlink(home / "Briefe", programDir / u8"AûB");
  Run({remove, remove, Answer("Programmgruppe", "Nein"), Answer("nicht alles", "Weiter")});
  EXPECT_EQ(HostBytes(home / "Briefe/Brief"), "Sehr geehrte Damen und Herren");
  // What remains in the program directory is left open here; only the letter behind the link
  // matters.
  EXPECT_THAT(FilesBelow(home), testing::Contains("Briefe/Brief"));
}

// Two program directories whose names read alike: neither uninstaller deletes anything.
TEST_F(Uninstaller, DeletesNothingWhereTheNameReadsLikeAnother) {
  for (const char8_t* name : {u8"Büro-ś", u8"Büro-ł"}) {
    PutHostBytes(home / name / "KOB_EA.EXE", "");
    PutHostBytes(home / name / "FIRMA/BUCHUNG.KDT", "books");
  }
  const auto before = FilesBelow(home);
  // The path is given in ANSI, where both folders have this same name.
  Run({remove, remove, Answer("kann in diesem Verzeichnis nicht", "Weiter")}, "C:\\Büro-?"_ansi);
  EXPECT_EQ(FilesBelow(home), before);
  EXPECT_THAT(commands, IsEmpty());
}

// Subdirectories are emptied one level down, so ALT, two levels down, stays, as does the hidden
// file. On the host the backslashes are part of one file's name; read as a DOS path it would climb
// to C:\\Brief, which must survive.
TEST_F(Uninstaller, SaysWhereSomethingIsLeft) {
  for (const char* name :
       {"KOB_EA/.hidden", "KOB_EA/FIRMA/1995/ALT", "KOB_EA/x\\..\\..\\Brief", "Brief"}) {
    PutHostBytes(home / name, "");
  }
  // Enter answers the question about the program group with its default, and the empty command
  // list below shows that this leaves the group alone.
  Run({remove, remove, Press(Key::kEnter), ExpectText("nicht alles"),
       Answer("C:\\KOB_EA", "Weiter")});
  EXPECT_THAT(FilesBelow(home), ElementsAre("Brief", "KOB_EA/.hidden", "KOB_EA/FIRMA/1995/ALT",
                                            "KOB_EA/x\\..\\..\\Brief"));
  EXPECT_THAT(commands, IsEmpty());
}

TEST_F(Uninstaller, DeletesNothingUnaskedOrOutsideAProgramDirectory) {
  // Puts the program's file into the home folder too, so "C:" is refused although it holds one.
  // The other directory, FIRMA, has none.
  PutHostBytes(home / "KOB_EA.EXE", "");
  const auto before = FilesBelow(home);
  // Enter is pressed twice and deletes nothing, so a user who only hits Enter loses no files.
  Run({Press(Key::kEnter), ExpectText("ACHTUNG"), Press(Key::kEnter), Click("Abbruch")});
  for (const char* directory : {"C:", "C:\\KOB_EA\\FIRMA"}) {
    Run({remove, remove, Answer("kein Programmverzeichnis", "Weiter")}, directory);
  }
  EXPECT_EQ(FilesBelow(home), before);
}

// The click skips both confirmations and goes straight to the group question. The two files of the
// fixture are still there afterwards.
TEST_F(Uninstaller, TheRightMouseButtonDeletesTheGroupAlone) {
  Run({Mouse(EventCode::kMouseButton, {5, 5}, MouseButtons::kRight), Answer("Programmgruppe", "Ja"),
       Answer("DDE", "OK"), Click("Abbruch")});
  EXPECT_EQ(commands.size(), 1);
  EXPECT_EQ(FilesBelow(programDir).size(), 2);
}

}  // namespace
}  // namespace kob
