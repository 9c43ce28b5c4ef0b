/*
 * Turns the drawing and font commands of a form into marks measured in pixels and into the current
 * font. ShapeCommand and ShowBitmapFile stand alone: they read their numbers with ReadArguments,
 * convert millimetres with PointAt and return nothing when numbers are missing. Font commands
 * build on one another in a FontState, so their order matters: Apply changes the wanted font,
 * ApplySize tells whether a new font is due, and only then is it tried and handed out.
 */
#include "output/forms/commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "platform/error.h"
#include "platform/folders.h"

namespace kob {
namespace {

// Truncates to 0, so a missing style becomes solid and a missing width becomes 1 without a test of
// their own.
constexpr double kMissingArgument = -0.11112;
constexpr size_t kMostArguments = 10;
constexpr size_t kLongestFace = 32;
// Angles are in tenths of a degree.
constexpr int kFullTurn = 3600;
constexpr int kLight = 300, kRegular = 400, kBold = 700;

using Arguments = std::array<double, kMostArguments>;

// Any one character separates two numbers.
Arguments ReadArguments(std::string_view text) {
  Arguments numbers;
  numbers.fill(kMissingArgument);
  // Stops at the first thing that is not a number, so given numbers have no gaps between them.
  // "10|20|5" yields 10, then goes on with "20|5".
  for (size_t i = 0; i < numbers.size() && BeginsWithNumber(text); ++i) {
    numbers[i] = NumberValue(text);
    text = From(text, NumberLength(text) + 1);
  }
  return numbers;
}

bool IsGiven(double argument) { return argument != kMissingArgument; }

double MmToPixels(double mm) { return kUnitsPerInch * mm / 25.4; }

int Checked(double units) {
  // Written as a negated comparison so that NaN is refused as well; the check has to come before
  // the conversion to int.
  if (!(std::abs(units) <= kGreatestUnits)) throw RunTimeError(ErrorNumber::kOutOfRange);
  return Truncate(units);
}

Point PointAt(double x, double y) { return {Checked(MmToPixels(x)), Checked(MmToPixels(y))}; }

// Removes `word` from the start of the text, if it is there.
bool Take(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// Removes the keyword with its colon, so that the command then begins with its numbers. Another
// command is left as it was.
std::optional<Shape> TakeShape(std::string_view& command) {
  if (Take(command, "LINIE:")) return Shape::kLine;
  if (Take(command, "BOX:")) return Shape::kBox;
  if (Take(command, "KREIS:")) return Shape::kEllipse;
  return std::nullopt;
}

PenStyle StyleOf(double argument) {
  const int code = Truncate(argument);
  // Zero, negative and unknown codes draw a solid line.
  return code > 0 && code <= static_cast<int>(PenStyle::kNone) ? static_cast<PenStyle>(code)
                                                               : PenStyle::kSolid;
}

// Red is the lowest byte.
Colour ColourOf(int32_t rgb) {
  // The value 255 gives {255, 0, 0}, pure red; the casts drop the higher bits.
  return {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb >> 16)};
}

struct NamedSize {
  std::string_view word;
  double width, height;  // as multiples of the printer's own font
};
constexpr NamedSize kNamedSizes[] = {
    {"SCHMAL", 0.67, 1}, {"BREIT", 2, 1.13}, {"BIG", 3, 3}, {"DOPPELT", 2, 2}};

}  // namespace

std::optional<ShapeMark> ShapeCommand(std::string_view command, Colour colour) {
  const std::optional<Shape> shape = TakeShape(command);
  if (!shape) return std::nullopt;
  Arguments a = ReadArguments(command);
  // One radius makes a circle: "KREIS:50|50|20" uses 20 for both. If the third number is missing
  // too, the fourth stays missing.
  if (shape == Shape::kEllipse && !IsGiven(a[3])) a[3] = a[2];
  // Testing the fourth number is enough, since the first three must then be there.
  if (!IsGiven(a[3])) return std::nullopt;
  Point from = PointAt(a[0], a[1]), to = PointAt(a[2], a[3]);
  if (shape == Shape::kEllipse) {
    // For an ellipse the second point holds the radii. Both are copied because `from` is
    // overwritten before `to` is worked out: centre 100 and radius 30 span 70 to 130.
    const Point centre = from, radii = to;
    from = {centre.x - radii.x, centre.y - radii.y};
    to = {centre.x + radii.x, centre.y + radii.y};
  }
  return ShapeMark{*shape, from, to, StyleOf(a[4]), std::max(Checked(a[5]), 1), colour};
}

std::optional<PictureMark> ShowBitmapFile(std::string_view arguments) {
  // Without a comma everything is the file name, no numbers are read, and the answer is nothing.
  const size_t comma = std::min(arguments.find(','), arguments.size());
  const std::string name = Trim(arguments.substr(0, comma));
  const Arguments a = ReadArguments(From(arguments, comma + 1));
  const std::string path = FileExists(name) ? name : JoinPath(gProgramDir, name);
  if (!IsGiven(a[3]) || !FileExists(path)) return std::nullopt;
  const Point corner = PointAt(a[0], a[1]), extent = PointAt(a[2], a[3]);
  const Bitmap bitmap = LoadBitmapFile(path);
  if (!bitmap || extent.x <= 0 || extent.y <= 0) return std::nullopt;
  return PictureMark{{corner.x, corner.y, extent.x, extent.y}, bitmap};
}

void FontState::Apply(std::string_view words) {
  if (words == "NORMAL") {
    // NORMAL resets everything but the last requested size, which a later XYFAKT still multiplies.
    const Size lastRequest = lastRequest_;
    *this = {};
    lastRequest_ = lastRequest;
    return;
  }
  const auto has = [&](std::string_view word) { return words.find(word) != words.npos; };
  // The style comes from this command alone: FETT after KURSIV is bold but no longer italic.
  wanted_.underline = has("UNTER");
  wanted_.italic = has("KURSIV");
  wanted_.weight = has("FETT") ? kBold : has("LIGHT") ? kLight : kRegular;
  wanted_.fixedPitch = !words.starts_with("XYFAKT:") && !words.starts_with("HEIGHT:");
  // The font in use stays, while wanted_ keeps the style set above for the next font.
  if (!ApplySize(words)) return;
  lastRequest_ = wanted_.cell;
  failed_ = !CanMakeFont(wanted_);
  hadOwnFont_ |= !failed_;
  // The printer's own font steps in, but wanted_ keeps the failed face, which FailedFace reports.
  font_ = failed_ ? PrintFont{} : wanted_;
}

bool FontState::ApplySize(std::string_view words) {
  const Size base = PrintFont{}.cell;
  for (const auto& [word, width, height] : kNamedSizes) {
    if (!words.starts_with(word)) continue;
    // Multiples of the basic size, not of the current one, so repeating the word does not enlarge
    // it further.
    wanted_.cell = {Truncate(base.width * width), Truncate(base.height * height)};
  }
  if (Take(words, "TYPE:")) {
    if (IsBlank(words)) return false;
    wanted_.face = Trim(words).substr(0, kLongestFace);
  } else if (Take(words, "XYFAKT:")) {
    sizeFactor_ = NumberValue(words) > 0 ? NumberValue(words) : 1;
    // Only the whole part widens the cell, and at least 1: a factor of 2.5 doubles the width.
    // HEIGHT uses the unrounded factor.
    wanted_.cell = {Truncate(lastRequest_.width * std::max(std::trunc(sizeFactor_), 1.0)),
                    lastRequest_.height};
  } else if (Take(words, "HEIGHT:")) {
    const double pixels = MmToPixels(NumberValue(words));
    if (pixels <= 0) return false;
    wanted_.cell = {Truncate(pixels * sizeFactor_), Truncate(pixels * 1.5)};
  } else if (Take(words, "COLOR:")) {
    colour_ = ColourOf(WholeValue(words));
    // A colour needs no new font.
    return false;
  } else if (Take(words, "WINKEL:")) {
    wanted_.escapement = WholeValue(words) % kFullTurn;
  }
  return true;
}

std::optional<std::string> FontState::FailedFace() const {
  return failed_ && hadOwnFont_ ? std::optional(wanted_.face) : std::nullopt;
}

}  // namespace kob
