/*
 * Turns a layout string into columns and back, and makes headings, rows and fitted widths from
 * them. ListFieldSource loads the records of a row and resolves its field columns as placeholders;
 * MeasureColumns resolves such placeholders at width 1 to see how long the values come.
 * FittedLayout runs the whole path: parse, measure, widen, write out again. Both ways of reading
 * rows go through shared record buffers and replace what those held.
 */
#include "output/lists/layout.h"

#include <algorithm>

#include "frame/base/numbers.h"
#include "frame/base/restore.h"
#include "frame/base/strings.h"
#include "output/forms/placeholders.h"
#include "output/forms/resolver.h"
#include "platform/text.h"

namespace kob {
namespace {

std::string_view Title(std::string_view name) {
  const size_t underscore = name.find('_');
  // "Ko_Nummer" gives "Nummer". An underscore after the third character or later, or none at all,
  // leaves the name whole.
  return underscore < 3 ? name.substr(underscore + 1) : name;
}

bool IsFieldColumn(std::string_view name) {
  return name.find('_') != name.npos || UpperCase(name) == "POS";
}

std::string ColumnText(const ListColumn& column) {
  const std::string name = Trim(column.name);
  if (name.empty()) return std::string(std::abs(column.width), ' ');
  if (!IsFieldColumn(name)) return name;
  std::string text = '[' + PlaceholderName(name) + '.' + std::to_string(column.width) + ']';
  bool keepBlanks = true;
  // The result is ignored: an unknown field leaves its placeholder, brackets included, in the row.
  FieldResolver(keepBlanks, text);
  return text;
}

bool IsPosition(const ListColumn& column) { return UpperCase(Trim(column.name)) == "POS"; }

// A column's value in the narrowest width, which is all the digits of a number and one character
// of a text, since a width cuts a text and never a number.
struct Probe {
  // Refers into the column, so the columns must outlive their probes.
  const std::string& name;
  std::string placeholder;  // empty where there is no value to look up
  int constant = 0;         // the width of what stands there instead
};

Probe ProbeOf(const ListColumn& column) {
  const std::string name = Trim(column.name);
  if (!IsFieldColumn(name)) return {column.name, "", static_cast<int>(name.size())};
  // The sign is kept so that the probe is fitted by the same rule as the drawn value: at .-1 a
  // numeric text counts whole, at .1 only an amount does.
  return {column.name, '[' + PlaceholderName(name) + (column.width < 0 ? ".-1]" : ".1]")};
}

// A name that no record knows stands as it is and is no value.
int NarrowestWidth(const Probe& probe) {
  if (probe.placeholder.empty()) return probe.constant;
  std::string text = probe.placeholder;
  bool keepBlanks = true;
  return FieldResolver(keepBlanks, text) ? static_cast<int>(text.size()) : 0;
}

}  // namespace

ListColumnDefinition ParseLayout(std::string_view layout) {
  ListColumnDefinition columns;
  const auto items = Split(layout, '[');
  // Starts at 1, since what stands before the first bracket is no column. "[1][-4]Pos" gives a
  // nameless column of width 1, then "Pos" at -4.
  for (size_t i = 1; i < items.size(); ++i) {
    const size_t close = items[i].find(']');
    if (close == std::string_view::npos) continue;
    columns.push_back({std::clamp(WholeValue(items[i]), -kWidestColumn, kWidestColumn),
                       std::string(items[i].substr(close + 1))});
  }
  return columns;
}

std::string LayoutText(const ListColumnDefinition& columns) {
  std::string layout;
  for (const auto& [width, name] : columns) layout += '[' + std::to_string(width) + ']' + name;
  return layout;
}

std::string PlaceholderName(std::string_view columnName) {
  for (const auto& [prefix, table] : kColumnPrefixes) {
    if (columnName.starts_with(prefix))
      return std::string(table).append(columnName.substr(prefix.size()));
  }
  return std::string(columnName);
}

std::string PadRowColumns(const ListColumnDefinition& columns, std::string_view fill) {
  std::string heading;
  for (const auto& [width, name] : columns) {
    heading += fill.size() > 1 ? Trim(Title(name)) : CutAndFill(Title(name), ' ', std::abs(width));
    heading += fill.substr(0, 1);
  }
  return heading;
}

std::string ListFieldSource(const ListColumnDefinition& columns, ListKind kind, int32_t record) {
  LoadListRecords(kind, record);
  std::string row;
  for (const ListColumn& column : columns) row += ColumnText(column) + ' ';
  return row;
}

void MeasureColumns(const ListColumnDefinition& columns, ListKind kind,
                    std::span<const int32_t> records, int32_t rowCount, ColumnFit& fit) {
  const Restore row(gListRow);
  // Positions are measured once, at the highest row number, which has the most digits. `row` puts
  // the old number back on leaving.
  gListRow = rowCount;
  std::vector<Probe> probes;
  for (const ListColumn& column : columns) {
    const Probe probe = ProbeOf(column);
    int& widest = fit[column.name];
    // The entry is made here even when it stays 0, and the record loop below relies on finding it.
    // Widths only grow, so calls for parts of a list add up.
    widest = std::max(widest,
                      IsPosition(column) || probe.placeholder.empty() ? NarrowestWidth(probe) : 0);
    if (!IsPosition(column) && !probe.placeholder.empty()) probes.push_back(probe);
  }
  for (const int32_t record : records) {
    LoadListRecords(kind, record);
    for (const Probe& probe : probes) {
      int& widest = fit.find(probe.name)->second;
      widest = std::max(widest, NarrowestWidth(probe));
    }
  }
}

ListColumnDefinition FittedColumns(ListColumnDefinition columns, const ColumnFit& fit) {
  for (ListColumn& column : columns) {
    const auto found = fit.find(column.name);
    if (found == fit.end() || found->second <= std::abs(column.width)) continue;
    // The found width takes the sign of the old one: -4 with a value of 6 characters becomes -6.
    column.width = column.width < 0 ? -found->second : found->second;
  }
  return columns;
}

std::string FittedLayout(std::string_view layout, ListKind kind, std::span<const int32_t> records) {
  const ListColumnDefinition columns = ParseLayout(layout);
  ColumnFit fit;
  MeasureColumns(columns, kind, records, static_cast<int32_t>(records.size()), fit);
  return LayoutText(FittedColumns(columns, fit));
}

}  // namespace kob
