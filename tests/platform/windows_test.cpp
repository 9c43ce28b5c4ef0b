/*
 * Drives dialogs, alerts, input fields, the file chooser and the help window with keys and clicks,
 * and checks where each key ends up. The windows run inside Play while its steps supply the input,
 * so results are collected in variables outside and compared once Play returns. Dialogs report the
 * user's actions as control ids, and the order of these ids is what several tests compare.
 */
#include "frame/base/directories.h"
#include "frame/ui/choosers.h"
#include "frame/ui/dialog.h"
#include "frame/ui/help.h"
#include "frame/ui/input_field.h"
#include "platform/alert.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Windows = BooksTest;

enum : ControlId { kName = 100, kFirst, kSecond, kList, kOk, kHelp, kCancel };

// The order matters to the keyboard: a tab leads from the radio buttons to the list.
constexpr Control kControls[] = {
    Edit(kName, {0, 0, 100, 20}),
    Radio(kFirst, "&eins", {0, 20, 100, 20}),
    Radio(kSecond, "&zwei", {0, 40, 100, 20}),
    ListBox(kList, {0, 60, 100, 60}),
    DefaultButton(kOk, "&OK", {0, 120, 100, 20}),
    HelpButton(kHelp, "&Hilfe", {0, 140, 100, 20}),
    CancelButton(kCancel, "&Abbruch", {0, 160, 100, 20}),
};

Window OpenTestDialog() { return OpenDialog({"Test", {0, 0, 200, 220}, 16}, kControls); }

TEST_F(Windows, KeysTypedAheadReachEachWindowInTurn) {
  std::vector<std::string> results;
  Play(
      [&] {
        // All the keys are typed before the first dialog opens, and each window may take only its
        // own. "Größe" and Enter close the first dialog and "n" answers its alert with button 2;
        // "zwei" and Enter close the second, and the last Enter takes the alert's first button.
        for (int round = 0; round < 2; ++round) {
          const Window dialog = OpenTestDialog();
          RunDialog("", kOk);
          results.push_back(ControlText(kName));
          results.push_back(std::to_string(Alert(AlertIcon::kQuestion, "?", 1, "&Ja|&Nein")));
        }
      },
      {Type("Größe\nnzwei\n\n"_ansi)});
  EXPECT_THAT(results, ElementsAre("Größe"_ansi, "2", "zwei", "1"));
}

TEST_F(Windows, ADialogWorksByKeyboardAndReportsOnlyWhatTheUserDid) {
  std::vector<ControlId> events;
  Play(
      [&] {
        const Window dialog = OpenTestDialog();
        // Values set by the program must raise no event; the first one expected is the user's
        // Alt+Z.
        SetControlText(kName, "x");
        SetChecked(kFirst);
        SetEntries(kList, {{"a", "b"}});
        SelectEntry(kList, 0);
        // The handler keeps the dialog open even on OK, so Escape is what ends it, with false and
        // without an event for the cancel button.
        EXPECT_FALSE(RunDialog("", [&](ControlId id) {
          events.push_back(id);
          return Then::kStay;
        }));
        EXPECT_FALSE(IsChecked(kFirst));
        EXPECT_EQ(SelectedEntry(kList), 1);
      },
      {Alt('z'), Type("\t"), Press(Key::kDown), Type("\n"), Press(Key::kEscape)});
  EXPECT_THAT(events, ElementsAre(kSecond, kList, kOk));
}

TEST_F(Windows, AnAccessLetterActsOnlyWhenNoOtherControlHasIt) {
  enum : ControlId { kSave = 100, kBook, kOne, kSingle, kBlank };
  constexpr Control kButtons[] = {
      Button(kSave, "Ü&bernehmen"_ansi, {0, 0, 100, 20}),
      Button(kBook, "AfA-&Buchen", {0, 20, 100, 20}),
      Radio(kOne, "&eins", {0, 40, 100, 20}),
      CheckBox(kSingle, "&einzeln", {0, 60, 100, 20}),
      Button(kBlank, "&Säubern"_ansi, {0, 80, 100, 20}),
  };
  std::vector<ControlId> events;
  Play(
      [&] {
        const Window dialog = OpenDialog({"Test", {0, 0, 200, 140}, 16}, kButtons);
        RunDialog("", [&](ControlId id) {
          events.push_back(id);
          return id == kBlank ? Then::kClose : Then::kStay;
        });
        // The first Alt+E only moves the focus to this radio button. The second moves it on to the
        // check box, where the blank then sets the mark.
        EXPECT_FALSE(IsChecked(kOne));
        EXPECT_TRUE(IsChecked(kSingle));
      },
      // The focus starts on the first button; each shared letter moves it on, and only a key
      // presses.
      {Alt('b'), Alt('b'), Type(" "), Alt('b'), Type("\n"), Alt('e'), Alt('e'), Type(" "),
       Alt('s')});
  // From the first button Alt+B goes to the second and back, so the blank presses kSave; one more
  // Alt+B and Enter press kBook. Alt+S belongs to a single button and presses it at once.
  EXPECT_THAT(events, ElementsAre(kSave, kBook, kSingle, kBlank));
}

// Beside a mask no button holds the focus, not even from a shared letter: its field keeps Enter
// and the blanks.
TEST_F(Windows, AWindowsButtonsTakeNoKeysFromItsField) {
  enum : ControlId { kSave = 104, kBook = 141 };
  constexpr Control kButtons[] = {
      Button(kSave, "Ü&bernehmen"_ansi, {0, 0, 100, 20}),
      Button(kBook, "AfA &Buchen", {0, 20, 100, 20}),
  };
  std::vector<std::string> typed;
  Play(
      [&] {
        const Window window = OpenWindow({WindowId::kModule, "Test", {0, 0, 300, 200}});
        AddControls(kButtons);
        // Even a focus given on purpose must not keep the blank and Enter from the input field.
        FocusControl(kSave);
        for (int field = 0; field < 2; ++field) {
          std::string text;
          const InputExit exit = InputField({100, 100}, 10, text);
          // The exit code 13 is Enter's, so both fields ended by that key and not by a button.
          typed.push_back(text + '|' + std::to_string(static_cast<int>(exit.code)));
        }
      },
      {Type(" x\n"), Alt('b'), Type(" y\n")});
  EXPECT_THAT(typed, ElementsAre(" x|13", " y|13"));
  // The beep answers Alt+B, which two buttons share and which presses neither.
  EXPECT_EQ(TakeBeepCount(), 1);
}

TEST_F(Windows, TheFileChooserAnswersOemTextOrNothing) {
  PutHostBytes(home / u8"Formulare/Grüße.FOR", "x");
  Play([] { EXPECT_EQ(ChooseFormFile(""), AnsiToOemText("C:\\Formulare\\Grüße.FOR"_ansi)); },
       {ExpectTitle("Formular ausw"), Type(Typed(home) + "/Formulare/Grüße.FOR\n"_ansi)});
  // The choice also moves the working directory of the process to the form's folder.
  EXPECT_EQ(std::filesystem::current_path(), home / "Formulare");
  // Escape gives an empty answer, not the name that was proposed.
  Play([] { EXPECT_EQ(ChooseFormFile("C:\\Formulare\\Alt.FOR"), ""); }, {Press(Key::kEscape)});
}

// The OEM text of "Œ" is "_", and the answer must not lead to the user's file of that name.
TEST_F(Windows, TheFileChoosersAnswerLeadsToTheFileChosen) {
  PutHostBytes(home / "Formulare/_uvre.FOR", "fremd");
  PutHostBytes(home / u8"Formulare/Œuvre.FOR", "Auswahl");
  std::string chosen;
  Play([&] { chosen = ChooseFormFile(""); }, {Type(Typed(home) + "/Formulare/Œuvre.FOR\n"_ansi)});
  EXPECT_EQ(chosen, "C:\\Formulare\\_uvre.FOR");
  // As plain text the answer names the other file, which holds "fremd". Reading "Auswahl" shows
  // that the choice itself is remembered, and the next line that it outlasts the conversion to a
  // readable path.
  EXPECT_EQ(ReadWholeFile(chosen), "Auswahl");
  EXPECT_EQ(ReadWholeFile(ReadablePath(chosen)), "Auswahl");
}

TEST_F(Windows, HelpShowsTheTopicOfAKeywordOrSaysThatItCannot) {
  // A line with "@" begins a topic, and the text up to the next one belongs to it; the "#" of a
  // heading is not shown.
  PutHostBytes(programDir / "KOB_EA.HLP", AnsiToUtf8("@Inhalt\nAlles\n@Währung\n# Geld\n"_ansi));
  HelpTopic("Währung"_ansi);
  EXPECT_EQ(HelpText(), "Geld");
  HelpOnHelp();
  EXPECT_THAT(HelpText(), HasSubstr("Die Hilfe benutzen"));
  // A file without a single topic is reported differently from a missing one. The new contents
  // count at the next call, so no earlier reading may be kept.
  PutHostBytes(programDir / "KOB_EA.HLP", "kein Thema");
  Play(HelpContents, {ExpectText("Zu wenig Systemressourcen"), Click("Weiter")});
  std::filesystem::remove(programDir / "KOB_EA.HLP");
  Play(HelpContents,
       {[] {
          EXPECT_THAT(TopWindowText(), testing::Not(HasSubstr("Systemressourcen")));
          EXPECT_THAT(TopWindowText(),
                      HasSubstr("Die Hilfedatei fehlt:\n " + JoinPath(gDataRootDir, "KOB_EA.HLP")));
        },
        Click("Weiter")});
}

}  // namespace
}  // namespace kob
