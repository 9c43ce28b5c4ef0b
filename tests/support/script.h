// Plays the user against the real windows: whenever the program waits for input, the script takes
// its next step. A script that runs dry, or a step that cannot be taken, fails the test and names
// the open window; it never hangs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/testing.h"

namespace kob {

using Step = std::function<void()>;

// Runs `program` until it returns, which must be when the steps are used up, or until a kill
// (KillAtNthWrite) ends it.
void Play(const std::function<void()>& program, const std::vector<Step>& steps);
// For a program that may end early, as after a failure: once the steps are used up, `rest` takes
// every further one.
void PlayOn(const std::function<void()>& program, const std::vector<Step>& steps, const Step& rest);

Step Type(std::string text);  // "\n" is Enter, "\t" Tab, "\b" Backspace
Step Press(Key key);
Step Alt(char letter);
Step Click(std::string caption);  // without "&"
Step Click(ControlId id);
Step Choose(ControlId list, int index);
Step Fill(ControlId edit, std::string text);  // types over what it holds
Step PickMenuItem(int index);
Step Mouse(EventCode code, Point at, MouseButtons buttons = MouseButtons::kLeft);
Step Send(EventBlock event);

// These look for a part of the title, or of the window's text.
Step ExpectTitle(std::string part);
Step ExpectText(std::string part);
Step Answer(std::string textPart, std::string button);  // an alert

}  // namespace kob
