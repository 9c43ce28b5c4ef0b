/*
 * Keeps the client's settings as a text of tagged sections; one table ties each tag to the global
 * variables that hold its values. The booking and asset counters also have a path of their own, so
 * they can be stored without writing any other setting. Claiming a number moves a counter and
 * marks it unsaved; a save puts it into the file and clears the mark. During a reservation the
 * file instead holds a booking counter ahead of the one in memory. Reading the file raises a
 * counter that is in range but does not lower it, so a revert has to reset the counters first.
 */
#include "frame/settings/config.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "frame/base/date_filter.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/restore.h"
#include "frame/base/strings.h"
#include "frame/base/titles.h"
#include "frame/settings/messages.h"
#include "frame/settings/settings.h"
#include "frame/settings/tagged_file.h"
#include "platform/alert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr const char* kCounterTag = "Allgemein_V2";
constexpr const char* kTextsTag = "KOB_Fakt$";
constexpr size_t kStoredTransferAccounts = 11;  // of the twelve places, in the oldest section

// kMoved means that a save is due, kUnsavable that it is still due but the last write failed.
// ClaimNumber turns the latter back into kMoved when it moves a counter.
enum class Counters { kSaved, kMoved, kUnsavable };
Counters gCounters = Counters::kSaved;

HighestStoredNumbers gHighestStored;

// What the file holds while a run has booking numbers reserved.
struct Reservation {
  double start, bookingsUpTo, asset;
};
std::optional<Reservation> gReservation;

// Far enough ahead that a long run saves seldom, near enough that a kill leaves no great gap.
constexpr double kLeastReserved = 1000;

// Whether the file read last gave each counter in range.
struct GivenCounters {
  bool booking = false, asset = false;
};
GivenCounters gGivenCounters;

using Setting =
    std::variant<std::string*, double*, int*, int16_t*, uint8_t*, bool*, AccountSortOrder*>;

// Some sections have always held all their values, whatever their count line says.
enum class Length { kFixed, kCounted };

struct ConfigSection {
  std::string_view tag;
  Length length;
  std::vector<Setting> settings;
};

template <class Array>
std::vector<Setting> AllOf(Array&& array, std::vector<Setting> before = {}) {
  for (auto& element : array) before.emplace_back(&element);
  return before;
}

const std::vector<ConfigSection>& Sections() {
  const auto stored = [](auto& accounts) {
    return std::span(accounts).first(kStoredTransferAccounts);
  };
  // A thirteenth place would fit neither import section and be lost on saving, so the build stops
  // here instead.
  static_assert(std::size(gTransferMoneyAccounts) == kStoredTransferAccounts + 1);
  static const std::vector<ConfigSection> sections = {
      {"FAKT_PATH", Length::kFixed, {&gInvoicingPath}},
      {"FOR_LIST",
       Length::kFixed,
       {&gLayoutAccounts, &gLayoutCustomers, &gLayoutClients, &gLayoutOrders, &gLayoutBookings,
        &gLayoutDtaAccounts, &gLayoutDtaBookings, &gLayoutAssets}},
      {kTextsTag, Length::kCounted, AllOf(gSettingsTexts)},
      {"Komma", Length::kFixed, {&gDecimals}},
      {"MwSt", Length::kCounted, AllOf(gVatRates)},
      {"KOB_Fakt|", Length::kCounted, AllOf(gSettingsBytes)},
      {"FormulEin", Length::kFixed, AllOf(gInputFormTexts, {&gInputFormsOn})},
      {"IMPORT", Length::kFixed,
       AllOf(stored(gTransferMoneyAccounts), AllOf(stored(gTransferVatAccounts)))},
      // The places that the section above has no room for; a program that does not know them
      // passes over them.
      {"IMPORT_V2",
       Length::kCounted,
       {&gTransferVatAccounts[kStoredTransferAccounts],
        &gTransferMoneyAccounts[kStoredTransferAccounts]}},
      {kCounterTag, Length::kFixed, {&gNextBookingNumber, &gNextAssetNumber, &gGeneralFlags}},
      {"SICHERN", Length::kCounted, AllOf(gBackupCounters, {&gBackupDir, &gAutoBackupOn})},
      {"SORT", Length::kFixed, {&gChartSortOrder}},
  };
  return sections;
}

constexpr std::pair<const char*, std::string*> kPrinterBlocks[] = {
    {"DruckerNam", &gPrinterStandard.deviceNames}, {"DruckerDev", &gPrinterStandard.deviceMode},
    {"DruckerNam1", &gPrinterSlot1.deviceNames},   {"DruckerDev1", &gPrinterSlot1.deviceMode},
    {"DruckerNam2", &gPrinterSlot2.deviceNames},   {"DruckerDev2", &gPrinterSlot2.deviceMode},
    {"DruckerNam3", &gPrinterForm.deviceNames},    {"DruckerDev3", &gPrinterForm.deviceMode},
};

std::string Written(const std::string* text) { return *text; }
// Without this overload the template below would take a bool and write 1. Read accepts every value
// but 0 as true.
std::string Written(const bool* truth) { return *truth ? "-1" : "0"; }
std::string Written(const auto* number) { return TaggedNumber(static_cast<double>(*number)); }

void Read(TaggedInput& input, std::string* text) { *text = ReadTextValue(input); }
void Read(TaggedInput& input, double* number) { *number = ReadNumberValue(input); }
void Read(TaggedInput& input, bool* truth) { *truth = ReadNumberValue(input) != 0; }
// Drops the fraction, then narrows to the target type without a check: 2.9 becomes 2. Limits are
// applied later, in LimitSettings.
template <class Whole>
void Read(TaggedInput& input, Whole* number) {
  *number = static_cast<Whole>(Truncate(ReadNumberValue(input)));
}

std::string TextOf(const ConfigSection& section) {
  std::vector<std::string> values;
  for (const Setting& setting : section.settings) {
    values.push_back(std::visit([](auto* value) { return Written(value); }, setting));
  }
  return SectionText(section.tag, values);
}

struct StoredCounters {
  double booking, asset, flags;
  size_t begin, end;  // of their section in the file
};

StoredCounters ReadCounters(const TaggedSection& section, TaggedInput& input, size_t fileSize) {
  StoredCounters stored{ReadNumberValue(input), ReadNumberValue(input), ReadNumberValue(input),
                        section.offset, 0};
  SkipLines(input, int64_t{section.count} - 3);
  // What is left unread marks the end: of 900 bytes with 640 left, the section ends at 260.
  stored.end = fileSize - input.rest.size();
  return stored;
}

// Reads the counters and passes over the other sections. An error after them does not undo
// `found`, so a file damaged further down still yields them.
std::optional<StoredCounters> FindCounters(std::string_view text) {
  std::optional<StoredCounters> found;
  Succeeds([&] {
    ReadTaggedFile(text, [&](const TaggedSection& section, TaggedInput& input) {
      if (section.tag == kCounterTag) found = ReadCounters(section, input, text.size());
      return section.tag == kCounterTag;
    });
  });
  return found;
}

// A counter out of range, as an earlier version could store, counts as not given.
GivenCounters RaiseCounters(const StoredCounters& stored) {
  // With 120 in memory, a stored 100 changes nothing and 150 wins. The answer says whether the
  // stored value was usable, not whether it won.
  const auto raise = [](double& counter, double value) {
    if (IsCounterInRange(value)) counter = std::max(counter, value);
    return IsCounterInRange(value);
  };
  return {raise(gNextBookingNumber, stored.booking), raise(gNextAssetNumber, stored.asset)};
}

// The numbers that records carry are taken, whatever the file has lost; only the user may set a
// counter below them.
void FollowStoredNumbers(GivenCounters given) {
  const auto follow = [](double& counter, const std::function<int32_t()>& highest) {
    if (!highest) return;
    // With 240 as the highest number stored, the counter must be at least 241: 200 is raised, 300
    // stays.
    const double next = highest() + 1.0;
    if (next <= counter && IsCounterInRange(counter)) return;
    counter = next;
    gCounters = Counters::kMoved;
  };
  if (!given.booking) follow(gNextBookingNumber, gHighestStored.booking);
  if (!given.asset) follow(gNextAssetNumber, gHighestStored.asset);
}

void ReadSettings(const ConfigSection& known, int32_t count, TaggedInput& input) {
  if (known.length == Length::kFixed) count = static_cast<int32_t>(known.settings.size());
  for (int32_t i = 0; i < count; ++i) {
    // A file with more values than places counts as damaged. The values read before the throw stay
    // in the settings.
    if (i == std::ssize(known.settings)) throw RunTimeError(ErrorNumber::kOutOfRange);
    if (known.tag != kTextsTag) {
      std::visit([&](auto* value) { Read(input, value); }, known.settings[i]);
    } else if (std::string text = ReadTextValue(input); !IsBlank(text)) {
      gSettingsTexts[i] = std::move(text);
    }
  }
}

// Answers false, with nothing read, when the tag is unknown. The counters are handled before the
// table because their entry there would overwrite the values in memory, even with lower ones.
bool ReadSection(const TaggedSection& section, TaggedInput& input, size_t fileSize) {
  if (section.tag == kCounterTag) {
    const StoredCounters stored = ReadCounters(section, input, fileSize);
    gGivenCounters = RaiseCounters(stored);
    gGeneralFlags = static_cast<int16_t>(Truncate(stored.flags));
    return true;
  }
  for (const ConfigSection& known : Sections()) {
    if (section.tag != known.tag) continue;
    ReadSettings(known, section.count, input);
    return true;
  }
  for (const auto& [tag, block] : kPrinterBlocks) {
    if (section.tag != tag) continue;
    // The size may be negative, so its absolute value counts; widening first keeps the lowest
    // 32-bit value from overflowing. Zero leaves the block as it is.
    if (section.count != 0) *block = ReadRawBytes(input, std::abs(int64_t{section.count}));
    return true;
  }
  return false;
}

// The settings that index a table or steer the rounding must be in range whatever the file said.
void LimitSettings() {
  gDecimals = std::clamp(gDecimals, 0, kMostDecimals);
  gChartSortOrder = std::min(gChartSortOrder, AccountSortOrder::kByKind);
  uint8_t& period = gSettingsBytes[kPeriodChoice];
  period = std::min(period, static_cast<uint8_t>(PeriodKind::kDay));
  // The stored value is one below the enum's: 0 becomes 1, and 2 or more becomes 3. ConfigText
  // takes the 1 off again.
  gBookingViewOrder = static_cast<BookingOrder>(std::min(gSettingsBytes[kStoredViewOrder] + 1, 3));
}

std::string StoredText() { return FileExists(ConfigPath()) ? ReadWholeFile(ConfigPath()) : ""; }

void WriteCounters(double booking, double asset) {
  // Set before the work, so that a throw anywhere below leaves it standing; the callers replace it
  // after success.
  gCounters = Counters::kUnsavable;
  std::string text = StoredText();
  const auto stored = FindCounters(text);
  // The flags come from the file, not from gGeneralFlags, which may hold edits that the user has
  // not confirmed.
  const std::string values[] = {TaggedNumber(booking), TaggedNumber(asset),
                                TaggedNumber(stored ? stored->flags : 0)};
  const std::string section = SectionText(kCounterTag, values);
  if (stored) {
    text.replace(stored->begin, stored->end - stored->begin, section);
  } else {
    text = WithFirstSection(text, section);
  }
  ReplaceFile(ConfigPath(), text);
}

// Saves the booking counter ahead of what the run has claimed, further the longer it has run.
void SaveReservedCounters(Reservation& reservation) {
  // Asset numbers are not reserved ahead, so a changed asset counter needs a write even while the
  // booking counter is within its stored bound.
  if (gNextBookingNumber <= reservation.bookingsUpTo && gNextAssetNumber == reservation.asset) {
    return;
  }
  // A run that began at 500 first stores 1500. At 1501 half of the 1001 numbers used is less than
  // 1000, so 2501 is stored; only past 2000 used does the lead grow.
  const double ahead = std::max(kLeastReserved, (gNextBookingNumber - reservation.start) / 2);
  const double upTo = std::max(reservation.bookingsUpTo, gNextBookingNumber + ahead);
  WriteCounters(upTo, gNextAssetNumber);
  reservation.bookingsUpTo = upTo;
  reservation.asset = gNextAssetNumber;
  gCounters = Counters::kMoved;  // the file is ahead
}

}  // namespace

std::string ConfigPath() { return JoinPath(gClientDir, gModuleName + ".CFG"); }

std::string ConfigText() {
  gSettingsBytes[kStoredViewOrder] = static_cast<uint8_t>(gBookingViewOrder) - 1;
  std::string text = SectionText("Version", std::vector<std::string>{"1.00"});
  for (const ConfigSection& section : Sections()) text += TextOf(section);
  for (const auto& [tag, block] : kPrinterBlocks) {
    if (!block->empty()) text += RawSectionText(tag, *block);
  }
  return TaggedFileText(text);
}

// Values read before the damage was found stay in force, so they are limited on the way out with
// the error as well.
void ApplyConfigText(std::string_view text) {
  try {
    ReadTaggedFile(text, [&](const TaggedSection& section, TaggedInput& input) {
      return ReadSection(section, input, text.size());
    });
  } catch (const RunTimeError&) {
    LimitSettings();
    throw;
  }
  LimitSettings();
}

void WriteConfig() {
  ReplaceFile(ConfigPath(), ConfigText());
  gCounters = Counters::kSaved;
  // That gives back what a run had reserved; its next booking reserves again.
  if (gReservation) gReservation->bookingsUpTo = gReservation->asset = 0;
}

void ReadConfig() {
  const std::string text = StoredText();
  gGivenCounters = {};
  const bool sound = Succeeds([&] { ApplyConfigText(text); });
  // Damage further up must not cost the counters.
  if (!sound) {
    if (const auto stored = FindCounters(text)) gGivenCounters = RaiseCounters(*stored);
  }
  // Has to come before the rewrite below, so that the new file already holds the corrected
  // counters.
  FollowStoredNumbers(gGivenCounters);
  if (sound) return;
  Alert(AlertIcon::kStop,
        "Die KOB-Konfigdatei ist fehlerhaft|Überprüfen Sie alle Einstellungen"_ansi, 1, " &OK ");
  WriteConfig();
}

void RevertConfig() {
  const double booking = gNextBookingNumber, asset = gNextAssetNumber;
  const Restore keepDate(gPeriodDate);
  // The counters start over too; otherwise a lower one that the file holds could not win against
  // the value in memory.
  SetDefaults();
  // Numbers that were handed out stay taken, also when the file does not know of them yet.
  if (gCounters != Counters::kSaved) {
    gNextBookingNumber = booking;
    gNextAssetNumber = asset;
  }
  ReadConfig();
}

void ChangeSettings(const std::function<bool()>& edit) {
  const double booking = gNextBookingNumber, asset = gNextAssetNumber;
  while (edit()) {
    if (Succeeds(WriteConfig)) return;
    Tell(Message::kNotSaved);
  }
  // Put back before the revert, because RevertConfig keeps unsaved counters from memory and would
  // keep what the user has just typed and cancelled.
  gNextBookingNumber = booking;
  gNextAssetNumber = asset;
  RevertConfig();
}

// With the counter at 57, a record without a number gets 57 and the counter goes to 58; one that
// brings 80 keeps it and moves the counter to 81; one that brings 40 leaves the counter alone. The
// claim is only marked here and reaches the file with a later save.
int32_t ClaimNumber(double& counter, int32_t number) {
  if (!IsNumberInRange(number)) {
    // Written as a negation so that a counter that is not a number throws as well.
    if (!(counter <= kLastNumber)) throw NumbersUsedUp();
    number = std::max(Truncate(counter), kFirstNumber);
  }
  if (number + 1.0 > counter) {
    counter = number + 1.0;
    gCounters = Counters::kMoved;
  }
  return number;
}

bool SavedOrTold(const std::function<void()>& save) {
  // NumbersUsedUp derives from RunTimeError, so it has to be caught first to get its own message.
  try {
    save();
    return true;
  } catch (const NumbersUsedUp&) {
    Tell(Message::kNumbersUsedUp);
  } catch (const RunTimeError&) {
    Tell(Message::kNotSaved);
  }
  return false;
}

void SaveMovedCounters() {
  // kUnsavable goes on as well, so a call made here tries a failed write again and may throw
  // again.
  if (gCounters == Counters::kSaved) return;
  if (gReservation) return SaveReservedCounters(*gReservation);
  WriteCounters(gNextBookingNumber, gNextAssetNumber);
  gCounters = Counters::kSaved;
}

void AdoptStoredCounters() {
  const auto stored = FindCounters(StoredText());
  if (!stored) return;
  // Unless ours are ahead of the file, it also knows best when the user has lowered one.
  const bool ahead = gCounters != Counters::kSaved;
  // With 120 in memory and 90 in the file, saved counters drop to 90 and unsaved ones stay at 120.
  // A stored value out of range is ignored.
  const auto adopt = [ahead](double& counter, double value) {
    if (IsCounterInRange(value)) counter = ahead ? std::max(counter, value) : value;
  };
  adopt(gNextBookingNumber, stored->booking);
  adopt(gNextAssetNumber, stored->asset);
}

void GiveBackBookingNumbers(double counter) {
  // Does nothing during a reservation, whose end gives numbers back by itself. The counter can
  // only go down here, say from 205 to 200.
  if (gReservation || !IsCounterInRange(counter) || counter >= gNextBookingNumber) return;
  gNextBookingNumber = counter;
  gCounters = Counters::kMoved;
  SaveMovedCounters();
}

void SaveCountersOrTell() {
  // A failed save leaves kUnsavable, so the next wait for input stays silent instead of raising
  // the same alert again.
  if (gCounters == Counters::kMoved && !Succeeds(SaveMovedCounters)) Tell(Message::kNotSaved);
}

void FindHighestNumbersWith(HighestStoredNumbers search) { gHighestStored = std::move(search); }

BookingNumberReservation::BookingNumberReservation() {
  gReservation = Reservation{gNextBookingNumber, 0, 0};
  // Declares a change although no number was claimed, or SaveMovedCounters could return at once
  // and reserve nothing.
  gCounters = Counters::kMoved;
  try {
    SaveMovedCounters();
  } catch (...) {
    // An object whose constructor throws gets no destructor call, so the slot has to be emptied
    // here.
    gReservation.reset();
    throw;
  }
}

// The file stays ahead until the next save gives back what the run has not taken.
BookingNumberReservation::~BookingNumberReservation() { gReservation.reset(); }

}  // namespace kob
