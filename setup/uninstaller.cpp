#include "setup/uninstaller.h"

#include <string>
#include <vector>

#include "platform/alert.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "setup/program_directory.h"
#include "setup/program_group.h"
#include "setup/setup_screen.h"

namespace kob {
namespace {

constexpr Control kUninstallerControls[] = {
    Label("lösche:"_ansi, DialogUnits(5, 47, 30, 10)),
    Label(kFileLine, "", DialogUnits(40, 47, 180, 10)),
};

constexpr SetupScreen kUninstallerScreen{
    .title = "KOB-E/A für Windows"_ansi,
    .subtitle = "Uninstall, d.h. das Programm wird mit allen Daten gelöscht!"_ansi,
    .subtitleDivisor = 20,
    .dialogTitle = "KOB-E/A Entfernen",
    .startCaption = "&Löschen"_ansi,
    .controls = kUninstallerControls,
};

// A link counts as a file whatever it points to, so that only the link goes.
std::vector<std::string> PathsIn(std::string_view directory, EntryKind wanted) {
  std::vector<std::string> paths;
  for (const DirectoryEntry& entry : ListDirectory(directory)) {
    const EntryKind kind = entry.isLink ? EntryKind::kFile : entry.kind;
    if (kind == wanted) paths.push_back(JoinPath(directory, entry.name));
  }
  return paths;
}

// Goes on after a failure, and answers whether the directory is gone.
bool DeleteDirectoryFiles(std::string_view directory) {
  // Names beyond ANSI look alike in a list, so a subdirectory's may lead to a link after all.
  if (IsLink(directory)) return false;
  for (const std::string& file : PathsIn(directory, EntryKind::kFile)) {
    ShowFileLine(file);
    Succeeds([&] { DeleteFile(file); });
  }
  return Succeeds([&] { RemoveDirectory(directory); });
}

bool DeleteProgramDirectory(std::string_view directory) {
  const Hourglass hourglass;
  for (const std::string& subdirectory : PathsIn(directory, EntryKind::kDirectory)) {
    DeleteDirectoryFiles(subdirectory);
  }
  return DeleteDirectoryFiles(directory);
}

// Enter chooses the second button, which is the harmless one.
bool Agrees(std::string_view question, std::string_view buttons) {
  return Alert(AlertIcon::kQuestion, question, 2, buttons) == 1;
}

void RemoveProgramGroup() {
  const char* question =
      "Möchten Sie die Programmgruppe löschen ?|(Alle Symoble indem sich das KOB-Programm|"_ansi
      "befindet) ja oder nein"_ansi;
  if (Agrees(question, "Ja|&Nein")) DeleteProgramGroup();
}

void Uninstall(const std::string& directory) {
  if (!IsNamable(directory)) return ShowOutcome(UnnamableNotice(directory));
  if (!IsProgramDirectory(directory)) {
    return ShowOutcome("Es wurde nichts gelöscht, denn dies ist|kein Programmverzeichnis:| |"_ansi +
                       directory);
  }
  const bool gone = DeleteProgramDirectory(directory);
  RemoveProgramGroup();
  ShowOutcome(gone ? "Die Uninstall wurde erfolgreich|abgeschlossen!"
                   : "Es konnte nicht alles gelöscht werden.|Der Rest liegt in:| |"_ansi +
                         directory);
}

// Answers whether the uninstaller ends.
bool UninstallerEvent(const EventBlock& event, std::string_view directory) {
  // The right mouse button is the way to delete the group alone.
  if (event.buttons == MouseButtons::kRight) {
    RemoveProgramGroup();
    Alert(AlertIcon::kStop, "DDE", 1, "OK");
  }
  const char* warning =
      "ACHTUNG: Es werden alle Dateien aus|dem Programmverzeichnis gelöscht!| |"_ansi
      "Diese sind dann weg und nicht wieder|herzustellen (auch alle eingegeben Daten)!"_ansi;
  if (!IsStart(event) || !Agrees(warning, " Löschen | &Abbruch "_ansi)) return false;
  Uninstall(std::string(directory));
  return true;
}

}  // namespace

void UninstallerMain(std::string_view programDirectory) {
  const SetupWindows windows(kUninstallerScreen);
  windows.Run([&](const EventBlock& event) { return UninstallerEvent(event, programDirectory); });
}

}  // namespace kob
