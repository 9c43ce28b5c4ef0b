/*
 * Runs a program while an idle hook plays the user, one step each time the program waits for
 * input. The functions that return a Step only pack their arguments into a closure; input is
 * injected and windows are checked when the hook calls it. A step that fails throws through the
 * running program back to PlaySteps, which turns it into a test failure.
 */
#include "tests/support/script.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace kob {
namespace {

// No std::exception, so that nothing in the program catches it.
struct ScriptStopped {
  std::string report;
};

// Reads the window before the throw unwinds the program, so the report shows what the step met.
void Require(bool holds, const std::string& complaint) {
  if (holds) return;
  throw ScriptStopped{complaint + "\nThe open window is \"" + TopWindowTitle() + "\":\n" +
                      TopWindowText()};
}

// A null `rest` makes the script strict: running dry and returning early both fail.
void PlaySteps(const std::function<void()>& program, const std::vector<Step>& steps,
               const Step* rest) {
  size_t taken = 0;
  SetIdleHook([&] {
    if (rest && taken >= steps.size()) return (*rest)();
    Require(taken < steps.size(), "The script has run dry.");
    // Counts before the call, so a failure in the very first step is reported as "Step 1".
    steps[taken++]();
  });
  try {
    program();
    EXPECT_TRUE(rest || taken == steps.size())
        << "The program returned before the script had ended.";
  } catch (const ProgramKilled&) {
    // Like the process, it ends there.
  } catch (const ScriptStopped& stopped) {
    ADD_FAILURE() << "Step " << taken << ": " << AnsiToUtf8(stopped.report);
  } catch (const std::exception& error) {
    ADD_FAILURE() << "Step " << taken << ": the program threw " << error.what();
  }
  // The hook refers to locals of this function, so it must be gone before they are. Input that a
  // stopped or killed program left unread must not reach the next one.
  SetIdleHook(nullptr);
  ForgetPendingInput();
}

}  // namespace

void Play(const std::function<void()>& program, const std::vector<Step>& steps) {
  PlaySteps(program, steps, nullptr);
}

void PlayOn(const std::function<void()>& program, const std::vector<Step>& steps,
            const Step& rest) {
  PlaySteps(program, steps, &rest);
}

Step Type(std::string text) {
  return [=] { InjectText(text); };
}
Step Press(Key key) {
  return [=] { InjectKey(key); };
}
Step Alt(char letter) {
  return [=] { InjectAccessLetter(letter); };
}
Step Send(EventBlock event) {
  return [=] { InjectEvent(event); };
}

Step Click(std::string caption) {
  return [=] { Require(ClickButton(caption), "No button \"" + caption + "\" to click."); };
}

Step Click(ControlId id) {
  return [=] { Require(ClickControl(id), "No button " + std::to_string(id) + " to click."); };
}

Step Choose(ControlId list, int index) {
  return [=] {
    Require(ChooseEntry(list, index), "No entry " + std::to_string(index) + " to choose.");
  };
}

Step Fill(ControlId edit, std::string text) {
  // The focus moves first, as InjectText names no control. "12" is injected as "\b12".
  return [=] {
    FocusControl(edit);
    InjectText('\b' + text);
  };
}

Step PickMenuItem(int index) {
  return [=] {
    Require(ChooseMenuItem(index), "No menu item " + std::to_string(index) + " to pick.");
  };
}

Step Mouse(EventCode code, Point at, MouseButtons buttons) {
  return Send({.code = code, .mouse = at, .buttons = buttons});
}

Step ExpectTitle(std::string part) {
  return [=] {
    Require(TopWindowTitle().find(part) != part.npos, "No \"" + part + "\" in the title.");
  };
}

Step ExpectText(std::string part) {
  return
      [=] { Require(TopWindowText().find(part) != part.npos, "No \"" + part + "\" to be seen."); };
}

// Both halves are one step, taken in one wait; if the text is missing, the button isn't clicked.
Step Answer(std::string textPart, std::string button) {
  return [=] {
    ExpectText(textPart)();
    Click(button)();
  };
}

}  // namespace kob
