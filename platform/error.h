// The one exception type of the layer. Its number is what the messages show the user.
#pragma once

#include <stdexcept>
#include <string>

namespace kob {

enum class ErrorNumber {
  kNone = 0,
  kIllegalCall = 5,
  kOutOfRange = 9,
  kNotANumber = 13,
  kTooManyFiles = 24,
  kChannelNotOpen = 52,
  kFileNotFound = 53,
  kDeviceError = 57,
  kAlreadyExists = 58,
  kDiskFull = 61,
  kReadPastEnd = 62,
  kAccessDenied = 70,
  kDriveNotReady = 71,
  kPathNotFound = 76,
  kOutOfMemory = 77,
};

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(ErrorNumber number);
  ErrorNumber number() const { return number_; }

 private:
  ErrorNumber number_;
};

// The number of the error raised last, and a line that names it for the user.
ErrorNumber LastError();
std::string LastErrorText();

// Makes an exception of the standard library count as the last error too.
void NoteError(const std::exception& error);
// For a failure that is answered rather than thrown, so that no message names an earlier one.
void NoteError(ErrorNumber number);

// Runs `action` and answers whether it ended without a run-time error.
template <class Action>
bool Succeeds(Action&& action) {
  try {
    action();
    return true;
  } catch (const RunTimeError&) {
    return false;
  }
}

}  // namespace kob
