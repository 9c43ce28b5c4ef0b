// The window that shows one record of a file at a time: bank connections, bank orders, assets. It
// moves through the file, searches, copies, clears and deletes; a RecordWindow says what differs.
//
// A stored record is stored again whenever the user moves on from it; a new one, and one that the
// user cleared, only on command. Leaving stores nothing.
#pragma once

#include <functional>
#include <string_view>

#include "books/records/booking_record.h"
#include "frame/ui/button_rows.h"
#include "frame/ui/mask.h"
#include "frame/ui/menus.h"

namespace kob {

// Where editing goes on after a command.
enum class Resume { kFirstField, kSameField };

struct RecordWindow {
  WindowId id = WindowId::kModule;
  std::string_view title;
  int columns;
  const Menu& menu = gRecordMenu;  // begins and ends like gRecordMenu
  ButtonRow buttons = ButtonRow::kRecordButtons;
  const char* acceptCaption = "Ü&bernehmen"_ansi;
  std::string_view helpTopic;
  Mask mask;

  // The open file, and what is done with its record buffer. Failures are told to the user.
  RecordFile file;
  const bool& isNew;  // the buffer holds a record that was never saved
  std::function<bool(int32_t n)> read;
  std::function<void()> blank;
  std::function<bool(int32_t n)> write;       // as it is
  std::function<SaveResult(int32_t n)> save;  // checked, and with its key
  std::function<void()> prepareCopy = [] {};  // before it is saved a second time, as a new record

  // These answer the record to show next. With kNoRecord the window stays where it is, and after
  // `accept` also keeps what was typed.
  std::function<int32_t(int32_t n)> accept;
  std::function<int32_t()> search;
  std::function<int32_t(int32_t nearest)> atThumb = std::identity();

  // Sets the window's own controls from the buffer, before editing starts and after every command.
  std::function<void()> showControls = [] {};
  // Serves the window's own controls and menu items.
  std::function<Resume(int id, int32_t n)> command = [](int, int32_t) {
    return Resume::kSameField;
  };
};

// Opens the window with the common buttons; the caller adds its own controls.
Window OpenRecordWindow(const RecordWindow& window);

// The background, with the frame around the upper row of buttons.
void PaintRecordWindow();

// Starts on a new record behind the last, and returns when the user leaves.
void RunRecordWindow(RecordWindow& window);

}  // namespace kob
