// The file formats that accounts and bookings can be imported from. Each header reader takes a file
// that is open for input and makes the same thing of it: named columns, and rows that come one at a
// time. A file that is damaged or not of the format throws, at its header wherever that can tell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kob {

// Texts are in the file's own character set.
struct ImportRow {
  std::vector<std::string> values;  // one for each column
  size_t given = 0;                 // of the values, those that the file holds; the rest are empty
  int64_t line = 0;                 // where the row begins, or the one that could not be read
  double done = 0, total = 0;       // in rows; where those are not counted, in bytes and negative
};

// Where the rows of a file are found: a row of a table is counted, a row of a text has its line
// in the file, and the value of column j lies `valueStep` × j lines behind the row's.
struct RowPlaces {
  bool counted = false;
  int valueStep = 0;
};

struct ImportSource {
  std::vector<std::string> columns;         // at least one
  std::vector<bool> elsewhere;              // by column, if at all: the file holds only a reference
                                            // to its value, as a dBase memo field does
  std::function<bool(ImportRow&)> nextRow;  // false behind the last
  RowPlaces places;
};

// Whether a text file is UTF-8 rather than of a single-byte character set: it holds a character of
// several bytes, or begins with the mark that says so, and nothing that UTF-8 forbids.
bool ReadsAsUtf8(std::string_view bytes);

// A dBase III or IV table. Values are trimmed, dates turned round and deleted rows passed over.
ImportSource ReadDbaseHeader(Channel file);

// A line of names, then a line for each row.
ImportSource ReadWordMergeHeader(Channel file, char separator);

// The same behind four lines, of which the last names the separator.
ImportSource ReadAmiProHeader(Channel file);

// The counts, then a line for each value, then a line for each name.
ImportSource ReadProfiDataHeader(Channel file);

}  // namespace kob
