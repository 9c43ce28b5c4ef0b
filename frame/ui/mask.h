// An input mask is a table of fields on the character grid; this is the one loop that edits them
// all.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/base/strings.h"
#include "frame/ui/input_field.h"
#include "platform/windows.h"

namespace kob {

struct MaskField {
  int column, row, length;
  std::function<std::string()> shown;
  std::function<void(const std::string&)> take;  // whenever the user leaves the field
  std::function<std::string()> start = {};       // what editing starts from, if not `shown`
  // Answers true for a text that the field cannot take, once the user has been told why. The field
  // then keeps its value, and the cursor while the user moves within the mask.
  std::function<bool(const std::string&)> refuses = {};
  // Checked first, against any text but the one that editing started from: a value that passes
  // unchanged is never refused, even one from a file of before the checks.
  FieldKind kind = FieldKind::kText;
};

inline MaskField OfKind(FieldKind kind, MaskField field) {
  field.kind = kind;
  return field;
}

// For the field of a number that a record stores and a counter follows: refuses, once the user
// has been told, a number that no record can carry, unless it is the one the field already holds.
// A record's own number may also be set below 1, which leaves it to the counter; a counter's not.
enum class NumberKind { kCounter, kRecord };
bool RefusesRecordNumber(NumberKind kind, double typed, double held);

// A field that stands for a string or a record's text field, which must outlive it.
template <class Stored>
MaskField TextField(int column, int row, int length, Stored& stored) {
  return {column,
          row,
          length,
          [&stored, length] { return StripTrailingBlanks(stored).substr(0, length); },
          [&stored](const std::string& text) { stored = text; },
          [&stored] { return StripTrailingBlanks(stored); }};
}

struct Mask {
  std::vector<MaskField> fields;
  std::function<void()> paintBackground;  // all but the fields; runs again after each of them
  bool sunken = true;                     // whether the fields get frames
  int current = 0;
};

void PaintMask(const Mask& mask);

// Edits the fields from the current one on, round and round, until a command, the scroll bar's
// thumb or Esc. The current field stays current, and so does a field that refused its text: none
// of these leaves it then, so nothing goes ahead with the value that the field kept.
InputExit EditMask(Mask& mask);

// The window of the masks that edit one thing: a client, a group of settings.
Window OpenEntryWindow(std::string_view title);
void PaintEntryWindow();

// Serves its buttons; `clear` runs once the user has confirmed "Säubern". True for "Übernehmen".
bool RunEntryWindow(Mask& mask, std::string_view helpTopic, const std::function<void()>& clear);

}  // namespace kob
