// The clients in "Mandant.KDT". Each has a directory of its own with its books.
#pragma once

#include "frame/store/fields.h"
#include "frame/store/registry.h"

namespace kob {

struct ClientRecord {
  Int32 nummer;  // its own record number; -1 marks a free record
  Text<61> name1, name2, strasse, ort;
  Text<21> telefon, telefax, compuserve, btx;
  Unused<13> unused;
  Text<16> egid;
  Text<31> finanzamt, fstrasse, fort;
  Text<255> directory;
  Text<31> steuernummer;
  Double reservedAmount;
  Int32 reserved;
};
static_assert(sizeof(ClientRecord) == kClientFile.recordLength);

// Outside the client dialog and the client list, the current client.
inline ClientRecord gClientRec;

// Gives the blank record and false for a number outside the file, a free or an unreadable record.
bool ReadClientRecord(int32_t n);
bool WriteClientRecord(int32_t n);  // false after telling the user
void BlankClientRecord();
void ClearClientRecord();  // keeps number and directory
int32_t FirstFreeClientRecord();

// The last part of its directory, by which the user knows the client.
std::string ClientAbbreviation(const ClientRecord& client);

// Whether an abbreviation can name a directory of its own below the data root.
bool IsPlainName(std::string_view abbreviation);

// The directory that belongs to the client: the data root plus its abbreviation. New books are
// made there.
std::string OwnClientDirectory(const ClientRecord& client);

// The directory where the client's books are: the stored one, unless that lies outside the
// program directory while the client's own one holds books (they came along into this
// installation), or it holds no files (the program has moved). Every reader and writer of the
// client's files, and its deletion, go by this one rule.
std::string ClientDirectory(const ClientRecord& client);

// Whether a live client other than record `except` keeps its books in `directory`, or would look
// for them there. Names are compared without regard to case, so a missing directory counts too.
// Needs the client file open; when that cannot be read, every directory is in use.
bool IsClientDirectoryInUse(std::string_view directory, int32_t except = kNoRecord);

// The other installation whose folder holds the client's books, or is their folder: this one
// neither writes nor deletes anything there. Empty for a client of this installation.
std::string ForeignInstallation(const ClientRecord& client);

// Whether files of a client's names written into the directory could replace books, judged by
// where it leads: it is an installation or a folder directly below one, holds a client's books
// that are no backup, or a client of this installation keeps its books there or would look for
// them there. So is a name beyond the program's text, which may lead to a look-alike. Opens and
// closes the client file.
bool KeepsBooks(std::string_view directory);

// The directory whose files may go with client n: its own one, when that is where its books are,
// is no link, and is no other live client's. Empty when there is none.
std::string DirectoryOwnedBy(int32_t n, const ClientRecord& client);

}  // namespace kob
