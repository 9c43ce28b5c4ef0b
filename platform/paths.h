// The program and its stored files speak of drive letters and backslashes; this maps them to the
// host.
//
//   C:      the user's home          Z:  the root
//   A:, B:  $KOB_DRIVE_A and $KOB_DRIVE_B, else ~/KOB-Laufwerk-A and -B, made at the first write
//
// Names match without regard to case, an exact match first, and may be ANSI or OEM text; the answer
// of a file dialog means exactly the file confirmed in it. A host path is accepted wherever a path
// is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kob {

inline constexpr std::string_view kDriveLetters = "ABCZ";

std::string JoinPath(std::string_view directory, std::string_view name);

// The text behind the last backslash.
std::string_view LastPathPart(std::string_view path);

// Throws when the drive is unknown or not ready; the path itself need not exist.
std::filesystem::path HostPath(std::string_view path);

// The program's name (ANSI) for a place on the host.
std::string ProgramPath(const std::filesystem::path& host);

// A path of either character set as ANSI text, for the screen.
std::string ReadablePath(std::string_view path);

bool IsDriveRoot(std::string_view path);
bool IsSamePlace(std::string_view path, std::string_view other);
// Whether `path` is `directory` or lies below it, links followed; false when either is unknown.
bool IsWithin(std::string_view path, std::string_view directory);
// The directory that holds `path`; empty for a root or an unknown drive.
std::string ParentDirectory(std::string_view path);

std::string CurrentDirectory();
std::string WindowsDirectory();  // where programs are installed; no trailing backslash
std::string ProgramDirectory();  // of the running program; no trailing backslash

}  // namespace kob
