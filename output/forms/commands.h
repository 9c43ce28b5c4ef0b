// What the drawing and font commands of a form mean. Each comes in upper case and without its
// braces; positions are in millimetres.
//
//   LINIE:x1|y1|x2|y2|style|width     BOX:x1|y1|x2|y2|style|width     KREIS:x|y|rx|ry|style|width
//   GRAFIK:file,x|y|w|h               SCHRIFT.FETT, SCHRIFT.HEIGHT:4, and so on
#pragma once

#include <optional>
#include <string_view>

#include "platform/printing.h"

namespace kob {

// Both throw for a position far beyond any paper.

// Nothing for another command, or with too few numbers.
std::optional<ShapeMark> ShapeCommand(std::string_view command, Colour colour);
// From what follows "GRAFIK:". Nothing with too few numbers, or without a sound bitmap file.
std::optional<PictureMark> ShowBitmapFile(std::string_view arguments);

// What the font commands have set so far.
class FontState {
 public:
  // `words` is what follows "SCHRIFT.".
  void Apply(std::string_view words);

  const PrintFont& font() const { return font_; }
  Colour colour() const { return colour_; }
  // The face that could not be made, while the printer's own font stands in for an earlier one.
  std::optional<std::string> FailedFace() const;

 private:
  bool ApplySize(std::string_view words);  // answers whether a new font is due

  PrintFont wanted_, font_;
  Size lastRequest_ = PrintFont{}.cell;
  Colour colour_ = kBlack;
  double sizeFactor_ = 1;
  bool hadOwnFont_ = false, failed_ = false;
};

}  // namespace kob
