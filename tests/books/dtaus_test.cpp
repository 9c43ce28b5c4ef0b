/*
 * Checks DTAUS payment files from both ends: field by field against exact bytes, and as a whole by
 * reading them back and comparing sums. Each order starts from one valid record, which a test
 * changes in the one respect it is about. DtausFault decides whether an order may be written and
 * MakeDtausFile turns orders into bytes. The resulting layout is a 128-byte A record, a 256-byte C
 * record per payment and a 128-byte E record that repeats count and sums. ReadDtaus walks that
 * layout using offsets of its own, so writer and reader are compared through the bytes alone.
 */
#include "books/rules/dtaus.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

#include "frame/base/strings.h"

namespace kob {
namespace {

using testing::Optional;

// Day before month: the A record shows this date as 150396, and the dated file names carry the
// same six digits.
constexpr Date kToday{15, 3, 1996};

std::string Pad(std::string_view text, size_t width) { return CutAndFill(text, ' ', width); }

// Builds an order that passes DtausFault as long as the arguments do. The orderer is fixed, so the
// byte tests can spell out its 37050198 and 0001234567.
DtaBookingRecord Order(double amount, std::string_view account, std::string_view bankCode,
                       std::string_view name = "Meier") {
  DtaBookingRecord order = AllBlanks<DtaBookingRecord>();
  order.nummer = 0;
  order.betrag = amount;
  order.party.name = name;
  order.party.kontonummer = account;
  order.party.bankleitzahl = bankCode;
  order.orderer.name = "Müller & Söhne"_ansi;
  order.orderer.kontonummer = "1234567";
  order.orderer.bankleitzahl = "37050198";
  for (auto& line : order.verwendungszweck) line = "";
  order.flags = 0;
  return order;
}

// Cutting has to forgive binary rounding: 0.7 + 0.1 + 0.2 is stored slightly below 1, and a bare
// truncation of the cents would give 99 instead of 100. The allowance must stay small, since
// 0.019999 is still 1 cent and not 2. A value too wide loses its leading digits, so 12345678901 in
// ten places becomes 2345678901.
TEST(Dtaus, DigitFieldsCutTheDecimalsAndKeepTheRightmostDigits) {
  const struct {
    double value;
    int width, decimals;
    const char* digits;
  } kCases[] = {
      {12.3, 11, 2, "00000001230"},
      {0.5, 4, 2, "0050"},
      {12.349, 11, 2, "00000001234"},
      {0.7 + 0.1 + 0.2, 13, 2, "0000000000100"},
      {12345678901, 10, 0, "2345678901"},
      {216, 4, 0, "0216"},
      {0, 8, 0, "00000000"},
      {0.019999, 4, 2, "0001"},
  };
  for (const auto& [value, width, decimals, digits] : kCases) {
    EXPECT_EQ(DigitField(value, width, decimals), digits) << value;
  }
}

TEST(Dtaus, NamesAreInTheBanksCharacterSet) {
  EXPECT_EQ(DtausCharset("Müller & Söhne"_ansi), "M]LLER & S\\HNE");
  EXPECT_EQ(DtausCharset("Straße, Äpfel, Öl, Übel, é"_ansi), "STRA~E, [PFEL, \\L, ]BEL, É"_ansi);
}

// The last letter of the extension counts the copies of a day from A, so index 1 gives DTB and the
// highest index gives DTZ. The refused names probe the edges of the pattern: [ is the character
// right after Z, a digit stands where the dot belongs, a path leads the name, the kind is unknown,
// or a date digit is lacking.
TEST(Dtaus, TheDatedCopyIsNamedByKindDayAndItsPlaceInTheDay) {
  EXPECT_EQ(DatedDtausCopy(DtausKind::kTransfers, kToday), "UE150396.DTA");
  EXPECT_EQ(DatedDtausCopy(DtausKind::kDebits, {1, 12, 2003}), "LA011203.DTA");
  EXPECT_EQ(DatedDtausCopy(DtausKind::kTransfers, kToday, 1), "UE150396.DTB");
  EXPECT_EQ(DatedDtausCopy(DtausKind::kDebits, kToday, kDtausCopiesADay - 1), "LA150396.DTZ");
  for (const char* name : {"UE150396.DTA", "LA311299.DTZ"}) EXPECT_TRUE(IsDatedDtausCopy(name));
  for (const char* name : {"BUCHUNG.KDT", "UE150396.DT[", "UE1503960DTA", "..\\UE1503.DTA",
                           "XX150396.DTA", "UE15039.DTA"}) {
    EXPECT_FALSE(IsDatedDtausCopy(name)) << name;
  }
}

// Both limits are inclusive for valid amounts: 0.01 and 999999999.99 pass. The upper one fits the
// eleven cent digits of a C record, where 1e9 would need twelve. NaN must come out as too large
// although every ordered comparison with it is false, so the form of the range test matters. A
// bank code made only of blanks counts as missing.
TEST(Dtaus, AnOrderTheBankWouldRejectIsAFault) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::string kSmall = "Der Betrag ist kleiner als 0,01.";
  const std::string kLarge = "Der Betrag ist zu groß."_ansi;
  const std::string kMissing = "Es fehlt eine Kontonummer oder Bankleitzahl.";
  const struct {
    double amount;
    const char *account, *bankCode;
    std::optional<std::string> fault;
  } kCases[] = {
      {0.01, "1", "2", std::nullopt}, {999999999.99, "1", "2", std::nullopt},
      {0, "1", "2", kSmall},          {0.009, "1", "2", kSmall},
      {-5, "1", "2", kSmall},         {1e9, "1", "2", kLarge},
      {kInfinity, "1", "2", kLarge},  {std::nan(""), "1", "2", kLarge},
      {5, "", "2", kMissing},         {5, "1", "  ", kMissing},
  };
  for (const auto& [amount, account, bankCode, fault] : kCases) {
    EXPECT_EQ(DtausFault(Order(amount, account, bankCode)), fault) << amount << account;
  }
  DtaBookingRecord order = Order(5, "1", "2");
  order.orderer.kontonummer = "";
  EXPECT_THAT(DtausFault(order), Optional(kMissing));
}

// Blanks are dropped before padding, wherever they stand, so " 12 345 67" becomes 0001234567. The
// same digits must reach the A and C records and the sums in E, hence the look at all three.
TEST(Dtaus, NumbersWrittenInGroupsCarryAllTheirDigits) {
  DtaBookingRecord order = Order(1, "987 654", "2005 0550");
  order.orderer.kontonummer = " 12 345 67";
  order.orderer.bankleitzahl = "370 50198";
  // An assertion rather than an expectation, because the bytes below mean nothing for an order
  // that was refused.
  ASSERT_EQ(DtausFault(order), std::nullopt);
  const std::string bytes = MakeDtausFile(DtausKind::kTransfers, {&order, 1}, kToday).bytes;
  EXPECT_EQ(bytes.substr(7, 8), "37050198");
  EXPECT_EQ(bytes.substr(60, 10), "0001234567");
  // This view points into bytes, which therefore has to be a named string that outlives it.
  const std::string_view c = std::string_view(bytes).substr(128, 256);
  EXPECT_EQ(c.substr(5, 8), "37050198");
  EXPECT_EQ(c.substr(13, 8), "20050550");
  EXPECT_EQ(c.substr(21, 10), "0000987654");
  EXPECT_EQ(c.substr(61, 18), "370501980001234567");
  EXPECT_EQ(bytes.substr(384 + 30, 34), "0000000000098765400000000020050550");
}

// Leading zeros don't count towards the length: 01234567890 has eleven characters but ten
// significant digits and passes. A typed [ is refused because in the file it would read as Ä. The
// message quotes the character as entered, é and not É, and a tab by name. Texts are numbered from
// 1, so verwendungszweck[0] is reported as 1.
TEST(Dtaus, AnOrderWhoseNumbersOrTextsTheFileCannotCarryIsAFault) {
  const std::string kDigitsOnly = " darf nur Ziffern und Leerzeichen enthalten.";
  const std::string kUnknown = " enthält ein Zeichen, das die Bank nicht annimmt: "_ansi;
  using Change = std::function<void(DtaBookingRecord&)>;
  const struct {
    Change change;
    std::optional<std::string> fault;
  } kCases[] = {
      {[](auto& o) { o.party.kontonummer = "98765A"; }, "Die Kontonummer" + kDigitsOnly},
      {[](auto& o) { o.party.kontonummer = "9876-54"; }, "Die Kontonummer" + kDigitsOnly},
      {[](auto& o) { o.party.kontonummer = "1.5"; }, "Die Kontonummer" + kDigitsOnly},
      {[](auto& o) { o.party.bankleitzahl = "2005O550"; }, "Die Bankleitzahl" + kDigitsOnly},
      {[](auto& o) { o.orderer.kontonummer = "12\t34"; },
       "Die Kontonummer des Auftraggebers" + kDigitsOnly},
      {[](auto& o) { o.orderer.bankleitzahl = "x"; },
       "Die Bankleitzahl des Auftraggebers" + kDigitsOnly},
      {[](auto& o) { o.party.kontonummer = "12345678901"; },
       "Die Kontonummer hat mehr als 10 Stellen."},
      {[](auto& o) { o.orderer.bankleitzahl = "200505501"; },
       "Die Bankleitzahl des Auftraggebers hat mehr als 8 Stellen."},
      {[](auto& o) { o.party.kontonummer = "01234567890"; }, std::nullopt},
      {[](auto& o) { o.party.name = "Meier\tSohn"; }, "Der Name" + kUnknown + "Tabulator"},
      {[](auto& o) { o.verwendungszweck[0] = "Rechnung 5 €"_ansi; },
       "Der Verwendungszweck 1" + kUnknown + "\"€\""_ansi},
      {[](auto& o) { o.verwendungszweck[1] = "Café"_ansi; },
       "Der Verwendungszweck 2" + kUnknown + "\"é\""_ansi},
      {[](auto& o) { o.orderer.name = "Meier [GmbH]"; },
       "Der Name des Auftraggebers" + kUnknown + "\"[\""},
      // What the bank takes, lower case and umlauts becoming its own capitals; and what stays out
      // of the file.
      {[](auto& o) { o.party.name = "Groß- & Söhne, 1.+2./3.*$%"_ansi; }, std::nullopt},
      {[](auto& o) { o.verwendungszweck[2] = "nicht in der Datei: €"_ansi; }, std::nullopt},
      {[](auto& o) { o.party.ort = "Köln (Rhein)"_ansi; }, std::nullopt},
  };
  for (const auto& [change, fault] : kCases) {
    // A fresh order for each case, so one change can't hide or cause the fault of the next.
    DtaBookingRecord order = Order(5, "1", "2");
    change(order);
    EXPECT_EQ(DtausFault(order), fault) << (fault ? *fault : "none");
  }
}

// The expected strings are put together field by field, so a field that shifts or changes width
// shows up here even when the sums still agree. The C record fills 256 bytes although its length
// field says 0216, which makes the file 128 + 256 + 128 = 512 bytes.
TEST(Dtaus, OneTransferIsAHeaderAPaymentAndATrailer) {
  DtaBookingRecord order = Order(12.30, "987654321", "20050550");
  order.verwendungszweck[0] = "Rechnung 4711";
  // The third text must leave no trace: the record has only blanks after 0102.
  order.verwendungszweck[2] = "nicht in der Datei";
  const DtausFile file = MakeDtausFile(DtausKind::kTransfers, {&order, 1}, kToday);
  const std::string orderer = Pad("M]LLER & S\\HNE", 27);
  EXPECT_EQ(file.bytes.substr(0, 128), "0128AGK37050198" + std::string(8, '0') + orderer +
                                           "150396    0001234567" + std::string(10, '0') +
                                           std::string(48, ' '));
  EXPECT_EQ(file.bytes.substr(128, 256),
            "0216C370501982005055009876543210000000000000"
            "51000 00000001230370501980001234567" +
                std::string(11, '0') + "   " + Pad("MEIER", 27) + std::string(8, ' ') + orderer +
                Pad("RECHNUNG 4711", 27) + "   0102" + std::string(27 + 40, ' '));
  EXPECT_EQ(file.bytes.substr(384),
            "0128E     00000010000000001230"
            "00000000987654321"
            "00000000020050550" +
                std::string(13, '0') + std::string(51, ' '));
  EXPECT_EQ(file.bytes.size(), 512u);
}

// Reads a DTAUS file by its record layout, as a bank would.
struct ReadFile {
  std::string kind;
  int64_t count = 0, cents = 0, accounts = 0, bankCodes = 0;  // over the C records
  // Starting at -1 keeps a trailer value that was never read from matching a sum of zero.
  int64_t trailerCount = -1, trailerCents = -1, trailerAccounts = -1, trailerBankCodes = -1;
  std::vector<std::string> textKeys, payees;
};

ReadFile ReadDtaus(std::string_view bytes) {
  // Checks for digits before converting, since stoll would quietly accept leading blanks or a sign
  // and hide a badly filled field.
  const auto number = [](std::string_view record, size_t at, size_t width) {
    const std::string_view digits = record.substr(at, width);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), digits.npos) << digits;
    return std::stoll(std::string(digits));
  };
  ReadFile file;
  EXPECT_EQ(bytes.substr(0, 5), "0128A");
  file.kind = bytes.substr(5, 2);
  size_t at = 128;
  // Steps by the 256 bytes a C record occupies and stops at the first record that doesn't begin
  // with 0216C. What remains must be exactly the E record.
  for (; bytes.substr(at, 5) == "0216C"; at += 256) {
    const std::string_view c = bytes.substr(at, 256);
    ++file.count;
    file.bankCodes += number(c, 13, 8);
    file.accounts += number(c, 21, 10);
    file.cents += number(c, 50, 11);
    file.textKeys.emplace_back(c.substr(44, 5));
    file.payees.emplace_back(c.substr(93, 27));
    EXPECT_EQ(c.substr(185, 4), "0102");
  }
  const std::string_view e = bytes.substr(at);
  EXPECT_EQ(e.size(), 128u);
  EXPECT_EQ(e.substr(0, 5), "0128E");
  file.trailerCount = number(e, 10, 7);
  file.trailerCents = number(e, 17, 13);
  file.trailerAccounts = number(e, 30, 17);
  file.trailerBankCodes = number(e, 47, 17);
  return file;
}

// The trailer has to add up the cut cents, not cut the sum of the amounts. The first four amounts,
// 12.362, 24.714, 37.051 and 49.403, give 1236 + 2471 + 3705 + 4940 = 12352 cents, while their
// uncut sum of 123.530 would give 12353.
TEST(Dtaus, TheTrailerHoldsTheSumsOfWhatThePaymentsHold) {
  for (const DtausKind kind : {DtausKind::kTransfers, DtausKind::kDebits}) {
    std::vector<DtaBookingRecord> orders;
    for (int i = 1; i <= 40; ++i) {
      // Third decimals, which the file cuts off, and accounts of every length.
      const double amount = i * 12.347 + (i % 3) * 0.005 + 0.01;
      // Gives ten digits when i is a multiple of 10 and nine otherwise, so both full and
      // zero-padded account fields enter the sum.
      const std::string account = std::to_string(1234567890LL / (i % 10 + 1) + i);
      orders.push_back(Order(amount, account, std::to_string(10000000 + i * 9137),
                             "Empfänger Nummer "_ansi + std::to_string(i) + " mit langem Namen"));
    }
    const DtausFile written = MakeDtausFile(kind, orders, kToday);
    const ReadFile file = ReadDtaus(written.bytes);
    EXPECT_EQ(file.kind, kind == DtausKind::kDebits ? "LK" : "GK");
    EXPECT_EQ(file.count, 40);
    EXPECT_EQ(file.trailerCount, file.count);
    EXPECT_EQ(file.trailerCents, file.cents);
    EXPECT_EQ(file.trailerAccounts, file.accounts);
    EXPECT_EQ(file.trailerBankCodes, file.bankCodes);
    EXPECT_EQ(written.totals.cents, file.cents);
    EXPECT_EQ(written.totals.accounts, file.accounts);
    EXPECT_EQ(file.textKeys.front(), kind == DtausKind::kDebits ? "05000" : "51000");
    // The name is cut to the 27 places of its field, with Ä taking one of them.
    EXPECT_EQ(file.payees.front(), "EMPF[NGER NUMMER 1 MIT LANG");
  }
}

}  // namespace
}  // namespace kob
