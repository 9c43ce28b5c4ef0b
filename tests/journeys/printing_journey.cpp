#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/account_record.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

TEST_F(Journey, AListIsPrintedWholeOverSeveralPages) {
  Quit(*StartWithDefaultClient());
  const auto file = clientDir / kAccountFileName;
  std::vector<AccountRecord> chart = HostRecords<AccountRecord>(file);
  for (int n = 0; n < 150; ++n) {
    chart.push_back(Account(5000 + n, "Gebühren für Bürobedarf Nr. "_ansi + std::to_string(n),
                            kExpenseAccount));
  }
  PutHostRecords(file, chart);

  const auto program = StartProgram();
  AwaitMainWindow();
  Keys("alt+l k");
  AwaitTitle("Kontenliste");
  Keys("alt+a l");
  AwaitTitle("Tabellenausgabe");
  Keys("Return");
  const auto pdf = home / "Konten.pdf";
  PrintToPdfOnDesktop(pdf);
  AwaitTitle("Kontenliste");
  Keys("Escape");
  Quit(*program);

  const std::vector<std::string> pages = PdfPages(pdf);
  EXPECT_GE(pages.size(), 3u);
  EXPECT_FALSE(IsBlank(pages.back()));
  // Each row begins with its position; the accounts come in the chart's order.
  std::vector<std::string> rows;
  for (const std::string& line : PdfLines(pdf)) {
    if (BeginsWithNumber(line)) rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), chart.size());
  for (size_t k = 0; k < chart.size(); ++k) {
    const std::string row = AlignRight(std::to_string(k + 1), 4) + '|' +
                            AlignRight(std::to_string(chart[k].nummer), 6) + '|' +
                            CutAndFill(chart[k].bezeichnung.str(), ' ', 30) + '|';
    std::string expected;
    for (const auto word : Split(row, ' ')) {
      if (!word.empty()) expected += (expected.empty() ? "" : " ") + std::string(word);
    }
    EXPECT_TRUE(rows[k].starts_with(expected)) << rows[k] << " against " << expected;
  }
}

}  // namespace
}  // namespace kob
