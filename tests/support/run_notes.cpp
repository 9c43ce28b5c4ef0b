#include "tests/support/run_notes.h"

#include "frame/base/restore.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "frame/store/run_record.h"

namespace kob {

std::string ForeignRunNote(std::string_view body) {
  const Restore number(gClientNumber);
  const Restore client(gClientRec);
  gClientNumber = 1;
  gClientRec.directory = "C:\\KOB_EA\\ANDERE";
  return RunNoteBytes(body);
}

std::vector<std::pair<std::string, std::string>> DamagedRunNotes(std::string_view body) {
  const std::string whole = RunNoteBytes(body);
  std::string changed = whole;
  const size_t digit = changed.find_first_of("123456789");
  changed[digit == changed.npos ? 0 : digit] ^= 1;
  return {{"cut", whole.substr(0, whole.size() / 2)},
          {"empty", ""},
          {"one byte longer", whole + '\0'},
          {"a byte changed", changed},
          {"without its end line", std::string(body)}};
}

}  // namespace kob
