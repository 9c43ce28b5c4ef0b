/*
 * Judges directories by the files in them: installation, client's books, or something else.
 * JudgePlace resolves links first and works on the real folder, so that its answers describe where
 * files would really go. File names are gathered once in capitals by FileNamesIn and then tested
 * by Has and HoldsBooks. A path that cannot be resolved leads to a default or negative answer
 * rather than an error.
 */
#include "platform/places.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/error.h"
#include "platform/host/host.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

// One of these is enough for a folder to hold books. The mixed case does no harm, since Has raises
// the name it looks for.
constexpr std::string_view kBookNames[] = {"Konten.KDT",  "BUCHUNG.KDT", "DTAKONTO.KDT",
                                           "DTABUCH.KDT", "AfA.KDT",     "KOB_EA.CFG"};

// The names of the ordinary files in a folder, links followed, in capitals.
std::vector<std::string> FileNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error, ignored;
  // A folder that is missing or unreadable gives an empty list, and so counts as holding nothing.
  for (fs::directory_iterator at(folder, error), end; at != end; at.increment(error)) {
    if (at->is_regular_file(ignored))
      names.push_back(UpperCase(Utf8ToAnsi(at->path().filename().native())));
  }
  return names;
}

// The list must be in capitals already, as FileNamesIn makes it.
bool Has(const std::vector<std::string>& names, std::string_view name) {
  return std::ranges::find(names, UpperCase(name)) != names.end();
}

bool HoldsBooks(const std::vector<std::string>& names) {
  return std::ranges::any_of(kBookNames, [&](std::string_view name) { return Has(names, name); });
}

// The program by exactly its name, not through a link; or a client list with neither books nor
// the mark of a backup beside it.
bool IsInstallation(const fs::path& folder) {
  std::error_code ignored;
  if (fs::symlink_status(folder / kProgramFileName, ignored).type() == fs::file_type::regular) {
    return true;
  }
  const std::vector<std::string> names = FileNamesIn(folder);
  return Has(names, kClientListName) && !HoldsBooks(names) && !Has(names, kSetMarkName);
}

fs::path RealPath(std::string_view path) {
  const fs::path host = HostPath(path);
  std::error_code error;
  const fs::path real = fs::weakly_canonical(host, error);
  return error ? host : real;
}

std::string HostName() {
  // The buffer is zeroed and its last byte kept from the call, so the name ends properly even when
  // it is cut short.
  char name[HOST_NAME_MAX + 1] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

}  // namespace

Place JudgePlace(std::string_view path) {
  Place place;
  fs::path real;
  if (!Succeeds([&] { real = RealPath(path); })) return place;
  place.path = ProgramPath(real);
  place.namable = UnnamableLetter(real) == 0;
  std::error_code ignored;
  const bool folder = fs::is_directory(real, ignored);
  // The folder itself is asked before its parent, so an installation lying directly within another
  // counts as its own. Of the folders above, only the direct parent is looked at.
  if (folder && IsInstallation(real)) {
    place.installation = place.path;
  } else if (real.has_relative_path() && IsInstallation(real.parent_path())) {
    place.installation = ProgramPath(real.parent_path());
  }
  const std::vector<std::string> names = folder ? FileNamesIn(real) : std::vector<std::string>();
  // A missing place keeps the installation found above it, though its kind says only that it is
  // missing.
  if (!folder) {
    place.kind = PlaceKind::kMissing;
  } else if (!place.installation.empty()) {
    place.kind =
        place.installation == place.path ? PlaceKind::kInstallation : PlaceKind::kInInstallation;
  } else if (HoldsBooks(names) && !Has(names, kClientListName) && !Has(names, kSetMarkName)) {
    place.kind = PlaceKind::kClientBooks;
  } else {
    place.kind = PlaceKind::kOther;
  }
  return place;
}

// Looser than PlaceKind::kClientBooks: books count here even beside a client list or a backup's
// mark.
bool HoldsClientBooks(std::string_view directory) {
  bool holds = false;
  Succeeds([&] { holds = HoldsBooks(FileNamesIn(HostPath(directory))); });
  return holds;
}

bool IsNamable(std::string_view path) {
  bool namable = false;
  Succeeds([&] { namable = UnnamableLetter(RealPath(path)) == 0; });
  return namable;
}

// Creates a file and deletes it again, because permission bits alone do not tell of a read-only
// file system. Both steps must succeed.
bool TakesFiles(std::string_view directory) {
  bool takes = false;
  Succeeds([&] {
    // Shaped like a draft, so that one which a kill leaves goes with the next write.
    const fs::path probe =
        HostPath(directory) / (".TEST.TMP." + HostName() + '.' + std::to_string(getpid()));
    // O_EXCL makes the call fail on an existing name, so no file already there is opened and then
    // deleted.
    const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return;
    close(descriptor);
    takes = unlink(probe.c_str()) == 0;
  });
  return takes;
}

std::string UnnamableNotice(std::string_view path) {
  return "KOB-E/A kann in diesem Verzeichnis nicht|arbeiten:| |"_ansi + ReadablePath(path) +
         "| |Sein Name enthält ein Zeichen, das KOB-E/A|nicht schreiben kann, so dass er wie der|"_ansi
         "eines anderen Verzeichnisses aussähe. Bitte|wählen Sie ein Verzeichnis, in dessen Namen|"_ansi
         "nur Buchstaben aus Westeuropa stehen."_ansi;
}

// The same for all spellings and links that lead to one place, and different for equal paths on
// machines with different names. Empty when the path cannot be resolved.
std::string PlaceIdentity(std::string_view path) {
  std::string identity;
  Succeeds([&] { identity = HostName() + ':' + Utf8ToAnsi(RealPath(path).native()); });
  return identity;
}

}  // namespace kob
