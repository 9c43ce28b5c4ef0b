// Printing to a PDF file through the real print dialog, and reading what came of it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/script.h"

namespace kob {

// One step of a script, for when the print dialog is up. The file must not exist yet.
Step PrintToPdf(std::filesystem::path file);

// The same in a journey. Waits for the dialog, and then for the file.
void PrintToPdfOnDesktop(const std::filesystem::path& file);

// As ANSI text. PdfText keeps the layout and ends each page with "\f".
std::string PdfText(const std::filesystem::path& file);
std::vector<std::string> PdfPages(const std::filesystem::path& file);
// The lines that are not empty, trimmed and with one blank for every run of blanks.
std::vector<std::string> PdfLines(const std::filesystem::path& file);

}  // namespace kob
