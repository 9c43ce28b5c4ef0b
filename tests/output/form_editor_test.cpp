/*
 * Plays menu picks, typing and answers into the form editor and compares the bytes of the files it
 * leaves behind. The fixture writes a source file and names it in gEditorFileName, from which the
 * editor opens it and in which it leaves the name last used. The scripts end with the question
 * asked on leaving, whose wording tells whether the editor takes the text for changed. The search
 * function is tested at the end by direct calls, without a window.
 */
#include "output/editor/form_editor.h"

#include "frame/base/strings.h"
#include "tests/support/books.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

enum EditorItem { kNew = 1, kLoad = 3, kSave = 4, kSaveAs = 5, kEnd = 9, kReplace = 21 };

// Umlauts in ANSI, a tab, an empty line and a last line without a line end are what a careless
// load or save would alter.
const std::string kText = "Überschuß {KONTO.NUMMER}\r\n\tZeile 2\r\n\r\nEnde ß"_ansi;

class FormEditor : public BooksTest {
 protected:
  FormEditor() {
    PutHostBytes(source, kText);
    gEditorFileName = "C:\\QUELLE.FOR";
  }
  // The name is global and outlives the fixture, so it is emptied lest a later test open this
  // file.
  ~FormEditor() override { gEditorFileName.clear(); }

  static void Run(const std::vector<Step>& steps) { Play(FormEditorWindow, steps); }

  // The question for an unchanged text.
  static Step Leave() {
    return [] {
      // An unchanged text must not bring up the question about saving. The check runs before the
      // answer, while the window is still on top, and the step that Answer builds is then run at
      // once.
      EXPECT_THAT(TopWindowText(), testing::Not(testing::HasSubstr("speichern")));
      Answer("verlassen", "Ja")();
    };
  }
  static Step LeaveUnsaved(std::string button) {
    return Answer("Text noch speichern", std::move(button));
  }
  static Step Discard(std::string button) { return Answer("aktuellen Text", std::move(button)); }

  const fs::path source = home / "QUELLE.FOR";
  const fs::path copy = home / "KOPIE.FOR";
};

TEST_F(FormEditor, SavesWhatItLoadedByteForByte) {
  Run({ExpectTitle("[QUELLE.FOR]"), PickMenuItem(kSaveAs), Type(Typed(copy) + '\n'),
       ExpectTitle("[KOPIE.FOR]"), PickMenuItem(kEnd), Leave()});
  EXPECT_EQ(HostBytes(copy), kText);
  EXPECT_EQ(gEditorFileName, "C:\\KOPIE.FOR");
}

TEST_F(FormEditor, SavesUnderTheNameTypedBesideALookAlike) {
  const std::string users = "Notiz des Nutzers";
  PutHostBytes(home / "notiz.for", users);
  // The two names differ only in case. The "x" shows that a plain save after "save as" also goes
  // to the typed name, not to the file that looks like it.
  Run({PickMenuItem(kSaveAs), Type(Typed(home / "Notiz.FOR") + '\n'), ExpectTitle("[Notiz.FOR]"),
       Type("x"), PickMenuItem(kSave), PickMenuItem(kEnd), Leave()});
  EXPECT_EQ(HostBytes(home / "notiz.for"), users);
  EXPECT_EQ(HostBytes(home / "Notiz.FOR"), "x" + kText);
}

TEST_F(FormEditor, SavesTheTextAsTyped) {
  Run({Type("Neu: "), PickMenuItem(kSave), PickMenuItem(kEnd), Leave()});
  EXPECT_EQ(HostBytes(source), "Neu: " + kText);
}

// Whatever the line ends of a file, an unchanged text is no change, and saving keeps them. A line
// broken anew takes the line end of the first line, and the old line end stays behind the text it
// followed.
TEST_F(FormEditor, KeepsTheLineEndsOfTheFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"eins\nzwei\n\ndrei\n", "\n"},
      {"eins\rzwei\r\rdrei", "\r"},
      {"eins\r\nzwei\nzwei\r\n\rdrei\n\r", "\r\n"},
  };
  for (const auto& [text, newLine] : cases) {
    PutHostBytes(source, text);
    Run({PickMenuItem(kEnd), Leave()});
    Run({PickMenuItem(kSave), PickMenuItem(kEnd), Leave()});
    EXPECT_EQ(HostBytes(source), text);
    // In the last case the first line end is "\r\n", so both typed breaks become that. The text
    // ends up as "a\r\neins\r\nzwei\nzwei\r\n\r\r\nvier\n\r": the break lands before "vier", and
    // the mixed line ends elsewhere stay.
    Run({Type("a\n"), PickMenuItem(kReplace), Fill(100, "drei"), Fill(108, "vier"), Click("Suchen"),
         Click("Ersetzen"), Click("Abbruch"), Type("\n"), PickMenuItem(kSave), PickMenuItem(kEnd),
         Leave()});
    EXPECT_EQ(HostBytes(source), "a" + newLine + ReplaceAll(text, "drei", newLine + "vier"));
  }
}

TEST_F(FormEditor, KeepsChangesMarkedUntilTheyAreSaved) {
  const std::vector<std::vector<Step>> cases = {
      // a cancelled save
      {PickMenuItem(kSaveAs), Press(Key::kEscape)},
      // a failed one
      {[] { FailNthWrite(1); }, PickMenuItem(kSave), Answer("nicht speichern", "Abbruch")},
      // a declined "Neu"
      {PickMenuItem(kNew), Discard("Nein")},
      // loading over it asks first
      {PickMenuItem(kLoad), Discard("Nein")},
  };
  for (const auto& steps : cases) {
    // The "x" makes the text changed before the case runs. Afterwards leaving must ask about
    // saving, "Abbruch" must keep the editor open, and closing the window must ask again. The
    // final "Nein" drops everything, so the source keeps its bytes.
    std::vector<Step> all = {Type("x")};
    all.insert(all.end(), steps.begin(), steps.end());
    all.insert(all.end(),
               {PickMenuItem(kEnd), LeaveUnsaved("Abbruch"), Press(Key::kBackspace), Type("y"),
                [] { InjectEvent({.code = EventCode::kClose, .window = WindowId::kEditor}); },
                LeaveUnsaved("Nein")});
    Run(all);
    FailNthWrite(0);
    EXPECT_EQ(HostBytes(source), kText);
  }
}

TEST_F(FormEditor, LoadsAfterTheUserAgreesToDropTheText) {
  PutHostBytes(copy, "Kopie");
  Run({Type("x"), PickMenuItem(kLoad), Discard("Ja"), Type(Typed(copy) + '\n'),
       ExpectTitle("[KOPIE.FOR]"), PickMenuItem(kNew), Discard("Ja"), ExpectTitle("[]"),
       PickMenuItem(kEnd), Leave()});
  EXPECT_EQ(gEditorFileName, "");
}

TEST_F(FormEditor, SavesATextCutOnLoadingOnlyUnderANewName) {
  const std::string longText(33000, 'a');
  PutHostBytes(source, longText);
  // Of 33000 characters 32000 are kept. A plain save then asks for a name instead of writing,
  // since it would otherwise cut the source file too.
  Run({Answer("zu groß"_ansi, "Abbruch"), PickMenuItem(kSave), ExpectTitle("Text speichern"),
       Type(Typed(copy) + '\n'), PickMenuItem(kEnd), Leave()});
  EXPECT_EQ(HostBytes(source), longText);
  EXPECT_EQ(HostBytes(copy), std::string(32000, 'a'));
}

TEST_F(FormEditor, ReplacesTheHitOfTheLastSearch) {
  TakeBeepCount();
  // The search for "zeile" hits "Zeile", as case is not regarded. The first "Ersetzen" replaces
  // that hit; the second finds none left and accounts for the single beep.
  Run({PickMenuItem(kReplace), Fill(100, "zeile"), Fill(108, "Reihe"), Click("Suchen"),
       Click("Ersetzen"), Click("Ersetzen"), Click("Abbruch"), PickMenuItem(kSave),
       PickMenuItem(kEnd), Leave()});
  EXPECT_EQ(HostBytes(source), ReplaceAll(kText, "Zeile", "Reihe"));
  EXPECT_EQ(TakeBeepCount(), 1);
}

TEST(EditorSearch, FindsFromTheCaretInEitherDirection) {
  const std::string text = "Abc abc ABC";
  struct Case {
    SearchRequest request;
    size_t hit;
  };
  // Hits count from 1, with 0 for none, while the caret counts from 0: "abc" at offset 4 is hit 5.
  // The first flag asks for matching case, the second searches backwards. Backwards from caret 0
  // starts at the end and gives 9, but from caret 2 there is nothing before it and the search does
  // not wrap.
  const Case cases[] = {
      {{"abc", 0, false, false}, 1}, {{"abc", 1, false, false}, 5}, {{"abc", 4, true, false}, 5},
      {{"abc", 5, true, false}, 0},  {{"abc", 0, false, true}, 9},  {{"abc", 2, false, true}, 0},
      {{"abc", 10, false, true}, 5}, {{"abc", 8, false, true}, 1},  {{"", 0, false, false}, 0},
      {{"xyz", 0, false, false}, 0},
  };
  for (const auto& [request, hit] : cases) {
    EXPECT_EQ(FindInText(text, request), hit) << request.wanted << ' ' << request.caret;
  }
}

}  // namespace
}  // namespace kob
