#include "platform/printing.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "platform/error.h"
#include "platform/host/host_file.h"
#include "platform/qt/page_painter.h"
#include "platform/qt/toolkit.h"

namespace kob {
namespace {

// Paints one page after the other on a device.
class Sheets {
 public:
  explicit Sheets(QPagedPaintDevice& device) : device_(device) {}

  // Like paper, a page takes nothing beyond what can be printed on it.
  void Add(const Page& page) {
    Check(painter_.isActive() ? device_.newPage() : painter_.begin(&device_));
    painter_.setClipRect(QRect(0, 0, device_.width(), device_.height()));
    PaintPage(painter_, page);
  }
  void End() { Check(painter_.end()); }

 private:
  static void Check(bool succeeded) {
    if (!succeeded) throw RunTimeError(ErrorNumber::kDeviceError);
  }

  QPagedPaintDevice& device_;
  QPainter painter_;
};

// The forms are laid out from the corner of what a printer can print, which is never the edge of
// the sheet. A file that could print there gets the margins of an ordinary printer instead, so
// that it looks as on paper.
QPageLayout WithPrinterMargins(QPageLayout layout) {
  constexpr double kMargin = 5;  // mm
  if (layout.margins().isNull()) {
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins({kMargin, kMargin, kMargin, kMargin});
  }
  return layout;
}

// Made in memory, so that an abort or a failure leaves an older file of the name as it is.
class PdfDocument : public PrintDocument {
 public:
  explicit PdfDocument(const QPrinter& printer)
      : file_(QFileInfo(printer.outputFileName()).filesystemAbsoluteFilePath()),
        copies_(printer.copyCount()) {
    buffer_.open(QBuffer::WriteOnly);
    writer_.setResolution(kUnitsPerInch);
    writer_.setPageLayout(WithPrinterMargins(printer.pageLayout()));
    writer_.setTitle(printer.docName());
  }

  Size PageSize() const override { return {writer_.width(), writer_.height()}; }
  int Runs() const override { return copies_; }
  void Add(Page page) override { sheets_.Add(page); }
  void Finish() override {
    sheets_.End();
    HostFile file = HostFile::Beside(file_);
    file.WriteAt(0, buffer_.data().toStdString());
    file.Commit();
  }

 private:
  std::filesystem::path file_;
  int copies_;
  QBuffer buffer_;
  QPdfWriter writer_{&buffer_};
  Sheets sheets_{writer_};
};

// The toolkit hands every job that it has begun to the spooler, so the pages wait here.
class PaperDocument : public PrintDocument {
 public:
  explicit PaperDocument(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
    printer_->setResolution(kUnitsPerInch);
  }

  Size PageSize() const override { return {printer_->width(), printer_->height()}; }
  int Runs() const override {
    return printer_->supportsMultipleCopies() ? 1 : printer_->copyCount();
  }
  void Add(Page page) override { pages_.push_back(std::move(page)); }
  void Finish() override {
    Sheets sheets(*printer_);
    for (const Page& page : pages_) sheets.Add(page);
    sheets.End();
  }

 private:
  std::unique_ptr<QPrinter> printer_;
  std::vector<Page> pages_;
};

bool PrintsToFile(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

QJsonObject FromBlock(const std::string& block) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(block)).object();
}

std::string ToBlock(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// A PDF file is proposed under the document's name, in the folder of the last one.
void ApplyNames(QPrinter& printer, const QJsonObject& names, QString documentName) {
  const QString name = names["printer"].toString();
  if (QPrinterInfo::availablePrinterNames().contains(name)) printer.setPrinterName(name);
  printer.setDocName(documentName.replace('/', '-'));
  if (!names.contains("folder") && !PrintsToFile(printer)) return;
  const QString folder = names["folder"].toString();
  const QDir place = QFileInfo(folder).isDir() ? QDir(folder) : QDir::home();
  printer.setOutputFileName(place.filePath(documentName + ".pdf"));
}

QJsonObject NamesOf(const QPrinter& printer) {
  if (!PrintsToFile(printer)) return {{"printer", printer.printerName()}};
  return {{"folder", QFileInfo(printer.outputFileName()).absolutePath()}};
}

void ApplyMode(QPrinter& printer, const QJsonObject& mode) {
  const QJsonValue margins = mode["margins"];
  const QSize points(mode["width"].toInt(), mode["height"].toInt());
  if (points.isEmpty()) {
    // Nothing chosen yet. A printer knows its own paper; else it is the A4 of the forms, and
    // the file gets the margins of a printer when it is written.
    if (printer.printerName().isEmpty() || PrintsToFile(printer)) {
      printer.setPageSize(QPageSize::A4);
      printer.setPageMargins({}, QPageLayout::Point);
    }
    return;
  }
  printer.setPageSize(QPageSize(points));
  printer.setPageOrientation(mode["landscape"].toBool() ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
  printer.setPageMargins(
      {margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(), margins[3].toDouble()},
      QPageLayout::Point);
  printer.setColorMode(mode["grey"].toBool() ? QPrinter::GrayScale : QPrinter::Color);
  printer.setDuplex(static_cast<QPrinter::DuplexMode>(
      std::clamp<int>(mode["duplex"].toInt(), QPrinter::DuplexNone, QPrinter::DuplexShortSide)));
}

QJsonObject ModeOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QMarginsF margins = layout.margins(QPageLayout::Point);
  return {{"width", layout.pageSize().sizePoints().width()},
          {"height", layout.pageSize().sizePoints().height()},
          {"landscape", layout.orientation() == QPageLayout::Landscape},
          {"margins", QJsonArray{margins.left(), margins.top(), margins.right(), margins.bottom()}},
          {"grey", printer.colorMode() == QPrinter::GrayScale},
          {"duplex", printer.duplex()}};
}

constexpr int kFileNameWidth = 360;

enum class Purpose { kPrint, kSetUp };

void Prepare(QPrintDialog& dialog, Purpose purpose) {
  dialog.setOptions(QPrintDialog::PrintToFile | QPrintDialog::PrintShowPageSize);
  if (auto* file = dialog.findChild<QLineEdit*>("filename"); file && file->isEnabled()) {
    file->setMinimumWidth(kFileNameWidth);
    file->setFocus();
    file->selectAll();
  }
  if (purpose == Purpose::kPrint) return;
  dialog.setWindowTitle("Druckereinrichtung");
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
  }
}

// Null when the user cancels.
std::unique_ptr<QPrinter> AskForPrinter(std::string& deviceNames, std::string& deviceMode,
                                        const QString& documentName, Purpose purpose) {
  auto printer = std::make_unique<QPrinter>();
  ApplyNames(*printer, FromBlock(deviceNames), documentName);
  ApplyMode(*printer, FromBlock(deviceMode));
  QPrintDialog dialog(printer.get(), TopWidget());
  Prepare(dialog, purpose);
  RunToolkitWindow(dialog);
  if (dialog.result() != QDialog::Accepted) return nullptr;
  deviceNames = ToBlock(NamesOf(*printer));
  deviceMode = ToBlock(ModeOf(*printer));
  printer->setDocName(documentName);
  return printer;
}

}  // namespace

std::unique_ptr<PrintDocument> PrintDialog(std::string& deviceNames, std::string& deviceMode,
                                           std::string_view documentName) {
  auto printer = AskForPrinter(deviceNames, deviceMode, ToQt(documentName), Purpose::kPrint);
  if (!printer) return nullptr;
  if (PrintsToFile(*printer)) return std::make_unique<PdfDocument>(*printer);
  return std::make_unique<PaperDocument>(std::move(printer));
}

void PrinterSetupDialog(std::string& deviceNames, std::string& deviceMode) {
  AskForPrinter(deviceNames, deviceMode, "Ausdruck", Purpose::kSetUp);
}

}  // namespace kob
