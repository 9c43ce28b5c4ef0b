/*
 * Translates between the program's drive paths and host paths in both directions. Inwards, Resolve
 * completes a path with drive and current directory, tries the paths confirmed in file dialogs,
 * and otherwise walks down from the drive's root, matching each name with HostName. Outwards,
 * ProgramPath makes the place canonical and names it below C: or Z:. The two directions share
 * gChosenPaths, which ConfirmChosenPath fills and Resolve reads, and both ask the environment for
 * the home anew at each call.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/error.h"
#include "platform/host/host.h"
#include "platform/text.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FolderFromEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // A variable that is set but empty counts as not set.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

fs::path Home() { return FolderFromEnvironment("HOME").value_or("/"); }

// The link itself is asked about, not its target, so a dangling link still takes up its name.
bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// Resolves links in the part of the path that exists and keeps the rest, so places yet to be
// created work too. On failure the path comes back unchanged.
fs::path Canonical(const fs::path& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path : canonical;
}

// A folder named by KOB_DRIVE_A or KOB_DRIVE_B must exist, or the drive is not ready. The default
// folder is created only for writing and may be missing when this returns.
fs::path DisketteRoot(char drive, bool forWriting) {
  std::error_code ignored;
  if (const auto folder = FolderFromEnvironment(std::string("KOB_DRIVE_") + drive)) {
    if (!fs::is_directory(*folder, ignored)) throw RunTimeError(ErrorNumber::kDriveNotReady);
    return *folder;
  }
  const fs::path folder = Home() / (std::string("KOB-Laufwerk-") + drive);
  if (forWriting) fs::create_directory(folder, ignored);
  return folder;
}

// Expects a capital letter; Resolve raises it beforehand.
fs::path DriveRoot(char drive, bool forWriting) {
  if (drive == 'C') return Home();
  if (drive == 'Z') return "/";
  if (drive == 'A' || drive == 'B') return DisketteRoot(drive, forWriting);
  throw RunTimeError(ErrorNumber::kDriveNotReady);
}

// The two character sets hardly overlap where names are concerned: the accented letters of OEM are
// rare signs in ANSI, and the other way round. Only the OEM ß is an ANSI letter; here it is a ß.
bool LooksLikeOem(std::string_view name) {
  constexpr unsigned char kOemSharpS = 0xE1;
  bool oemLetter = false;
  for (const unsigned char byte : name) {
    // In "Müller" the ü is 0xFC as ANSI, which settles the matter here, but 0x81 as OEM, which
    // counts as an OEM letter below. Pure ASCII is not taken for OEM.
    if (byte >= 0xC0 && byte != kOemSharpS) return false;
    oemLetter |= (byte >= 0x80 && byte <= 0xA5) || byte == kOemSharpS;
  }
  return oemLetter;
}

// The entry of `folder` that `name` means, or the name to create it under.
std::string HostName(const fs::path& folder, std::string_view name) {
  std::string readings[] = {std::string(name), OemToAnsiText(name)};
  // The likelier reading comes first. It wins when both exist, and a new file is created under it.
  if (LooksLikeOem(name)) std::swap(readings[0], readings[1]);
  // Both readings are tried exactly before either is tried without regard to case, so an exact
  // match is not lost to a name that differs in case.
  for (const std::string& reading : readings) {
    if (Exists(folder / AnsiToUtf8(reading))) return AnsiToUtf8(reading);
  }
  for (const std::string& reading : readings) {
    const std::string wanted = UpperCase(reading);
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
      std::string found = entry->path().filename();
      // Answers the name as the host spells it, since converting it back from ANSI could lose
      // letters.
      if (UpperCase(Utf8ToAnsi(found)) == wanted) return found;
    }
  }
  return AnsiToUtf8(readings[0]);
}

// The drive of a place on the host, and the names of the folders and the file below its root.
struct NamedPlace {
  char drive;
  std::vector<std::string> names;
};

NamedPlace NamedPlaceOf(const fs::path& host) {
  const fs::path place = Canonical(host);
  // With the home /home/u, the place /home/u/KOB gives "KOB" and so C:, while /usr gives
  // "../../usr" and so Z:. The home itself gives ".", which is dropped below and leaves no names.
  const fs::path belowHome = place.lexically_relative(Canonical(Home()));
  const bool atHome = !belowHome.empty() && *belowHome.begin() != "..";
  NamedPlace named{atHome ? 'C' : 'Z', {}};
  for (const fs::path& name : atHome ? belowHome : place.relative_path()) {
    if (!name.empty() && name != ".") named.names.push_back(name.native());
  }
  return named;
}

// A name that the user confirmed in a file dialog means that very file, also one that is not
// there yet: looked up like other names, it could lead to a look-alike.
struct ChosenPath {
  fs::path host;
  std::string ansi, oem;
  fs::path home;  // which drive C: was
};
// Newest first, with no two entries of the same ANSI name.
std::vector<ChosenPath> gChosenPaths;

bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

// "/tmp/x" becomes "Z:\tmp\x", "\KOB" takes the drive of the current directory, and "x.txt" is put
// below that directory. At a root this doubles the backslash, which Resolve drops as an empty
// name.
std::string WithDrive(std::string_view path) {
  std::string full(path);
  if (path.starts_with('/')) {
    full = "Z:" + full;
  } else if (path.starts_with('\\')) {
    full = CurrentDirectory().substr(0, 2) + full;
  } else if (!HasDrive(path)) {
    full = CurrentDirectory() + '\\' + full;
  }
  std::ranges::replace(full, '/', '\\');
  return full;
}

fs::path Resolve(std::string_view path, bool forWriting) {
  if (path.empty() || path.find('\0') != path.npos) throw RunTimeError(ErrorNumber::kPathNotFound);
  const std::string full = WithDrive(path);
  for (const ChosenPath& chosen : gChosenPaths) {
    // An entry counts only while the home is the one it was confirmed under, because C: names
    // another place otherwise.
    if ((full == chosen.ansi || full == chosen.oem) && chosen.home == Home()) return chosen.host;
  }
  // The names are views into `full`, which must outlive them.
  std::vector<std::string_view> names;
  for (const std::string_view name : Split(std::string_view(full).substr(2), '\\')) {
    if (name == "..") {
      // Going up is settled on the text alone and stops at the drive's root: "C:\a\..\..\b" means
      // "C:\b".
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
  }
  fs::path host = DriveRoot(UpperCase(full[0]), forWriting);
  // Each name is looked up in the folder found so far. Once a folder is missing, HostName finds
  // nothing and answers the name to create.
  for (const std::string_view name : names) host /= HostName(host, name);
  return host;
}

std::string WithoutTrailingBackslash(std::string path) {
  if (path.ends_with('\\')) path.pop_back();
  return path;
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
  return std::string(directory).append("\\").append(name);
}

std::string_view LastPathPart(std::string_view path) {
  // Without a separator npos + 1 wraps to 0, so the whole text is the answer.
  return path.substr(path.find_last_of("\\/") + 1);
}

fs::path HostPath(std::string_view path) { return Resolve(path, false); }
fs::path HostPathForWriting(std::string_view path) { return Resolve(path, true); }

std::string ProgramPath(const fs::path& host) {
  const NamedPlace place = NamedPlaceOf(host);
  std::string path = {place.drive, ':'};
  for (const std::string& name : place.names) path += '\\' + Utf8ToAnsi(name);
  // Only a root ends in a backslash: "C:" alone becomes "C:\".
  return path.size() == 2 ? path + '\\' : path;
}

// Answers the first letter that keeps a host path from having an unambiguous program path, or 0
// when there is none.
char32_t UnnamableLetter(const fs::path& host) {
  for (const std::string& name : NamedPlaceOf(host).names) {
    for (std::string_view rest = name; !rest.empty();) {
      const char32_t letter = TakeCodePoint(rest);
      // UnicodeToAnsi answers kUnknownCharacter for what it cannot convert, so that character
      // itself has to be let through separately.
      const bool ansi = letter == kUnknownCharacter || UnicodeToAnsi(letter) != kUnknownCharacter;
      // A backslash within a host name would read as a separator in the program's path.
      if (!ansi || letter == '\\') return letter;
    }
    constexpr char32_t kNoLetter = 0xFFFD;  // bytes that are no UTF-8
    if (AnsiToUtf8(Utf8ToAnsi(name)) != name) return kNoLetter;
  }
  return 0;
}

void ConfirmChosenPath(const fs::path& host) {
  constexpr size_t kRemembered = 32;
  std::string name = ProgramPath(host);
  // The old entry of this name goes before the size is checked, so confirming it again pushes out
  // no other.
  std::erase_if(gChosenPaths, [&](const ChosenPath& chosen) { return chosen.ansi == name; });
  if (gChosenPaths.size() == kRemembered) gChosenPaths.pop_back();
  // Must be made before the name is moved into the entry.
  std::string oem = AnsiToOemText(name);
  gChosenPaths.insert(gChosenPaths.begin(), {host, std::move(name), std::move(oem), Home()});
}

std::string ReadablePath(std::string_view path) {
  std::string readable;
  while (!path.empty()) {
    // Takes one name with its separator, or the whole rest when none follows. Names are judged
    // singly, as one path may mix both character sets.
    const size_t length = std::min(path.find_first_of("\\/"), path.size() - 1) + 1;
    const std::string_view name = path.substr(0, length);
    readable += LooksLikeOem(name) ? OemToAnsiText(name) : std::string(name);
    path.remove_prefix(length);
  }
  return readable;
}

bool IsSamePlace(std::string_view path, std::string_view other) {
  bool same = false;
  std::error_code ignored;
  Succeeds([&] { same = fs::equivalent(HostPath(path), HostPath(other), ignored); });
  return same;
}

bool IsWithin(std::string_view path, std::string_view directory) {
  bool within = false;
  Succeeds([&] {
    const fs::path inner = Canonical(HostPath(path)), outer = Canonical(HostPath(directory));
    const fs::path below = inner.lexically_relative(outer);
    // Compared by names, not by text: "/a/bc" seen from "/a/b" is "../bc" and so lies outside. A
    // directory is within itself, as the answer is then ".".
    within = !below.empty() && *below.begin() != "..";
  });
  return within;
}

std::string ParentDirectory(std::string_view path) {
  std::string parent;
  Succeeds([&] {
    const fs::path host = HostPath(path);
    if (host.has_relative_path()) parent = ProgramPath(host.parent_path());
  });
  return parent;
}

bool IsDriveRoot(std::string_view path) {
  return std::ranges::any_of(kDriveLetters, [&](char drive) {
    // Compares the places themselves, so any spelling of a root is recognised; a drive that is not
    // ready matches nothing.
    return IsSamePlace(path, std::string{drive, ':', '\\'});
  });
}

std::string CurrentDirectory() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return ProgramPath(error ? Home() : current);
}

fs::path DataHome() {
  return FolderFromEnvironment("XDG_DATA_HOME").value_or(Home() / ".local/share");
}

fs::path ConfigHome() {
  return FolderFromEnvironment("XDG_CONFIG_HOME").value_or(Home() / ".config");
}

std::string WindowsDirectory() { return WithoutTrailingBackslash(ProgramPath(DataHome())); }

std::string ProgramDirectory() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  // /proc/self/exe links to the running executable; if it cannot be read, the current directory
  // stands in.
  return WithoutTrailingBackslash(error ? CurrentDirectory() : ProgramPath(program.parent_path()));
}

}  // namespace kob
