// What a place is, judged by where its name leads and by what it holds, never by how the name
// reads. Every program asks here before it writes into a folder that the user named, takes one
// for an installation or a client, or empties one.
#pragma once

#include <string>
#include <string_view>

namespace kob {

inline constexpr std::string_view kProgramFileName = "KOB_EA.EXE";
inline constexpr std::string_view kClientListName = "Mandant.KDT";
inline constexpr std::string_view kSetMarkName = "KOB_EA.SIC";

enum class PlaceKind {
  kUnknown,         // its drive is unknown or not ready
  kMissing,         // nothing by that name, or something that is no folder
  kOther,           // a folder of nobody's books
  kInstallation,    // holds the program by exactly its name, or a client list that is no backup
  kInInstallation,  // a folder directly below an installation, as a client's is
  kClientBooks,     // a client's books with neither the client list nor the mark of a backup
};

struct Place {
  PlaceKind kind = PlaceKind::kUnknown;
  std::string path;          // the program's name for where it leads, links followed
  std::string installation;  // the one that it is or lies directly in (also when it is missing)
  bool namable = false;      // every name on the way can be written in the program's text
};

// A path that leads through a name beyond the program's text is judged all the same, as the
// look-alike that it reaches; `namable` tells it.
Place JudgePlace(std::string_view path);

// Whether the folder holds a client's books: one of its record files or its settings.
bool HoldsClientBooks(std::string_view directory);

// Whether every name on the way to the place, as the host has it, can be written in the program's
// text: one that can't comes back as a look-alike and may lead to another place.
bool IsNamable(std::string_view path);

// Whether a file can be made in the folder. Its probe has a name of its own that is not there, so
// no file of the user's, and nothing that a link leads to, is touched.
bool TakesFiles(std::string_view directory);

// Says, as alert text, that KOB-E/A can't work in the place because its name holds such a letter.
std::string UnnamableNotice(std::string_view path);

// Something that two places never share, on one host or on two: the host and where it leads there.
std::string PlaceIdentity(std::string_view path);

}  // namespace kob
