/*
 * Fills a form by scanning it for tokens in braces, replacing those with a known value and leaving
 * the others for the renderer. FormInterpreter calls FillPass until the list is used up; Run
 * carries the count of entries taken from pass to pass, and Pass returns the filled text and the
 * place where the list section begins. ListSection moves Run::taken on, which is what brings the
 * loop to its end.
 */
#include "output/forms/interpreter.h"

#include <algorithm>
#include <utility>

#include "books/records/sister_records.h"
#include "books/rules/order_sums.h"
#include "frame/base/directories.h"
#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/messages.h"
#include "output/forms/placeholders.h"
#include "output/forms/print_progress.h"
#include "output/forms/resolver.h"
#include "output/forms/tokens.h"
#include "platform/alert.h"
#include "platform/folders.h"

namespace kob {
namespace {

constexpr size_t kLongForm = 30000, kLongestForm = 32000;
constexpr int kMostRows = 32767;
constexpr std::string_view kSectionStart = "{LISTE.", kOrderTotalStart = "{GESAMTPREIS";

struct Run {
  OutputMode mode;
  const std::optional<PrintList>& list;
  size_t taken = 0;
  // Kept for the whole run, so that the alert for a missing brace appears once and not in each
  // pass.
  bool toldUnclosed = false;

  bool HasEntriesLeft() const { return list && taken < list->records.size() && !gAbortFlag; }
};

struct Pass {
  std::string text;
  // Points into the caller's form, not into `text`, so it stays valid as the next pass's form
  // after this Pass is gone.
  std::string_view fromSection;  // the form from its list section on; empty without one
};

// Nothing in this program adds to these totals.
std::optional<std::string> TotalText(std::string_view name) {
  if (name == "{MWST}" || name == "{MWST0}" || name == "{MWST1}" || name == "{MWST2}") {
    return FixedNumberText(0, 9, 2);
  }
  if (name == "{NETTOSUMME}" || name == "{GESAMTSUMME}") return AmountText(0, 9);
  if (name == "{ZWISCHENSUMME}" || name == "{GESAMTRABATT}") return AmountText(0, 14);
  return std::nullopt;
}

// "*2" doubles the total, "+5" adds to it.
std::string OrderTotalText(const std::string& argument) {
  const double total = OrderChainTotal(gOrderRec.firstLine);
  // With a total of 200, "*1.19" gives 238 and "-5" gives 195.
  return AmountText(argument.starts_with('*') ? total * NumberValue(argument.substr(1))
                                              : total + NumberValue(argument));
}

std::optional<std::string> TokenValue(std::string_view token, bool& keepBlanks) {
  const std::string name = UpperCase(token);
  if (const auto total = TotalText(name)) return total;
  if (name.starts_with(kOrderTotalStart)) {
    // The closing brace is still on the argument; NumberValue reads the number in front of it.
    return OrderTotalText(Trim(name.substr(kOrderTotalStart.size())));
  }
  std::string text(token);
  return FieldResolver(keepBlanks, text) ? std::optional(text) : std::nullopt;
}

std::string SectionRows(Run& run, std::string_view token) {
  // Without a list the section vanishes from the output.
  if (!run.list) return "";
  token.remove_prefix(kSectionStart.size());
  token.remove_suffix(1);
  // "{LISTE.20[KONTO]}" gives 20 rows of "[KONTO]". A negative count becomes 0, which ListSection
  // takes as no limit.
  const int rows = std::clamp(WholeValue(token), 0, kMostRows);
  return ListSection(run.mode, token.substr(NumberLength(token)), rows, *run.list, run.taken);
}

Pass FillPass(Run& run, std::string_view rest) {
  Pass pass;
  bool keepBlanks = false;
  while (const auto token = FindToken(rest, kBraces)) {
    PollPrintAbort();
    pass.text += TakeUpTo(rest, *token);
    size_t used = token->size();
    if (UpperCase(token->substr(0, kSectionStart.size())) == kSectionStart) {
      // Later passes of an export restart at the first section, so a second one must not replace
      // it. `rest` still begins with the token here.
      if (pass.fromSection.empty()) pass.fromSection = rest;
      const std::string rows = SectionRows(run, *token);
      // AsValue is not applied again, because RowText has already done so for each value.
      pass.text += keepBlanks ? rows : StripTrailingBlanks(rows);
    } else if (const auto value = TokenValue(*token, keepBlanks)) {
      pass.text += AsValue(run.mode, keepBlanks ? *value : StripTrailingBlanks(*value));
    } else {
      // A command may hold placeholders, so the scan goes on inside it.
      pass.text += '{';
      used = 1;
    }
    rest.remove_prefix(used);
  }
  // The exchange runs only when a brace is left over, so a sound pass does not use up the one
  // alert.
  if (rest.find('{') != rest.npos && !std::exchange(run.toldUnclosed, true)) {
    Alert(AlertIcon::kStop, "Im Formular fehlt eine schließende Klammer \"}\"."_ansi, 1,
          " &Abbruch ");
  }
  pass.text += rest;
  return pass;
}

}  // namespace

std::optional<std::string> FindForm(std::string_view formFile) {
  const std::string path =
      FileExists(formFile) ? std::string(formFile) : JoinPath(gProgramDir, LastPathPart(formFile));
  if (FileExists(path)) return path;
  Beep();
  return std::nullopt;
}

std::optional<std::string> LoadForm(std::string_view formFile) {
  const std::optional<std::string> path = FindForm(formFile);
  if (!path) return std::nullopt;
  const std::string form = ReadWholeFile(*path, kLongestForm);
  if (form.size() > kLongForm) Tell(Message::kTextTooLong);
  return form;
}

void FormInterpreter(OutputMode mode, std::string_view form, const std::optional<PrintList>& list,
                     const std::function<void(std::string_view pass)>& put) {
  // Cleared once per run, so that the run totals grow across passes; ListSection clears the
  // section totals itself.
  gFormTotals = {};
  Run run{mode, list};
  for (bool more = true; more && !gAbortFlag;) {
    Pass pass = FillPass(run, form);
    // Both conditions are needed: without a list section no entries are ever taken, and the form
    // would repeat without end.
    more = !pass.fromSection.empty() && run.HasEntriesLeft();
    if (more && mode == OutputMode::kExport) {
      form = pass.fromSection;
      // Drops the line end, whose length is the 2, from each pass but the last.
      if (pass.text.ends_with(kLineEnd)) pass.text.resize(pass.text.size() - 2);
    }
    // The view is valid only during the call, so `put` must copy what it wants to keep. A pass in
    // which printing was aborted is handed over too.
    put(pass.text);
  }
}

}  // namespace kob
