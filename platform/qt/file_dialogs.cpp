#include "platform/file_dialogs.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeView>

#include "platform/error.h"
#include "platform/paths.h"
#include "platform/qt/toolkit.h"

namespace kob {
namespace {

constexpr int kDialogWidth = 820, kDialogHeight = 480;

// The toolkit wants the patterns in brackets behind the description.
QString NameFilter(const FileFilter& filter) {
  const QString name = ToQt(filter.description).remove(QRegularExpression(R"( *\(.*\)$)"));
  return name + " (" + ToQt(filter.patterns).replace("*.*", "*").replace(';', ' ') + ')';
}

void Propose(QFileDialog& dialog, std::string_view name) {
  dialog.setDirectory(QDir::current());
  if (name.empty()) return;
  Succeeds([&] {
    const QFileInfo file(HostPath(name));
    if (file.dir().exists()) dialog.setDirectory(file.dir());
    dialog.selectFile(file.fileName());
  });
}

std::string RunFileDialog(const FileRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(TopWidget(), ToQt(request.title));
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
  QDir::setCurrent(chosen.absolutePath());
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
