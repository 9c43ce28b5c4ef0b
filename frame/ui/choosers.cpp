/*
 * Opens the file dialog with the wanted pattern first and all files second, and turns the chosen
 * path from ANSI into OEM text.
 */
#include "frame/ui/choosers.h"

#include "platform/file_dialogs.h"
#include "platform/text.h"

namespace kob {
namespace {

std::string Choose(std::string_view title, FileFilter filter, std::string_view name) {
  return AnsiToOemText(OpenFileDialog({title, {filter, {"Alle Dateien (*.*)", "*.*"}}, name}));
}

}  // namespace

std::string ChooseFormFile(std::string_view currentName) {
  return Choose("Formular auswählen"_ansi, {"Formulare (*.FOR)", "*.FOR"}, currentName);
}

std::string ChooseFile(std::string_view title, std::string_view description,
                       std::string_view pattern) {
  // No name is suggested here, unlike for a form file.
  return Choose(title, {description, pattern}, "");
}

}  // namespace kob
