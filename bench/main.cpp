// Measures the program on large books against a yardstick, and prints the table of what it takes
// and what it may take. Run it through bench/run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <tuple>

#include "bench/books.h"
#include "bench/measure.h"
#include "books/records/booking_record.h"
#include "frame/ui/menus.h"
#include "platform/testing.h"

namespace kob {
namespace {

namespace fs = std::filesystem;

// Indexes kRows, Measured::seconds and the times in Played, and serves as Step::row. kStart has no
// step in the script; its time comes from StartBuiltProgram.
enum Row {
  kVatReturn,
  kProfitStatement,
  kJournal,
  kStore,
  kScroll,
  kStart,
  kImport,
  kExport,
  kRowCount
};

// The limit scales with the machine: if ledger takes 0.5 s, a share of 1/50 allows 10 ms.
struct RowLimit {
  const char* what;
  double shareOfL;  // of the yardstick's time
};

// Matched to Row by position alone, so a new row goes to the same place in both lists. A missing
// entry would compile and leave a null text and a limit of zero.
constexpr RowLimit kRows[kRowCount] = {
    {"VAT return, from OK to the drawn window", 1.0 / 50},
    {"profit statement, from OK to the drawn window", 1.0 / 50},
    {"journal by date, from OK to the drawn list", 1.0 / 20},
    {"storing a booking, until the next mask is drawn", 1.0 / 30},
    {"one scroll step at the list's end", 1.0 / 100},
    {"start, until the main window is drawn", 1.0 / 5},
    {"import from dBase", 1},
    {"export as text", 1},
};

constexpr double kMostMiB = 100;
// The large books hold ten times the bookings, so a row may grow slightly faster than linearly and
// still pass.
constexpr double kMostGrowth = 12;  // from the small books to the large ones
constexpr int kSmall = 100'000, kLarge = 1'000'000;
constexpr int kRepeats = 5;
// Ids and positions in the program's own windows; the script picks the wrong entry when they
// change there. The columns it pairs with the targets are 0, 1 and 2, in the order in which
// PutDbaseTable declares KONTO, TEXT and DATUM.
constexpr ControlId kImportColumns = 101, kImportTargets = 106;
constexpr int kListExportItem = 13;
enum ImportTarget { kImportAccount = 2, kImportDate = 7, kImportText = 8 };

// The row stays at -1, so the step is taken but not timed until Timed wraps it.
Step Do(std::string what, std::function<bool()> act) { return {std::move(act), std::move(what)}; }
Step Timed(Row row, Step step) { return {std::move(step.act), std::move(step.what), row}; }

Step Command(MenuIndex command) {
  return Do("the menu", [=] {
    InjectEvent({.code = EventCode::kMenu, .id = static_cast<int>(command)});
    return true;
  });
}
// Passes on the answer of ClickButton: false ends the script, and the caption names the failed
// step in the report.
Step Click(std::string caption) {
  return Do(caption, [=] { return ClickButton(caption); });
}
// The comma operator makes the step succeed whatever the injection brings about. A key that went
// astray shows up later, at a Click or ExpectTitle that fails.
Step Alt(char letter) {
  return Do(std::string("Alt+") + letter, [=] { return InjectAccessLetter(letter), true; });
}
Step Type(std::string text) {
  return Do(text, [=] { return InjectText(text), true; });
}
Step Press(Key key) {
  return Do("a key", [=] { return InjectKey(key), true; });
}
Step Scroll(EventCode code) {
  return Do("the scroll bar", [=] { return InjectEvent({.code = code}), true; });
}
// Runs at the program's next wait for input, when the step before has been handled. The time of
// that step is already noted by then, so the check adds nothing to it.
Step ExpectTitle(std::string part) {
  return Do("a window \"" + part + '"', [=] { return TopWindowTitle().find(part) != part.npos; });
}
Step MenuItem(int index) {
  return Do("a menu item", [=] { return ChooseMenuItem(index); });
}
Step Choose(ControlId list, int index) {
  return Do("an entry", [=] { return ChooseEntry(list, index); });
}

void Add(std::vector<Step>& steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
}

// From the main window back to it, through every row that is measured in the program itself.
std::vector<Step> Script(const fs::path& table, const fs::path& exported) {
  std::vector<Step> steps;
  for (const auto& [command, row, title] :
       {std::tuple{MenuIndex::kVatReturn, kVatReturn, "Umsatzsteuerberechnung"},
        std::tuple{MenuIndex::kProfitStatement, kProfitStatement, "Gewinn - und Verlust"}}) {
    // "Abbruch" closes the round, so that the next one can start with the menu again.
    for (int i = 0; i < kRepeats; ++i) {
      Add(steps, {Command(command), Alt('j'), Timed(row, Click("OK")), ExpectTitle(title),
                  Click("Abbruch")});
    }
  }

  // Timed once, so this row's median is its single value. The End key then brings the list to
  // where the scroll steps are to be measured.
  Add(steps, {Command(MenuIndex::kBookingJournal), Alt('g'), Alt('d'), Timed(kJournal, Click("OK")),
              ExpectTitle("Buchungsjournal"), Press(Key::kEnd)});
  for (int i = 0; i < kRepeats; ++i) {
    // Up comes first because the list stands at its end. Five rounds give ten times for the one
    // row.
    steps.push_back(Timed(kScroll, Scroll(EventCode::kLineUp)));
    steps.push_back(Timed(kScroll, Scroll(EventCode::kLineDown)));
  }
  Add(steps, {MenuItem(kListExportItem), ExpectTitle("Tabellenausgabe"), Click("OK"),
              Timed(kExport, Type(exported.string() + '\n')), ExpectTitle("Buchungsjournal"),
              Press(Key::kEscape)});

  steps.push_back(Command(MenuIndex::kBookings));
  for (int i = 0; i < kRepeats; ++i) {
    // 3300 is account 30 of the generated chart, 3000 + 10 * 30, an expense account. A change to
    // AccountAt has to keep this number or change it here too.
    steps.push_back(Type("\n\n3300\nNeu " + std::to_string(i)));
    // The clock runs until the program waits again, which takes in drawing the next mask.
    steps.push_back(Timed(kStore, Alt('b')));
  }
  steps.push_back(Press(Key::kEscape));

  // Last, as it doubles the books.
  Add(steps, {Command(MenuIndex::kImport), Click("Buchungen"), Click("DBase III + IV"),
              Click("Importieren"), Type(table.string() + '\n'), Choose(kImportColumns, 0),
              Choose(kImportTargets, kImportAccount), Choose(kImportColumns, 1),
              Choose(kImportTargets, kImportText), Choose(kImportColumns, 2),
              Choose(kImportTargets, kImportDate), Timed(kImport, Click("Importieren")),
              Click("OK"), ExpectTitle("[Mandant: ")});
  return steps;
}

struct Measured {
  // Empty for a row that the script never reached, which PrintTable counts as not met.
  std::optional<double> seconds[kRowCount];
  double peakMiB = 0, startPeakMiB = 0;
  std::string failure;
};

Measured MeasureOn(const fs::path& home, int bookings) {
  std::fprintf(stderr, "Writing %d bookings\n", bookings);
  // Comes before the table, since it creates `home`.
  PutBooks(home, bookings);
  const fs::path table = home / "import.dbf";
  PutDbaseTable(table, bookings);
  Measured measured;
  std::fprintf(stderr, "Starting the program\n");
  // Measured before the script runs, because the script adds bookings and would make the start
  // load larger books.
  const Cost start = StartBuiltProgram(home, kRepeats);
  measured.seconds[kStart] = start.seconds;
  measured.startPeakMiB = start.peakMiB;
  std::fprintf(stderr, "Driving the program\n");
  const fs::path exported = home / "Export.DOC";
  const Played played = PlayProgram(home, Script(table, exported), kRowCount);
  for (int row = 0; row < kRowCount; ++row) {
    // Rows without times are left alone. This keeps the start time set above, as the script yields
    // none for kStart.
    if (!played.seconds[row].empty()) measured.seconds[row] = Median(played.seconds[row]);
  }
  measured.peakMiB = played.peakMiB;
  measured.failure = played.failure;
  // What was stored and imported, lest a step that went astray be measured as fast.
  const auto stored = fs::file_size(ClientDirIn(home) / kBookingFileName) / sizeof(BookingRecord);
  // The script stores kRepeats bookings and imports as many as there were: 100,000 become 200,005.
  // An earlier failure is kept, since it explains a wrong count better.
  if (measured.failure.empty() && stored != 2 * uintmax_t(bookings) + kRepeats) {
    measured.failure = "left " + std::to_string(stored) + " bookings";
  }
  std::ifstream exportedLines(exported);
  const auto lines = std::count(std::istreambuf_iterator<char>(exportedLines), {}, '\n');
  // The export runs before anything is stored or imported, so it covers the original bookings; a
  // complete one has more lines than bookings, at least 100,001 for the small books.
  if (measured.failure.empty() && lines <= bookings) {
    measured.failure = "exported " + std::to_string(lines) + " lines";
  }
  return measured;
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
  return text;
}

// Answers whether every row met its limit.
bool PrintTable(const Cost& yardstick, const Measured& small, const Measured* large) {
  // The limits are judged on the small books. The large ones, null when they were not run, are
  // judged by their growth.
  std::printf("L = %s and %.0f MiB: \"ledger bal\" over the same 100,000 bookings\n\n",
              Milliseconds(yardstick.seconds).c_str(), yardstick.peakMiB);
  bool allMet = true;
  // Notes the verdict as well as giving its text, so calling it within the arguments of printf
  // also settles the result of PrintTable.
  const auto Met = [&](bool met) {
    allMet &= met;
    return met ? "yes" : "NO";
  };
  std::printf("%-62s %10s %12s %4s", "on 100,000 bookings and 60 accounts", "at most", "measured",
              "met");
  if (large) std::printf(" %12s %7s %4s", "at 1,000,000", "growth", "met");
  std::printf("\n");
  for (int row = 0; row < kRowCount; ++row) {
    const RowLimit& limit = kRows[row];
    const double most = yardstick.seconds * limit.shareOfL;
    std::printf("%-62s %10s ", limit.what, Milliseconds(most).c_str());
    if (!small.seconds[row]) {
      std::printf("not measured: the script stopped before it\n");
      allMet = false;
      continue;
    }
    const double taken = *small.seconds[row];
    std::printf("%12s %4s", Milliseconds(taken).c_str(), Met(taken <= most));
    if (large && large->seconds[row]) {
      // From 2 ms to 22 ms is a growth of 11 and passes; 25 ms would be 12.5 and fail.
      const double growth = *large->seconds[row] / taken;
      std::printf(" %12s %6.1fx %4s", Milliseconds(*large->seconds[row]).c_str(), growth,
                  Met(growth <= kMostGrowth));
    }
    std::printf("\n");
  }
  // A `large` of 0 leaves the column out. The memory of the large books is shown for information
  // and not held to kMostMiB.
  const auto memory = [&](const char* what, double small, double large) {
    std::printf("%-62s %6.0f MiB %8.1f MiB %4s", what, kMostMiB, small, Met(small <= kMostMiB));
    if (large > 0) std::printf(" %8.1f MiB", large);
    std::printf("\n");
  };
  memory("peak memory, driven through the rows above", small.peakMiB, large ? large->peakMiB : 0);
  memory("peak memory of the built program at its start", small.startPeakMiB,
         large ? large->startPeakMiB : 0);
  for (const Measured* m : {&small, large}) {
    if (m && !m->failure.empty()) std::printf("\nThe script has %s\n", m->failure.c_str());
  }
  return allMet;
}

int Bench(bool withLarge) {
  std::string pattern = fs::temp_directory_path() / "kob-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a string that it may write to.
  const fs::path root = mkdtemp(pattern.data());
  const fs::path journal = root / "buchungen.ledger";
  PutJournal(journal, kSmall);
  std::vector<double> times;
  Cost yardstick;
  for (int i = 0; i < 3; ++i) {
    const Cost cost = RunTool({"ledger", "-f", journal, "bal"});
    times.push_back(cost.seconds);
    // The highest peak of the three runs is kept, while the time is their median.
    yardstick.peakMiB = std::max(yardstick.peakMiB, cost.peakMiB);
  }
  yardstick.seconds = Median(times);

  const Measured small = MeasureOn(root / "klein", kSmall);
  std::optional<Measured> large;
  if (withLarge) large = MeasureOn(root / "gross", kLarge);
  // The results are in memory by now, so the books can go before the table is printed.
  fs::remove_all(root);
  std::fflush(stderr);
  const bool met = PrintTable(yardstick, small, large ? &*large : nullptr);
  // Met limits are not enough: the checks on stored and exported bookings can fail although every
  // row has its time.
  const bool played = small.failure.empty() && (!large || large->failure.empty());
  return met && played ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace kob

int main(int count, char** arguments) {
  // Without "--small" as the first argument, the large books are measured too.
  const bool withLarge = !(count > 1 && std::string_view(arguments[1]) == "--small");
  try {
    return kob::Bench(withLarge);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
}
