/*
 * Turns account totals into the text of the statement. A Statement gathers three sections, and
 * each section's text and sum grow together. The order of calls matters: first the accounts, each
 * as income or as expense with its private share, then SettleVat, then private use is folded into
 * the income, and only then are the closing sums written. VAT is gathered beside the sections
 * meanwhile, because the account lines carry net amounts.
 */
#include "books/rules/profit_text.h"

#include "books/rules/tax_table.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"

namespace kob {
namespace {

// A label and its amount fill this much, unless the label is longer than its room.
constexpr size_t kLineWidth = 51, kLabelWidth = 31;

std::string Line(std::string_view text = "") { return std::string(text) + kLineEnd; }

std::string AmountLine(std::string_view label, double amount, size_t labelWidth = kLabelWidth) {
  return Line(PadWithBlanks(label, labelWidth) + AmountText(amount, kLineWidth - labelWidth));
}

std::string RuleLine(char fill) { return Line(CutAndFill("", fill, kLineWidth)); }

// A section's lines and the sum that they add to the statement.
struct Section {
  explicit Section(std::string_view title)
      : text(Line(title) + Line(CutAndFill("", '-', title.size())) + Line()) {}

  // The line shows what the sum adds: a share of a sum can lie halfway between two cents.
  void Add(std::string_view label, double amount) {
    const double rounded = RoundAmount(amount);
    text += AmountLine(label, rounded);
    sum += rounded;
  }

  std::string text;
  double sum = 0;
};

struct Statement {
  Section income{"Betriebseinnahmen:"};
  Section privateUse{"Eigenverbrauch (Privatanteil):"};
  Section expenses{"Betriebsausgaben:"};
  // The private VAT is kept apart from vatCollected, so SettleVat does not count it in what is due
  // to the tax office.
  double vatCollected = 0, inputVat = 0, privateVat = 0;

  void AddExpense(std::string_view name, const Sums& sums) {
    expenses.Add(name, sums.net);
    // Rounded account by account, as the net amounts are, since the settlement works with whole
    // cents.
    inputVat += RoundAmount(sums.vat);
  }

  void AddAccount(const AccountRecord& account, const Sums& sums) {
    const std::string name = StripTrailingBlanks(account.bezeichnung);
    if (CountsAsIncome(account)) {
      income.Add(name, sums.net);
      vatCollected += RoundAmount(sums.vat);
      return;
    }
    AddExpense(name, sums);
    // Reached for expense accounts only. The expense stays whole and the private share comes back
    // as income: net 1000, VAT 190 and a share of 0.25 list 1000 as expense, and 250 and 47.50 as
    // private use under "Anteil 25%".
    if (const double share = account.privat; share != 0) {
      const std::string rate = VatRateText(VatIndexOf(account));
      privateUse.Add(name + " Anteil " + PlainNumberText(share * 100) + "%", sums.net * share);
      privateUse.Add("Umsatzsteuer " + rate + "%", sums.vat * share);
      privateVat += RoundAmount(sums.vat * share);
    }
  }

  // Needs all accounts added, and may run only once, as it adds to both sums. With 190 collected
  // and 40 paid, income gains 190 and expenses gain 40 plus the 150 due, so the surplus stays the
  // same. With 40 collected and 190 paid, the refund of 150 joins the income: 40 + 150 - 190 is 0
  // again.
  void SettleVat() {
    income.text += Line();
    income.Add("Umsatzsteuer (aus Einnahmen):", vatCollected);
    expenses.text += Line();
    expenses.Add("Vorsteuer (aus Einkauf):", inputVat);
    // Rounded, so that amounts which cancel out pay 0.00 rather than get back 0.00.
    const double due = RoundAmount(vatCollected - inputVat);
    if (due < 0) {
      // This label is longer than the usual 31 characters, so it takes 41 and leaves 10 for the
      // amount, which keeps the line at 51. That is why the line and the sum are written here and
      // not through Add.
      income.text += Line() + AmountLine("Mehrwertsteuererstattung vom Finanzamt:", -due, 41);
      // due is negative here, so subtracting it raises the income.
      income.sum -= due;
    } else {
      expenses.text += Line() + AmountLine("gezahlte Umsatzsteuer ans Finanzamt:", due, 36);
      expenses.sum += due;
    }
  }
};

// VAT that cancels its net amount leaves a gross sum of 0, and still counts.
bool IsEmpty(const Sums& sums) { return sums.vat == 0 && sums.net == 0 && sums.gross == 0; }

std::string Heading(const ClientRecord& client) {
  std::string text = Line(std::string(20, ' ') + "Gewinnermittlung") +
                     Line(std::string(20, ' ') + "================") + Line() +
                     Line("      für Steuernummer: "_ansi + Trim(client.steuernummer));
  // A blank field still gives its line, so the heading has the same number of lines for every
  // client.
  for (const auto* field : {&client.name1, &client.name2, &client.strasse, &client.ort}) {
    text += Line(std::string(24, ' ') + Trim(*field));
  }
  return text + Line();
}

}  // namespace

std::vector<ProfitTotalsRecord> ProfitTotals(const AccountTotals& totals) {
  std::vector<ProfitTotalsRecord> records;
  // Accounts without bookings and free records get a record too, so a record's position is its
  // account's position in the chart. The sum of the unknown accounts is not among them.
  for (const AccountTotal& total : totals.chart) {
    ProfitTotalsRecord& record = records.emplace_back();
    record.mwst = total.sums.vat;
    record.netto = total.sums.net;
    record.brutto = total.sums.gross;
  }
  return records;
}

std::string ProfitStatementText(const AccountTotals& totals, const ClientRecord& client) {
  Statement statement;
  for (const AccountTotal& total : totals.chart) {
    if (!IsEmpty(total.sums)) statement.AddAccount(total.account, total.sums);
  }
  // There is no account record to take a kind or a private share from, so this goes straight to
  // the expenses.
  if (!IsEmpty(totals.unknown)) statement.AddExpense("unbekannt", totals.unknown);

  statement.SettleVat();
  Section& income = statement.income;
  // Private use is printed inside the income part and counts in its sum, so this must come before
  // the line with the total is made.
  income.text += Line() + statement.privateUse.text;
  income.sum += statement.privateUse.sum;
  income.text += Line() + AmountLine("Summe der Betriebseinnahmen:", income.sum) + RuleLine('=');
  Section& expenses = statement.expenses;
  expenses.text += Line() + AmountLine("Summe der Betriebsausgaben:", expenses.sum) + RuleLine('=');

  std::string text = Heading(client) + income.text + Line() + Line() + expenses.text + Line() +
                     AmountLine("Überschuß (Gewinn):"_ansi, income.sum - expenses.sum) +
                     RuleLine('=');
  // For information only: this VAT is already in the income through the private use section, and
  // no sum changes here. The test is on the rounded value, so a tiny binary remainder does not
  // bring up a line of 0.00.
  if (RoundAmount(statement.privateVat) != 0) {
    text += Line() + Line() +
            AmountLine("Noch abzuführende Umsatzsteuer:"_ansi, statement.privateVat) +
            RuleLine('-');
  }
  return text;
}

}  // namespace kob
