#include <csignal>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/account_record.h"
#include "tests/support/books.h"
#include "tests/support/desktop.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

class ChartPrint : public Journey {
 protected:
  // The chart grows by `count` accounts, and its list goes to the print dialog.
  std::unique_ptr<Process> StartPrint(int count, const std::string& name) {
    Quit(*StartWithDefaultClient());
    std::vector<AccountRecord> more = HostRecords<AccountRecord>(file);
    for (int n = 0; n < count; ++n) {
      more.push_back(Account(5000 + n, name + std::to_string(n), kExpenseAccount));
    }
    PutHostRecords(file, more);
    auto program = StartProgram();
    AwaitMainWindow();
    Keys("alt+l k");
    AwaitTitle("Kontenliste");
    Keys("alt+a l");
    AwaitTitle("Tabellenausgabe");
    Keys("Return");
    return program;
  }

  const std::filesystem::path file = clientDir / kAccountFileName;
  const std::filesystem::path pdf = home / "Konten.pdf";
};

TEST_F(ChartPrint, AListIsPrintedWholeOverSeveralPages) {
  const auto program = StartPrint(150, "Gebühren für Bürobedarf Nr. "_ansi);
  const std::vector<AccountRecord> chart = HostRecords<AccountRecord>(file);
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

// The focus is on the progress dialog's "Abbruch", and Enter presses it.
TEST_F(ChartPrint, EnterStopsAPrintAndGoesNoFurther) {
  const auto program = StartPrint(20'000, "Konto ");
  AwaitTitle("Drucken");
  const auto window = [] { return Output({"xdotool", "getactivewindow"}); };
  const std::string printDialog = window();
  Keys("alt+n End Return Tab Tab");
  Write(pdf.string() + "\nx");
  // The progress dialog comes up as the first page is made. The program is held while Enter is
  // pressed, so that Enter reaches it before the last page, however fast the machine.
  Await("the progress dialog", [&] {
    const std::string shown = window();
    return !shown.empty() && shown != printDialog && ActiveTitle() == "Drucken\n";
  });
  program->Signal(SIGSTOP);
  Keys("Return");
  program->Signal(SIGCONT);
  AwaitTitle("Kontenliste");
  Keys("Escape");
  Quit(*program);
  // Nothing of the print reached the file, for as long as the program ran.
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace kob
