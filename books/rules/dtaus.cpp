/*
 * Turns payment orders into the bytes of a DTAUS file and takes the C records out of such a file
 * again. An order has to pass DtausFault first, because the field writers cut and pad whatever
 * they get and report nothing. MakeDtausFile then strings the records together and hands each
 * order to Add, which takes its sums from the same field texts that the C record holds.
 * DtausCRecords relies on fixed lengths: 128 bytes for the A and the E record, 256 for a C record.
 */
#include "books/rules/dtaus.h"

#include <algorithm>
#include <cmath>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"

namespace kob {
namespace {

// The record lengths add up only with these widths; another one here would break the 128 and 256
// bytes that DtausCRecords counts on.
constexpr int kNameWidth = 27;
constexpr int kAmountWidth = 11, kAccountWidth = 10, kBankCodeWidth = 8;
constexpr int kCents = 2;

// The digits of |value| with exactly `decimals` decimals, cut and not rounded, without the point.
std::string Digits(double value, int decimals) {
  // The sign is dropped here, so DtausFault tests the amount itself for being negative.
  const std::string plain = PlainNumberText(std::abs(value));
  const size_t point = plain.find('.');
  const std::string_view whole = std::string_view(plain).substr(0, point);
  const std::string_view fraction = point == plain.npos ? "" : From(plain, point + 1);
  // For 7.5 and two decimals the fraction "5" is filled up to "50", which gives "750"; a value
  // without a point gets "00".
  return std::string(whole) + CutAndFill(fraction, '0', decimals);
}

std::string Zeros(int width) { return std::string(width, '0'); }
std::string Blanks(int width) { return std::string(width, ' '); }

std::string WholeField(int64_t value, int width) {
  // A number longer than its field loses its leading digits: in a width of 4, 12345 becomes 2345
  // and 7 becomes 0007.
  return std::string(Last(AlignRight(std::to_string(value), width, '0'), width));
}

// All digits of a number that may be written in groups; those of a faultless order are nothing
// else.
std::string NumberField(std::string_view text, int width) {
  // A text with other characters becomes a field of zeros instead of an error, so NumberFault has
  // to turn it away beforehand.
  return std::string(Last(AlignRight(BankNumberDigits(text).value_or(""), width, '0'), width));
}

std::string NameField(std::string_view text) {
  // Cutting comes before the conversion. DtausCharset puts one byte in place of one, so the field
  // stays 27 wide.
  return DtausCharset(CutAndFill(Trim(text), ' ', kNameWidth));
}

// The bank's character set, in the program's upper case; DtausCharset writes the umlauts and ß in
// the bank's way.
bool BankCanCarry(char c) {
  constexpr std::string_view kBankCharacters = " .,&-/+*$%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::string_view kNationalLetters = "ÄÖÜß"_ansi;
  const char upper = UpperCase(c);
  return kBankCharacters.find(upper) != kBankCharacters.npos ||
         kNationalLetters.find(upper) != kNationalLetters.npos;
}

std::string Shown(char c) {
  if (c == '\t') return "Tabulator";
  // Without the cast an umlaut, which is negative where char is signed, would pass for a control
  // character.
  if (static_cast<unsigned char>(c) < ' ') return "Steuerzeichen";
  return '"' + std::string(1, c) + '"';
}

// The numbers and texts of an order that go into its C record, by the names the user knows them by.
// A number longer than its field would reach the bank without its first digits.
std::optional<std::string> NumberFault(const DtaBookingRecord& order) {
  const struct {
    std::string_view number;
    const char* name;
    size_t width;
  } kNumbers[] = {
      {order.party.kontonummer, "Die Kontonummer", kAccountWidth},
      {order.party.bankleitzahl, "Die Bankleitzahl", kBankCodeWidth},
      {order.orderer.kontonummer, "Die Kontonummer des Auftraggebers", kAccountWidth},
      {order.orderer.bankleitzahl, "Die Bankleitzahl des Auftraggebers", kBankCodeWidth},
  };
  for (const auto& [number, name, width] : kNumbers) {
    const std::optional<std::string> digits = BankNumberDigits(number);
    if (!digits) return name + std::string(" darf nur Ziffern und Leerzeichen enthalten.");
    // Leading zeros do not count against the width: "000123" has three digits. When there is no
    // other digit the search gives npos, which min turns into a length of 0. A blank number
    // therefore passes here, and DtausFault asks HasNumbers before.
    const size_t first = std::min(digits->find_first_not_of('0'), digits->size());
    if (digits->size() - first > width) {
      return name + std::string(" hat mehr als ") + std::to_string(width) + " Stellen.";
    }
  }
  return std::nullopt;
}

std::optional<std::string> TextFault(const DtaBookingRecord& order) {
  const std::pair<std::string_view, const char*> kTexts[] = {
      {order.party.name, "Der Name"},
      {order.orderer.name, "Der Name des Auftraggebers"},
      {order.verwendungszweck[0], "Der Verwendungszweck 1"},
      {order.verwendungszweck[1], "Der Verwendungszweck 2"},
  };
  for (const auto& [text, name] : kTexts) {
    const std::string trimmed = Trim(text);
    // The whole trimmed text is tested, even the part behind 27 characters that NameField cuts
    // off.
    const auto unknown = std::ranges::find_if_not(trimmed, BankCanCarry);
    if (unknown != trimmed.end()) {
      return std::string(name) + " enthält ein Zeichen, das die Bank nicht annimmt: "_ansi +
             Shown(*unknown);
    }
  }
  return std::nullopt;
}

std::string DayText(Date today) {
  return WholeField(today.day, 2) + WholeField(today.month, 2) + WholeField(today.year % 100, 2);
}

std::string DtausARecord(DtausKind kind, const BankConnection& orderer, Date today) {
  return "0128A" + std::string(kind == DtausKind::kDebits ? "LK" : "GK") +
         NumberField(orderer.bankleitzahl, kBankCodeWidth) + Zeros(8) + NameField(orderer.name) +
         DtausCharset(DayText(today)) + Blanks(4) +
         NumberField(orderer.kontonummer, kAccountWidth) + Zeros(10) + Blanks(48);
}

std::string DtausCRecord(DtausKind kind, const DtaBookingRecord& order) {
  const BankConnection &party = order.party, &orderer = order.orderer;
  const char* textKey = kind == DtausKind::kDebits ? kDtausTextKeyDebit : kDtausTextKeyTransfer;
  // The fields up to the second purpose line add up to 216, the length written in front; the 40
  // blanks behind them fill the record to 256 bytes.
  return DigitField(216, 4, 0) + "C" +
         CutAndFill(BankNumberDigits(orderer.bankleitzahl).value_or(""), ' ', 8) +
         NumberField(party.bankleitzahl, kBankCodeWidth) +
         NumberField(party.kontonummer, kAccountWidth) + Zeros(13) + textKey + " " +
         DigitField(order.betrag, kAmountWidth, kCents) +
         NumberField(orderer.bankleitzahl, kBankCodeWidth) +
         NumberField(orderer.kontonummer, kAccountWidth) + Zeros(11) + Blanks(3) +
         NameField(party.name) + Blanks(8) + NameField(orderer.name) +
         NameField(order.verwendungszweck[0]) + Blanks(3) + "0102" +
         NameField(order.verwendungszweck[1]) + Blanks(40);
}

std::string DtausERecord(const DtausTotals& totals) {
  // The count begins at offset 10, where DtausCRecords looks for it. All fields together make 128
  // bytes.
  return "0128E" + Blanks(5) + WholeField(totals.count, 7) + WholeField(totals.cents, 13) +
         WholeField(totals.accounts, 17) + WholeField(totals.bankCodes, 17) + Zeros(13) +
         Blanks(51);
}

// What the C record of the order holds, as numbers.
void Add(DtausTotals& totals, const DtaBookingRecord& order) {
  ++totals.count;
  // An amount of 12.349 stands in the record as 1234 cents and is added as 1234; a sum of the
  // doubles would differ from the sum over the records.
  totals.cents += std::stoll(DigitField(order.betrag, kAmountWidth, kCents));
  totals.accounts += std::stoll(NumberField(order.party.kontonummer, kAccountWidth));
  totals.bankCodes += std::stoll(NumberField(order.party.bankleitzahl, kBankCodeWidth));
}

}  // namespace

std::optional<std::string> BankNumberDigits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c != ' ' && (c < '0' || c > '9')) return std::nullopt;
    if (c != ' ') digits += c;
  }
  // Blanks alone give an empty string and not nullopt, since they hold no wrong character.
  return digits;
}

std::string DigitField(double value, int width, int decimals) {
  return std::string(Last(AlignRight(Digits(value, decimals), width, '0'), width));
}

std::string DtausCharset(std::string_view text) {
  // The German variant of ISO 646 has these in place of brackets, backslash and tilde.
  constexpr std::pair<const char*, const char*> kNational[] = {
      {"Ä"_ansi, "["}, {"Ö"_ansi, "\\"}, {"Ü"_ansi, "]"}, {"ß"_ansi, "~"}};
  // Upper case comes first, so the table needs no small umlauts. BankCanCarry refuses brackets,
  // backslash and tilde, so in a faultless order these signs stand for letters only.
  std::string result = UpperCase(text);
  for (const auto& [letter, replacement] : kNational)
    result = ReplaceAll(result, letter, replacement);
  return result;
}

std::string DatedDtausCopy(DtausKind kind, Date today, int ofTheDay) {
  // `ofTheDay` must stay below kDtausCopiesADay: 0 gives A and 25 gives Z, the last letter that
  // IsDatedDtausCopy accepts.
  return (kind == DtausKind::kDebits ? "LA" : "UE") + DayText(today) + ".DT" +
         static_cast<char>('A' + ofTheDay);
}

bool IsDatedDtausCopy(std::string_view name) {
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == text.npos;
  };
  const char last = name.empty() ? 0 : name.back();
  // The length has to be tested first, because substr throws when it starts behind the end of a
  // short name.
  return name.size() == 12 && (name.starts_with("UE") || name.starts_with("LA")) &&
         digits(name.substr(2, 6)) && name.substr(8, 3) == ".DT" && last >= 'A' &&
         last < 'A' + kDtausCopiesADay;
}

std::optional<std::string> DtausFault(const DtaBookingRecord& order) {
  const double amount = order.betrag;
  // Infinity and NaN leave `cents` empty, which passes over the test for too small and ends in the
  // one for too large.
  const std::string cents = std::isfinite(amount) ? Digits(amount, kCents) : "";
  // 0.009 is cut to nothing but zeros and so counts as too small.
  if (!cents.empty() && (amount < 0 || cents.find_first_not_of('0') == cents.npos)) {
    return "Der Betrag ist kleiner als 0,01.";
  }
  // Eleven digits hold at most 999999999.99.
  if (cents.empty() || cents.size() > kAmountWidth) return "Der Betrag ist zu groß."_ansi;
  if (!HasNumbers(order.party) || !HasNumbers(order.orderer)) {
    return "Es fehlt eine Kontonummer oder Bankleitzahl.";
  }
  if (auto fault = NumberFault(order)) return fault;
  return TextFault(order);
}

std::string DtausCRecordOf(const DtaBookingRecord& order) {
  // The text key follows the order's own flag here, but the file's kind in MakeDtausFile; the two
  // records are equal only where flag and kind agree.
  return DtausCRecord(order.flags.Has(kDtaDebit) ? DtausKind::kDebits : DtausKind::kTransfers,
                      order);
}

std::optional<std::vector<std::string>> DtausCRecords(std::string_view file) {
  constexpr size_t kShort = 128, kLong = 256;
  // The A and E records together make 256 bytes, so the size of a whole file is a multiple of 256
  // with any number of C records.
  if (file.size() < 2 * kShort || file.size() % kLong != 0 || !file.starts_with("0128A")) {
    return std::nullopt;
  }
  const std::string_view end = file.substr(file.size() - kShort);
  const size_t count = (file.size() - 2 * kShort) / kLong;
  if (!end.starts_with("0128E") || end.substr(10, 7) != WholeField(static_cast<int64_t>(count), 7))
    return std::nullopt;
  std::vector<std::string> records;
  for (size_t n = 0; n < count; ++n) {
    const std::string_view record = file.substr(kShort + n * kLong, kLong);
    if (record.substr(0, 5) != "0216C") return std::nullopt;
    records.emplace_back(record);
  }
  return records;
}

DtausFile MakeDtausFile(DtausKind kind, std::span<const DtaBookingRecord> orders, Date today) {
  DtausFile file;
  // Without orders there is no ordering party to take from front(); the result has no bytes and
  // totals of 0.
  if (orders.empty()) return file;
  file.bytes = DtausARecord(kind, orders.front().orderer, today);
  for (const DtaBookingRecord& order : orders) {
    file.bytes += DtausCRecord(kind, order);
    Add(file.totals, order);
  }
  // The E record can only be made now, when the totals include the last order.
  file.bytes += DtausERecord(file.totals);
  return file;
}

}  // namespace kob
