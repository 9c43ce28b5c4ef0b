#include "output/forms/print_job.h"

#include "tests/support/books.h"
#include "tests/support/printing.h"

namespace kob {
namespace {

using testing::ElementsAre;

class PrintJob : public BooksTest {
 protected:
  bool Print(std::string_view form, const std::vector<Step>& steps) {
    PutHostBytes(home / "TEST.FOR", form);
    bool printed = false;
    Play([&] { printed = PrintFormJob(gPrinterStandard, "Test", "C:\\TEST.FOR"); }, steps);
    return printed;
  }

  const std::filesystem::path pdf = home / "Ausdruck.pdf";
};

TEST_F(PrintJob, FillsTheFormAndPrintsLiteralTextAsItIs) {
  EXPECT_TRUE(Print("{SCHRIFT.FETT}Überschuß am {datum}\r\n"_ansi + LiteralText("{DATUM} {x"),
                    {PrintToPdf(pdf)}));
  EXPECT_THAT(PdfLines(pdf), ElementsAre("Überschuß am 15.03.1996"_ansi, "{DATUM} {x"));
}

}  // namespace
}  // namespace kob
