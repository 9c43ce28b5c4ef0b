// What a directory holds, and making and removing its entries. Failures throw RunTimeError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kob {

// True for an ordinary file only: a directory, or a path that ends in a backslash, is missing.
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
bool IsLink(std::string_view path);
// Whether the directory holds an ordinary file, not a link, by exactly this name: letter for letter
// and in the same case, where other lookups take a look-alike.
bool HoldsFileNamed(std::string_view directory, std::string_view name);

enum class EntryKind { kFile, kDirectory };

struct DirectoryEntry {
  std::string name;
  EntryKind kind;  // of its target, for a link; a dangling link is a file
  bool isLink;
};

// Sorted by name, without hidden entries and those whose name would make a path lead elsewhere: one
// with a backslash, or with a letter beyond the program's text, which would read as a look-alike.
// Empty for a directory that cannot be read.
std::vector<DirectoryEntry> ListDirectory(std::string_view path);

void CreateDirectory(std::string_view path);
void RemoveDirectory(std::string_view path);  // an empty one
void DeleteFile(std::string_view path);       // a missing file is no error
// Renames a file or a directory within its drive, durably; an existing target is replaced.
void RenameFile(std::string_view from, std::string_view to);
// Removes the drafts that killed programs of this host left hidden in the directory while they
// replaced a file; every replacement does so in its own folder.
void RemoveLeftDrafts(std::string_view directory);
// Makes the creations and removals in the directory of `path` durable.
void SyncDirectoryOf(std::string_view path);
void MakeExecutable(std::string_view path);

}  // namespace kob
