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

// The toolkit gives the columns of the detail view fixed widths, which cut the German size, kind
// and date; the name takes what room they leave.
void FitColumns(QFileDialog& dialog) {
  for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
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
  FitColumns(dialog);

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
