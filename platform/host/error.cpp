/*
 * Turns system error numbers and exceptions into the program's own error numbers and remembers the
 * latest one, so that a caller can ask for it and its text afterwards. Constructing a RunTimeError
 * already records its number, so even an error that is caught and swallowed changes what LastError
 * answers. Success does not reset it.
 */
#include "platform/error.h"

#include <cerrno>
#include <new>

#include "platform/host/host.h"
#include "platform/text.h"

namespace kob {
namespace {

ErrorNumber gLastError = ErrorNumber::kNone;

const char* Description(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::kNone: return "Unbekannte Ursache";
    case ErrorNumber::kIllegalCall: return "Unzulässiger Aufruf"_ansi;
    case ErrorNumber::kOutOfRange: return "Wert außerhalb des Bereichs"_ansi;
    case ErrorNumber::kNotANumber: return "Zahl erwartet";
    case ErrorNumber::kTooManyFiles: return "Zu viele offene Dateien";
    case ErrorNumber::kChannelNotOpen: return "Datei nicht geöffnet"_ansi;
    case ErrorNumber::kFileNotFound: return "Datei nicht gefunden";
    case ErrorNumber::kDeviceError: return "Schreib- oder Lesefehler";
    case ErrorNumber::kAlreadyExists: return "Datei existiert bereits";
    case ErrorNumber::kDiskFull: return "Datenträger voll"_ansi;
    case ErrorNumber::kReadPastEnd: return "Datei endet vorzeitig";
    case ErrorNumber::kAccessDenied: return "Zugriff verweigert";
    case ErrorNumber::kDriveNotReady: return "Laufwerk nicht bereit";
    case ErrorNumber::kPathNotFound: return "Pfad nicht gefunden";
    case ErrorNumber::kOutOfMemory: return "Zu wenig Speicher";
  }
  return "";
}

// The text is ANSI, as the marked literals are; the exception carries the same text converted to
// UTF-8.
std::string ErrorText(ErrorNumber number) {
  return "Fehler " + std::to_string(static_cast<int>(number)) + ": " + Description(number);
}

ErrorNumber FromSystemError(int systemError) {
  switch (systemError) {
    case ENOENT: return ErrorNumber::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return ErrorNumber::kPathNotFound;
    case EEXIST: return ErrorNumber::kAlreadyExists;
    case EMFILE:
    case ENFILE: return ErrorNumber::kTooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorNumber::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY:
    case EWOULDBLOCK: return ErrorNumber::kAccessDenied;
    case ENOMEM: return ErrorNumber::kOutOfMemory;
    // Whatever has no case above, such as EIO, counts as a device error.
    default: return ErrorNumber::kDeviceError;
  }
}

}  // namespace

RunTimeError::RunTimeError(ErrorNumber number)
    : std::runtime_error(AnsiToUtf8(ErrorText(number))), number_(number) {
  gLastError = number;
}

ErrorNumber LastError() { return gLastError; }
std::string LastErrorText() { return ErrorText(gLastError); }

// A RunTimeError brings its own number. Of the other exceptions only a failed allocation is told
// apart; the rest are noted as an illegal call.
void NoteError(const std::exception& error) {
  if (const auto* own = dynamic_cast<const RunTimeError*>(&error)) {
    gLastError = own->number();
  } else {
    const bool memory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
    gLastError = memory ? ErrorNumber::kOutOfMemory : ErrorNumber::kIllegalCall;
  }
}

void NoteError(ErrorNumber number) { gLastError = number; }

void ThrowSystemError(int systemError) { throw RunTimeError(FromSystemError(systemError)); }

}  // namespace kob
