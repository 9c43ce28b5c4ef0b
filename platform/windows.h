// Windows and dialogs. They form a stack: only the one opened last takes input, and it is the
// current window for drawing and controls unless UseWindow says otherwise.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/controls.h"

namespace kob {

// Dialogs are numbered by the layer, from kFirstDialog.
enum class WindowId {
  kNone = 0,
  kMain = 1,
  kModule = 2,
  kList = 3,
  kOrder = 4,
  kProgress = 8,
  kEditor = 9,
  kFirstDialog = 32,
};

// Connects to the desktop for as long as it lives.
class WindowLayer {
 public:
  explicit WindowLayer(const char* programName);
  WindowLayer(const WindowLayer&) = delete;
  ~WindowLayer();
};

// Keeps a window open for as long as it lives.
class [[nodiscard]] Window {
 public:
  explicit Window(WindowId id) : id_(id) {}
  Window(Window&& other) noexcept;
  ~Window() { Close(); }

  WindowId id() const { return id_; }
  void Close();

 private:
  WindowId id_;
};

enum class WindowShape { kFixed, kSizable, kMaximised, kBackdrop };
enum class ScrollBars { kNone, kVertical, kBoth };

// `rect` is the window on the screen with its frame; a menu and scroll bars come on top of it.
struct WindowPlan {
  WindowId id;
  std::string_view title;
  Rect rect = {};
  WindowShape shape = WindowShape::kFixed;
  ScrollBars scrollBars = ScrollBars::kNone;
  std::span<const std::string> menu = {};
};

struct DialogPlan {
  std::string_view title;
  Rect rect;
  int fontHeight;  // as in Font
};

Window OpenWindow(const WindowPlan& plan);
Window OpenDialog(const DialogPlan& plan, std::span<const Control> controls);
bool IsWindowOpen(WindowId id);

// Makes an open window the current one for as long as it lives.
class [[nodiscard]] UseWindow {
 public:
  explicit UseWindow(WindowId id);
  UseWindow(const UseWindow&) = delete;
  ~UseWindow();

 private:
  WindowId previous_;
};

Size ScreenSize();
Rect CentredOnScreen(Size size);
Size ClientSize();
void SetWindowTitle(std::string_view title);

inline constexpr int kScrollRange = 1000;
void SetVerticalScroll(int position);
void SetHorizontalScroll(int position);

// A menu is an array of texts: a title, its items, an empty text, the next title, and so on. "-" is
// a separator, and an item's index in the array is the id of its event.
void EnableMenuItem(int index, bool enabled);
void CheckMenuItem(int index, bool checked);

// Answers the index of the entry chosen, or kNoSelection. "-" before a text greys it.
int ShowPopupMenu(Point at, std::span<const char* const> entries);

enum class Pointer { kArrow, kSizing };
void SetPointer(Pointer pointer);

class [[nodiscard]] Hourglass {
 public:
  Hourglass();
  Hourglass(const Hourglass&) = delete;
  ~Hourglass();
};

void Beep();

}  // namespace kob
