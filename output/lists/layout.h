// The columns of a list, as the settings keep them: "[1][-4]Pos[30]Ko_Bezeichnung". Each number in
// brackets is the width of the column named behind it, negative for right-aligned; a prefix such as
// "Ko_" says which record the field belongs to.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/forms/list_kind.h"

namespace kob {

struct ListColumn {
  int width;
  std::string name;
};
using ListColumnDefinition = std::vector<ListColumn>;

struct ColumnPrefix {
  std::string_view prefix, table;
};

// A prefix stands before the shorter one that it ends with.
inline constexpr ColumnPrefix kColumnPrefixes[] = {
    {"DK_", "DTAKONTO."}, {"K_", "KUNDEN."},  {"Ar_", "ARTIKEL."},    {"L_", "LAGER."},
    {"A_", "AUFTRAG."},   {"Ko_", "KONTO."},  {"M_", "MITARBEITER."}, {"Ma_", "FIRMA."},
    {"DB_", "DTA."},      {"B_", "BUCHUNG."}, {"Af_", "AFA."},
};

inline constexpr int kWidestColumn = 150;

ListColumnDefinition ParseLayout(std::string_view layout);
std::string LayoutText(const ListColumnDefinition& columns);

// The name of the column's placeholder: "Ko_Nummer" gives "KONTO.Nummer".
std::string PlaceholderName(std::string_view columnName);

// The heading: each title in its column's width and followed by `fill`. With a longer `fill`, each
// title as it is and followed by the first character.
std::string PadRowColumns(const ListColumnDefinition& columns, std::string_view fill);

// Loads the records of a row and answers its text, one blank behind each column.
std::string ListFieldSource(const ListColumnDefinition& columns, ListKind kind, int32_t record);

// How wide the values of a list's columns come, by column name. A width cuts a text but never a
// number, so a column must be as wide as its widest number for each figure to stay under its
// heading; "Pos" comes as wide as the list's last position.
using ColumnFit = std::map<std::string, int, std::less<>>;

// Widens `fit` to the values of `records`, some or all of the rows of a list of `rowCount`. A
// window measures the rows as it reads them to draw them, and so never reads a record more for it.
// The record buffers of the kind are used up.
void MeasureColumns(const ListColumnDefinition& columns, ListKind kind,
                    std::span<const int32_t> records, int32_t rowCount, ColumnFit& fit);

// Each column at least as wide as `fit` has found its values, aligned as before.
ListColumnDefinition FittedColumns(ListColumnDefinition columns, const ColumnFit& fit);

// The layout of the columns fitted to `records`, for a list put out on paper or into a file.
std::string FittedLayout(std::string_view layout, ListKind kind, std::span<const int32_t> records);

}  // namespace kob
