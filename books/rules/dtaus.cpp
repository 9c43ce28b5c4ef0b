#include "books/rules/dtaus.h"

#include <cmath>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"

namespace kob {
namespace {

constexpr int kNameWidth = 27;
constexpr int kAmountWidth = 11, kAccountWidth = 10, kBankCodeWidth = 8;
constexpr int kCents = 2;

// The digits of |value| with exactly `decimals` decimals, cut and not rounded, without the point.
std::string Digits(double value, int decimals) {
  const std::string plain = PlainNumberText(std::abs(value));
  const size_t point = plain.find('.');
  const std::string_view whole = std::string_view(plain).substr(0, point);
  const std::string_view fraction = point == plain.npos ? "" : From(plain, point + 1);
  return std::string(whole) + CutAndFill(fraction, '0', decimals);
}

std::string Zeros(int width) { return std::string(width, '0'); }
std::string Blanks(int width) { return std::string(width, ' '); }

std::string WholeField(int64_t value, int width) {
  return std::string(Last(AlignRight(std::to_string(value), width, '0'), width));
}

std::string NumberField(std::string_view text, int width) {
  return DigitField(NumberValue(Trim(text)), width, 0);
}

std::string NameField(std::string_view text) {
  return DtausCharset(CutAndFill(Trim(text), ' ', kNameWidth));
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
  return DigitField(216, 4, 0) + "C" + CutAndFill(Trim(orderer.bankleitzahl), ' ', 8) +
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
  return "0128E" + Blanks(5) + WholeField(totals.count, 7) + WholeField(totals.cents, 13) +
         WholeField(totals.accounts, 17) + WholeField(totals.bankCodes, 17) + Zeros(13) +
         Blanks(51);
}

// What the C record of the order holds, as numbers.
void Add(DtausTotals& totals, const DtaBookingRecord& order) {
  ++totals.count;
  totals.cents += std::stoll(DigitField(order.betrag, kAmountWidth, kCents));
  totals.accounts += std::stoll(NumberField(order.party.kontonummer, kAccountWidth));
  totals.bankCodes += std::stoll(NumberField(order.party.bankleitzahl, kBankCodeWidth));
}

}  // namespace

std::string DigitField(double value, int width, int decimals) {
  return std::string(Last(AlignRight(Digits(value, decimals), width, '0'), width));
}

std::string DtausCharset(std::string_view text) {
  // The German variant of ISO 646 has these in place of brackets, backslash and tilde.
  constexpr std::pair<const char*, const char*> kNational[] = {
      {"Ä"_ansi, "["}, {"Ö"_ansi, "\\"}, {"Ü"_ansi, "]"}, {"ß"_ansi, "~"}};
  std::string result = UpperCase(text);
  for (const auto& [letter, replacement] : kNational)
    result = ReplaceAll(result, letter, replacement);
  return result;
}

std::string DatedDtausCopy(DtausKind kind, Date today) {
  return (kind == DtausKind::kDebits ? "LA" : "UE") + DayText(today) + ".DTA";
}

std::optional<std::string> DtausFault(const DtaBookingRecord& order) {
  const double amount = order.betrag;
  const std::string cents = std::isfinite(amount) ? Digits(amount, kCents) : "";
  if (!cents.empty() && (amount < 0 || cents.find_first_not_of('0') == cents.npos)) {
    return "Der Betrag ist kleiner als 0,01.";
  }
  if (cents.empty() || cents.size() > kAmountWidth) return "Der Betrag ist zu groß."_ansi;
  if (!HasNumbers(order.party) || !HasNumbers(order.orderer)) {
    return "Es fehlt eine Kontonummer oder Bankleitzahl.";
  }
  return std::nullopt;
}

DtausFile MakeDtausFile(DtausKind kind, std::span<const DtaBookingRecord> orders, Date today) {
  DtausFile file;
  if (orders.empty()) return file;
  file.bytes = DtausARecord(kind, orders.front().orderer, today);
  for (const DtaBookingRecord& order : orders) {
    file.bytes += DtausCRecord(kind, order);
    Add(file.totals, order);
  }
  file.bytes += DtausERecord(file.totals);
  return file;
}

}  // namespace kob
