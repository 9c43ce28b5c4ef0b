#include "setup/installer.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/lz.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "setup/program_directory.h"
#include "setup/program_group.h"
#include "setup/setup_screen.h"

namespace kob {
namespace {

constexpr const char* kDefaultDirectoryName = "KOB_EA";

struct InstallFile {
  std::string_view name;
  bool compressed;  // then it is stored with "_" for its last character
};

// The layer's library stays as it is because the installer itself runs on it.
constexpr InstallFile kInstallFiles[] = {
    {"KOBLAYER.DLL", false}, {"WINHELP.EXE", true}, {"KOB_EA.EXE", true},
    {"KOB_EA.HLP", true},    {"PFADSEL.DLL", true}, {"TILGER.EXE", true},
};

constexpr std::string_view kDataExtensions[] = {".FOR", ".TAB", ".EXP", ".KDX"};

constexpr Control kInstallerControls[] = {
    Label("File:", DialogUnits(5, 47, 18, 10)),
    Label(kFileLine, "", DialogUnits(25, 47, 180, 10)),
    Label("Installiert nach: ", DialogUnits(50, 10, 135, 10)),
    Edit(kTargetEdit, DialogUnits(40, 25, 150, 12)),
};

constexpr SetupScreen kInstallerScreen{
    .title = "KOB - E/A für Windows"_ansi,
    .subtitle = "Version 3.0",
    .subtitleDivisor = 15,
    .dialogTitle = "KOB-E/A Installierung",
    .startCaption = "&Installieren",
    .controls = kInstallerControls,
};

// A level that is there is left alone: the user may not write to those near the root.
void CreateTargetDirectory(std::string_view path) {
  for (size_t end = 1; end <= path.size(); ++end) {
    const std::string_view level = path.substr(0, end);
    const bool complete = end == path.size() || path[end] == '\\' || path[end] == '/';
    if (complete && !DirectoryExists(level)) Succeeds([&] { CreateDirectory(level); });
  }
}

bool ExpandCopyFile(std::string_view source, std::string_view target) {
  ShowFileLine(LastPathPart(target));
  if (CopyExpanded(source, target) < 0) return false;
  return !target.ends_with(".EXE") || Succeeds([&] { MakeExecutable(target); });
}

bool CopyProgramFiles(std::string_view source, std::string_view target) {
  bool copied = true;
  for (const auto& [name, compressed] : kInstallFiles) {
    std::string stored = JoinPath(source, name);
    if (compressed) stored.back() = '_';
    copied &= ExpandCopyFile(stored, JoinPath(target, name));
  }
  return copied;
}

// These files are the user's to edit, so one that is there already stays.
bool CopyFilesByExtension(std::string_view source, std::string_view target,
                          std::string_view extension) {
  bool copied = true;
  for (const DirectoryEntry& entry : ListDirectory(source)) {
    if (entry.kind != EntryKind::kFile || !UpperCase(entry.name).ends_with(extension)) continue;
    const std::string copy = JoinPath(target, entry.name);
    if (!FileExists(copy)) copied &= ExpandCopyFile(JoinPath(source, entry.name), copy);
  }
  return copied;
}

bool Install(std::string_view source, std::string_view target) {
  const Hourglass hourglass;
  CreateTargetDirectory(target);
  if (IsSamePlace(source, target) || !TakesFiles(target)) return false;
  bool copied = CopyProgramFiles(source, target);
  // Items that start nothing must not take the place of an earlier installation's.
  if (HoldsFileNamed(target, kProgramFileName)) CreateProgramGroup(target);
  for (const std::string_view extension : kDataExtensions) {
    copied &= CopyFilesByExtension(source, target, extension);
  }
  return copied;
}

void SetupErrorAlert() {
  ShowOutcome(
      " ACHTUNG: Während des installierens|ist ein Fehler Aufgetreten!! Platte voll??| |"_ansi
      "Installation bitte wiederholen!"_ansi);
}

// A file that an installation copies: a program of the set, or a data file of the diskette.
bool IsOfTheSet(std::string_view source, std::string_view name) {
  const std::string upper = UpperCase(name);
  for (const InstallFile& file : kInstallFiles) {
    if (upper == file.name) return true;
  }
  return std::ranges::any_of(
             kDataExtensions,
             [&](std::string_view extension) { return upper.ends_with(extension); }) &&
         FileExists(JoinPath(source, name));
}

// The uninstaller empties the program directory and the folders directly below it, so the
// program goes where nothing else is, and into no folder of another installation.
std::string RefusalText(Refusal refusal, const std::string& target) {
  switch (refusal) {
    case Refusal::kNone: break;
    case Refusal::kUnnamable: return UnnamableNotice(target);
    case Refusal::kBelowAnInstallation:
      return "Es wurde nichts installiert, denn dieses|Verzeichnis liegt in einer Installation|"
             "des Programms, mit der es gelöscht|würde:| |"_ansi +
             JudgePlace(target).installation;
    case Refusal::kOtherFiles:
      return "Es wurde nichts installiert, denn in|diesem Verzeichnis liegen schon|"
             "andere Dateien:| |" +
             target;
  }
  return "";
}

// Answers whether the installer ends. After a failed copy it stays for another attempt, which may
// go into the directory that the failed one began to fill.
bool InstallerEvent(const EventBlock& event, std::string_view source, std::string& begun) try {
  if (!IsStart(event)) return false;
  const std::string target = TargetDirectory(ControlText(kTargetEdit));
  const Refusal refusal =
      WhyNotTheProgram(target, [&](std::string_view name) { return IsOfTheSet(source, name); });
  if (refusal != Refusal::kNone && !IsSamePlace(target, begun)) {
    ShowOutcome(RefusalText(refusal, target));
    return false;
  }
  begun = target;
  if (!Install(source, target)) {
    ShowFileLine("");
    SetupErrorAlert();
    return false;
  }
  ShowFileLine("alle Dateien kopiert!");
  ShowOutcome("Die Installierung wurde erfolgreich|abgeschlossen!|");
  return true;
} catch (const std::exception&) {
  SetupErrorAlert();
  return true;
}

}  // namespace

std::string TargetDirectory(std::string_view typed) {
  constexpr size_t kShortestPath = 3;
  std::string target = Trim(typed);
  const bool root = IsDriveRoot(target) || target.ends_with(":\\") || target.ends_with(':');
  if (target.ends_with('\\')) target.pop_back();
  if (root) return JoinPath(target, kDefaultDirectoryName);
  return target.size() < kShortestPath ? target + kDefaultDirectoryName : target;
}

void InstallerMain(std::string_view source) {
  const SetupWindows windows(kInstallerScreen);
  SetControlText(kTargetEdit, JoinPath(WindowsDirectory(), kDefaultDirectoryName));
  std::string begun;
  windows.Run([&](const EventBlock& event) { return InstallerEvent(event, source, begun); });
}

}  // namespace kob
