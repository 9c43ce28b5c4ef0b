/*
 * Runs the toolkit's file dialog for opening and saving and returns the chosen file as a path for
 * the program, or an empty string when the user cancels. Both entry points share RunFileDialog,
 * which sets up filters and a proposed name, waits in RunToolkitWindow and then makes the chosen
 * folder the current one. FileDialog checks the name before the dialog may close.
 */
#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeView>

#include "platform/error.h"
#include "platform/host/host.h"
#include "platform/paths.h"
#include "platform/qt/toolkit.h"

namespace kob {
namespace {

constexpr int kDialogWidth = 820, kDialogHeight = 480;

// The toolkit wants the patterns in brackets behind the description.
QString NameFilter(const FileFilter& filter) {
  // The description "Text (*.txt)" with the patterns "*.txt;*.*" becomes "Text (*.txt *)". Its own
  // bracket goes first, or there would be two.
  const QString name = ToQt(filter.description).remove(QRegularExpression(R"( *\(.*\)$)"));
  return name + " (" + ToQt(filter.patterns).replace("*.*", "*").replace(';', ' ') + ')';
}

void Propose(QFileDialog& dialog, std::string_view name) {
  dialog.setDirectory(QDir::current());
  if (name.empty()) return;
  Succeeds([&] {
    const QFileInfo file(HostPath(name));
    // If the folder is gone the current one stays, but the file name is still proposed.
    if (file.dir().exists()) dialog.setDirectory(file.dir());
    dialog.selectFile(file.fileName());
  });
}

// Takes only a name that the program can write down, so that it means this file and no other.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      const QFileInfo file(files.front());
      // A folder is let through unchecked, because accepting one only opens it in the dialog.
      // Refuse returns without the base class's accept, so the dialog stays up for another choice.
      const char32_t letter = file.isDir() ? 0 : UnnamableLetter(file.filesystemAbsoluteFilePath());
      if (letter != 0) return Refuse(file.absoluteFilePath(), letter);
    }
    QFileDialog::accept();
  }

 private:
  void Refuse(const QString& path, char32_t letter) {
    const QString shown = QString::fromUcs4(&letter, 1);
    QMessageBox::warning(
        this, windowTitle(),
        QString::fromUtf8("%1\nKOB-E/A kann keinen Dateinamen mit dem Zeichen „%2“ "
                          "verwenden.\nBitte wählen Sie einen anderen Namen.")
            .arg(path, shown));
  }
};

std::string RunFileDialog(const FileRequest& request, QFileDialog::AcceptMode mode) {
  FileDialog dialog(TopWidget(), ToQt(request.title));
  // The column settings below and the keys that RunToolkitWindow hands on need real widgets, which
  // a native dialog does not offer.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ToQt(request.defaultExtension));
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters += NameFilter(filter);
  dialog.setNameFilters(filters);
  Propose(dialog, request.name);
  // Wide enough that the columns show whole names, sizes, kinds and dates.
  dialog.resize(dialog.sizeHint().expandedTo(QSize(kDialogWidth, kDialogHeight)));
  if (auto* files = dialog.findChild<QTreeView*>()) {
    files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The desktop knows the program's files by other programs' kinds (a form as Fortran source).
    constexpr int kKindColumn = 2;
    files->setColumnHidden(kKindColumn, true);
  }

  RunToolkitWindow(dialog);
  if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  const QFileInfo chosen(dialog.selectedFiles().front());
  // The next dialog without a proposed name starts in this folder, since Propose begins with the
  // current one.
  QDir::setCurrent(chosen.absolutePath());
  ConfirmChosenPath(chosen.filesystemAbsoluteFilePath());
  return ProgramPath(chosen.filesystemAbsoluteFilePath());
}

}  // namespace

std::string OpenFileDialog(const FileRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::string SaveFileDialog(const FileRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

}  // namespace kob
