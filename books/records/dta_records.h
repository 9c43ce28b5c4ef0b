// The client's bank connections in "DTAKONTO.KDT", and its transfers and direct debits in
// "DTABUCH.KDT". The key of a live record is its own record number.
#pragma once

#include "books/records/booking_record.h"
#include "frame/store/fields.h"
#include "frame/store/number_list.h"
#include "frame/store/registry.h"

namespace kob {

struct BankConnection {
  Text<28> name, ort;
  Text<11> kontonummer;
  Text<9> bankleitzahl;
  Text<28> bank;
};

struct DtaAccountRecord {
  Int32 nummer;  // -1 marks a free record
  BankConnection holder;
  std::array<Text<28>, 5> verwendungszweck;
  Text<61> bemerkung;
};
static_assert(sizeof(DtaAccountRecord) == kDtaAccountFile.recordLength);

enum DtaBookingFlags : uint16_t { kDtaDebit = 1, kDtaExecuted = 2 };

struct DtaBookingRecord {
  Int32 nummer;          // -1 marks a free record
  BankConnection party;  // the payee of a transfer, the payer of a debit
  Double betrag;
  std::array<Text<28>, 5> verwendungszweck;
  BankConnection orderer;
  Text<31> bemerkung;
  Text<12> datum;
  Flags16 flags;
};
static_assert(sizeof(DtaBookingRecord) == kDtaBookingFile.recordLength);

inline DtaAccountRecord gDtaAccountRec;
inline DtaBookingRecord gDtaBookingRec;
// The buffer holds a record that was never saved.
inline bool gDtaAccountBlank = true, gDtaBookingBlank = true;

// Give the blank record and false for a number outside the file, a free or an unreadable record.
bool ReadDtaAccountRecord(int32_t n);
bool ReadDtaBookingRecord(int32_t n);
void BlankDtaAccountRecord();
void BlankDtaBookingRecord();

// Whether a bank could find the account.
bool HasNumbers(const BankConnection& connection);

// Write the buffer as record n, with n as its key. One that lacks an account number or bank code is
// declined while it has no key, and asked about while it is new.
SaveResult SaveDtaAccountRecord(int32_t n);
SaveResult SaveDtaBookingRecord(int32_t n);

// The live records whose texts contain those of `example`; none for an example without any text.
// The ordering party, the amount and the date of an order do not count.
RecordNumberList SearchDtaAccounts(const DtaAccountRecord& example);
RecordNumberList SearchDtaBookings(const DtaBookingRecord& example);

}  // namespace kob
