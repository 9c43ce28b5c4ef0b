#include "books/windows/journals.h"

#include "books/records/booking_list.h"
#include "books/rules/sums.h"
#include "books/windows/journal_dialogs.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "output/lists/list_window.h"
#include "platform/windows.h"

namespace kob {
namespace {

using Title = std::function<std::string(const Sums&)>;

Title TitleWithSums(const std::string& name) {
  return [name](const Sums& sums) {
    return name + " => MwSt=" + AmountText(sums.vat) + " ; Netto=" + AmountText(sums.net) +
           " ; Brutto=" + AmountText(sums.gross);
  };
}

Journal Collect(const JournalChoice& choice, const BookingTest& belongs) {
  const Hourglass busy;
  return CollectJournal(DateFilter(choice.periodKey), belongs, choice.order);
}

// `field` is the one by which a booking belongs to the chosen account.
void ShowJournal(const JournalChoice& choice, Int32 BookingRecord::*field, const Title& title) {
  OpenBookingFile();
  OpenAccountFile();
  const Journal journal = Collect(choice, [&](const BookingRecord& booking) {
    return !choice.account || booking.*field == *choice.account;
  });
  ShowRecordList(journal.records, kBookingListFileName, ListKind::kBookings, ListMode::kView,
                 title(journal.sums), gLayoutBookings);
  CloseFile(kBookingFile.channel);
  CloseFile(kAccountFile.channel);
}

std::string CashBookHeading(std::optional<int32_t> account) {
  const bool real = account && ReadAccountRecord(*account);
  const std::string name = real      ? Trim(gAccountRec.bezeichnung)
                           : account ? "Sonstige Konten"
                                     : "alle Konten";
  const double openingBalance = real ? gAccountRec.openingBalance : 0.0;
  return "Umsatzliste für "_ansi + name + ": Anfangsbestand=" + AmountText(openingBalance);
}

}  // namespace

void BookingJournal() {
  if (const auto choice = BookingJournalDialog()) {
    ShowJournal(*choice, &BookingRecord::konto, TitleWithSums("Buchungsjournal"));
  }
}

void AccountJournal() {
  if (const auto choice =
          AccountJournalDialog("Kontenbuchungen ausgeben", AccountChoiceMode::kBookingAccounts)) {
    ShowJournal(*choice, &BookingRecord::konto, TitleWithSums("Kontojournal"));
  }
}

void CashBook() {
  if (const auto choice = AccountJournalDialog("Saltenliste (Kassenbuch) ausgeben",
                                               AccountChoiceMode::kMoneyAccounts)) {
    ShowJournal(*choice, &BookingRecord::geldkonto, [&](const Sums& sums) {
      return CashBookHeading(choice->account) + " ; Umsatz=" + AmountText(sums.gross);
    });
  }
}

}  // namespace kob
