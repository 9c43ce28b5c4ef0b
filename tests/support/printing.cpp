/*
 * Prints to a PDF file through the print dialog, either by injected input or by real keys, and
 * reads the result back with pdftotext. The page and line readers both build on PdfText.
 */
#include "tests/support/printing.h"

#include <sstream>

#include "tests/support/desktop.h"

namespace kob {

namespace fs = std::filesystem;

// Both ways: the last printer of the list is the PDF file, and its name is two tab stops on.

Step PrintToPdf(fs::path file) {
  // The path is captured by value because the step runs after this function has returned.
  return [=] {
    ExpectText("Ausgabe&datei")();
    InjectAccessLetter('n');
    InjectKey(Key::kEnd);
    InjectText("\n\t\t" + Typed(file) + '\n');
  };
}

void PrintToPdfOnDesktop(const fs::path& file) {
  Journey::AwaitTitle("Drucken");
  Journey::Keys("alt+n End Return Tab Tab");
  Journey::Write(file.string() + '\n');
  // The marker stands at the end of a PDF, so a file still being written does not end the wait.
  Await("the PDF file", [&] { return HostBytes(file).find("%%EOF") != std::string::npos; });
}

std::string PdfText(const fs::path& file) {
  return Utf8ToAnsi(Output({"pdftotext", "-layout", file, "-"}));
}

std::vector<std::string> PdfPages(const fs::path& file) {
  const std::string text = PdfText(file);
  const auto pages = Split(text, '\f');
  // Each page ends with a form feed, so "a\fb\f" splits into "a", "b" and an empty piece, which is
  // dropped.
  return {pages.begin(), pages.end() - 1};
}

std::vector<std::string> PdfLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream text(PdfText(file));
  for (std::string laidOut; std::getline(text, laidOut);) {
    // Reading by words drops the layout: "  Summe   12,00" becomes "Summe 12,00".
    std::istringstream words(laidOut);
    std::string line;
    for (std::string word; words >> word;) line += (line.empty() ? "" : " ") + word;
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace kob
