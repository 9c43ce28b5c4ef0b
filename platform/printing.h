// Printing, to a printer or a PDF file. A page is plain data, so it can be laid out without either.
// Its origin is the top left corner of the printable area.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/drawing.h"

namespace kob {

inline constexpr int kUnitsPerInch = 300;
inline constexpr int kGreatestUnits = 32767;  // of any position or size

// As it stands it is the printer's own font, of 10 characters and 6 lines an inch.
struct PrintFont {
  std::string face = "Courier New";
  Size cell = {kUnitsPerInch / 10, kUnitsPerInch / 6};  // an average character; width 0 is natural
  int weight = 400;
  bool italic = false, underline = false;
  bool fixedPitch = true;  // what stands in for a face that is not installed
  int escapement = 0;      // in tenths of a degree, anticlockwise
};

bool CanMakeFont(const PrintFont& font);
int PrintedWidth(std::string_view text, const PrintFont& font);

struct TextMark {
  Point at;  // the top left corner of the line
  std::string text;
  PrintFont font;
  Colour colour;
};

enum class Shape { kLine, kBox, kEllipse };
enum class PenStyle { kSolid, kDashed, kDotted, kDashDot, kDashDotDot, kNone };

struct ShapeMark {
  Shape shape;
  Point from, to;  // the ends of a line, or opposite corners
  PenStyle style;
  int penWidth;
  Colour colour;
};

struct PictureMark {
  Rect into;
  Bitmap bitmap;
};

using Page = std::vector<std::variant<TextMark, ShapeMark, PictureMark>>;

// Nothing reaches the printer or the file before Finish, so dropping a document aborts it. Failures
// throw RunTimeError.
class PrintDocument {
 public:
  virtual ~PrintDocument() = default;

  // Of what can be printed on, in device units.
  virtual Size PageSize() const = 0;
  // How often the pages must be added: the copies asked for, unless the printer makes them itself.
  virtual int Runs() const = 0;
  virtual void Add(Page page) = 0;
  virtual void Finish() = 0;
};

// Both dialogs start from the printer choice in the two blocks, and leave the user's in them.
// Blocks that are not the layer's own, or that name a printer that is gone, mean the default
// printer.

// Null when the user cancels.
std::unique_ptr<PrintDocument> PrintDialog(std::string& deviceNames, std::string& deviceMode,
                                           std::string_view documentName);
void PrinterSetupDialog(std::string& deviceNames, std::string& deviceMode);

}  // namespace kob
