// Turns the readable sources in this folder into the files that the program reads.
//
//   pack text SOURCE TARGET    UTF-8 with LF becomes ANSI with CR LF
//   pack chart SOURCE TARGET   a table of accounts becomes a record file
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/store/account_record.h"

namespace kob {
namespace {

std::string ChartRecords(std::string_view table) {
  const std::map<std::string, AccountKind> kinds = {{"Ausgabe", kExpenseAccount},
                                                    {"Einnahme", kIncomeAccount},
                                                    {"Anlage", kAssetAccount},
                                                    {"Geld", kMoneyAccount}};
  std::string records;
  for (const std::string_view line : Split(table, '\n')) {
    if (IsBlank(line) || line.starts_with('#')) continue;
    const auto cells = Split(line, '|');
    BlankAccountRecord();
    gAccountRec.nummer = WholeValue(cells.at(0));
    gAccountRec.art = kinds.at(Trim(cells.at(1)));
    gAccountRec.mwst = static_cast<uint8_t>(WholeValue(cells.at(2)));
    gAccountRec.bezeichnung = Trim(cells.at(3));
    records.append(reinterpret_cast<const char*>(&gAccountRec), sizeof gAccountRec);
  }
  return records;
}

bool Pack(std::string_view kind, const char* source, const char* target) {
  std::ostringstream utf8;
  if (!(utf8 << std::ifstream(source, std::ios::binary).rdbuf())) return false;
  const std::string text = Utf8ToAnsi(utf8.str());
  std::ofstream file(target, std::ios::binary);
  file << (kind == "chart" ? ChartRecords(text) : ReplaceAll(text, "\n", kLineEnd));
  return file.flush().good();
}

}  // namespace
}  // namespace kob

int main(int count, char** arguments) {
  if (count == 4 && kob::Pack(arguments[1], arguments[2], arguments[3])) return 0;
  std::cerr << "usage: pack text|chart SOURCE TARGET\n";
  return 1;
}
