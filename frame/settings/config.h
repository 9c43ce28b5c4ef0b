// The client's configuration file, "KOB_EA.CFG" in its directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/base/numbers.h"
#include "platform/error.h"

namespace kob {

std::string ConfigPath();

// Replaces the file as a whole; throws when it cannot.
void WriteConfig();

// Reads the file over the present settings. A damaged file is reported and written anew.
void ReadConfig();

// Drops every change since the file was last written: what cancelling a settings window does.
void RevertConfig();

// Serves a settings window. `edit` changes the settings and answers whether the user confirmed. It
// runs again when they could not be saved, so in the end they are either in the file or dropped.
void ChangeSettings(const std::function<bool()>& edit);

// The file's text from the settings and back; the latter throws on damage.
std::string ConfigText();
void ApplyConfigText(std::string_view text);

// The counters of booking and asset numbers must not wait for the next WriteConfig: neither a
// killed program nor a second copy on the same books may hand a number out twice.

// A counter hands out the numbers that a record holds (IsNumberInRange); it stands behind the last
// once it has handed that out.
inline bool IsCounterInRange(double counter) {
  return counter >= kFirstNumber && counter <= kLastNumber + 1.0;
}

// Thrown by ClaimNumber when the counter has no number left.
class NumbersUsedUp : public RunTimeError {
 public:
  NumbersUsedUp() : RunTimeError(ErrorNumber::kOutOfRange) {}
};

// The number under which a record with `number` is stored: the counter's when it has none in the
// range, and then the counter moves on; a number of its own moves the counter past it.
int32_t ClaimNumber(double& counter, int32_t number);

// Runs a save. When it fails, tells the user why, and answers false: that the counter has no
// number left, or message 2.
bool SavedOrTold(const std::function<void()>& save);

// Puts counters that moved into the file, and nothing else of the settings. Throws when it cannot.
void SaveMovedCounters();

// Catches up with what another copy of the program has stored.
void AdoptStoredCounters();

// Puts the booking counter back to `counter` and saves it, for a run whose bookings have all been
// taken back: the numbers from there on were claimed by those alone. Throws when it cannot.
void GiveBackBookingNumbers(double counter);

// Before the program waits for input: saves the counters, and reports a failure once.
void SaveCountersOrTell();

// A counter that the file does not give, or gives outside the range, follows the highest number
// stored in the client's records. Those lie above this layer, so start-up hands in the search.
struct HighestStoredNumbers {
  std::function<int32_t()> booking, asset;
};
void FindHighestNumbersWith(HighestStoredNumbers search);

// While a run of many bookings lasts, the file holds the booking counter ahead of the numbers that
// the run claims, and a booking need not save it first. Whatever moment the run is killed at, no
// number that it has stored is handed out again; what it has not taken is given back at the next
// save after it.
class BookingNumberReservation {
 public:
  BookingNumberReservation();  // throws when the counter cannot be saved
  BookingNumberReservation(const BookingNumberReservation&) = delete;
  ~BookingNumberReservation();
};

}  // namespace kob
