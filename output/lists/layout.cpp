#include "output/lists/layout.h"

#include <algorithm>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "output/forms/resolver.h"

namespace kob {
namespace {

std::string_view Title(std::string_view name) {
  const size_t underscore = name.find('_');
  return underscore < 3 ? name.substr(underscore + 1) : name;
}

std::string ColumnText(const ListColumn& column) {
  const std::string name = Trim(column.name);
  if (name.empty()) return std::string(std::abs(column.width), ' ');
  if (name.find('_') == name.npos && UpperCase(name) != "POS") return name;
  std::string text = '[' + PlaceholderName(name) + '.' + std::to_string(column.width) + ']';
  bool keepBlanks = true;
  FieldResolver(keepBlanks, text);
  return text;
}

}  // namespace

ListColumnDefinition ParseLayout(std::string_view layout) {
  ListColumnDefinition columns;
  const auto items = Split(layout, '[');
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

}  // namespace kob
