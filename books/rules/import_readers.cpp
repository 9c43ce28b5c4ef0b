#include "books/rules/import_readers.h"

#include <algorithm>
#include <optional>

#include "frame/base/numbers.h"
#include "frame/base/strings.h"
#include "frame/settings/tagged_file.h"
#include "frame/store/fields.h"
#include "platform/error.h"

namespace kob {
namespace {

constexpr size_t kLongestColumnName = 11;
// Far beyond any real file; they keep a wrong one from filling the memory.
constexpr size_t kLongestLine = 64 * 1024;
constexpr int kMostColumns = 4096;

void Require(bool sound) {
  if (!sound) throw RunTimeError(ErrorNumber::kOutOfRange);
}

std::string ColumnName(std::string_view text) {
  return std::string(text.substr(0, kLongestColumnName));
}

// A line ends with CR LF, LF or CR alone, whichever the file's writer used; it may be the last
// without an end. A line of more than kLongestLine bytes, and one behind the end, throws.
std::string ReadTextLine(Channel file) {
  constexpr size_t kPiece = 256;
  Require(!AtEnd(file));
  std::string line;
  for (;;) {
    const int64_t at = FilePosition(file);
    const std::string piece = ReadBytes(file, kPiece);
    const size_t end = piece.find_first_of("\r\n");
    line += std::string_view(piece).substr(0, end);
    Require(line.size() <= kLongestLine);
    if (end == piece.npos) {
      if (piece.size() < kPiece) return line;
      continue;
    }
    int64_t next = at + static_cast<int64_t>(end) + 1;
    if (piece[end] == '\r') {
      SeekFile(file, next);
      if (ReadBytes(file, 1) == "\n") ++next;
    }
    SeekFile(file, next);
    return line;
  }
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A text may begin with the mark that says it is UTF-8; it belongs to no name or number.
void SkipByteOrderMark(Channel file) {
  if (ReadBytes(file, kByteOrderMark.size()) != kByteOrderMark) SeekFile(file, 0);
}

// In a text whose lines end in any of the ways that ReadTextLine takes.
int64_t CountLineEnds(std::string_view text) {
  int64_t ends = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++ends;
    }
  }
  return ends;
}

// dBase

struct DbaseHeader {
  Unused<4> versionAndDate;
  Int32 recordCount;
  NumberField<uint16_t> headerLength, recordLength;
  Unused<20> unused;
};
static_assert(sizeof(DbaseHeader) == 32);

struct DbaseField {
  Text<kLongestColumnName> name;
  char type;
  Unused<4> address;
  Byte length, decimals;
  Unused<14> unused;
};
static_assert(sizeof(DbaseField) == 32);

constexpr char kEndOfFields = '\r';
constexpr char kDateField = 'D';
constexpr char kMemoField = 'M';
constexpr int64_t kEndOfFileMark = 1;  // that most programs write behind the last row
constexpr char kLiveRow = ' ';

std::string ReadExactly(Channel file, size_t count) {
  std::string bytes = ReadBytes(file, count);
  Require(bytes.size() == count);
  return bytes;
}

template <class Block>
Block ReadBlock(Channel file) {
  Block block;
  ReadExactly(file, sizeof block).copy(reinterpret_cast<char*>(&block), sizeof block);
  return block;
}

std::vector<DbaseField> ReadDbaseFields(Channel file, const DbaseHeader& header) {
  std::vector<DbaseField> fields;
  int rowLength = 1;  // the deletion mark
  while (FilePosition(file) + int64_t{sizeof(DbaseField)} < header.headerLength) {
    const auto field = ReadBlock<DbaseField>(file);
    // Some programs leave room between the fields and the rows.
    if (field.name.bytes[0] == kEndOfFields) break;
    fields.push_back(field);
    rowLength += field.length;
  }
  Require(!fields.empty() && rowLength <= header.recordLength);
  return fields;
}

std::string DbaseValue(const DbaseField& field, std::string_view bytes) {
  // A blank date is as empty as one left out of a text: no day that anybody meant.
  if (field.type != kDateField || IsBlank(bytes)) return Trim(bytes);
  return Trim(std::string(Last(bytes, 2)) + '.' + std::string(From(bytes, 4).substr(0, 2)) + '.' +
              std::string(bytes.substr(0, 4)));
}

void CutDbaseRow(std::string_view bytes, std::span<const DbaseField> fields, ImportRow& row) {
  row.values.clear();
  for (const DbaseField& field : fields) {
    row.values.push_back(DbaseValue(field, bytes.substr(0, field.length)));
    bytes.remove_prefix(field.length);
  }
}

// Separated text

constexpr std::string_view kDosEndOfFile = "\x1A";

// A text file read line by line, counting the lines.
struct TextLines {
  Channel file;
  int64_t read = 0;

  std::optional<std::string> NextNonBlank() {
    while (!AtEnd(file)) {
      std::string line = ReadTextLine(file);
      ++read;
      if (!IsBlank(line) && line != kDosEndOfFile) return line;
    }
    return std::nullopt;
  }

  std::string Header() {
    const auto line = NextNonBlank();
    Require(line.has_value());
    return *line;
  }
};

struct Delimiters {
  char separator;
  std::optional<char> rowEnd = {};
};

// The last column may or may not end with a separator of its own. An empty piece behind the last
// separator is no column; `given` counts it, since it may be the last column left empty.
std::vector<std::string_view> CutLine(std::string_view line, Delimiters delimiters,
                                      size_t* given = nullptr) {
  std::vector<std::string_view> pieces = Split(line, delimiters.separator);
  if (given) *given = pieces.size();
  std::string_view& last = pieces.back();
  const size_t end = last.find_last_not_of(' ');
  if (end != last.npos && last[end] == delimiters.rowEnd) last = last.substr(0, end);
  if (IsBlank(last)) pieces.pop_back();
  return pieces;
}

ImportSource ReadSeparatedNames(TextLines lines, Delimiters delimiters) {
  const std::string names = lines.Header();
  ImportSource source;
  for (const auto name : CutLine(names, delimiters)) source.columns.push_back(ColumnName(name));
  Require(names.find(delimiters.separator) != names.npos && source.columns.size() <= kMostColumns);
  source.nextRow = [=, columnCount = source.columns.size()](ImportRow& row) mutable {
    row.line = lines.read + 1;
    const auto line = lines.NextNonBlank();
    if (!line) return false;
    row.line = lines.read;
    const auto pieces = CutLine(*line, delimiters, &row.given);
    row.values.assign(pieces.begin(), pieces.end());
    row.given = std::min(row.given, columnCount);
    row.values.resize(columnCount);
    row.done = static_cast<double>(FilePosition(lines.file));
    row.total = -static_cast<double>(FileLength(lines.file));
    return true;
  };
  return source;
}

// Profi-Data

constexpr int32_t kWithLayout = 1;
constexpr int kLayoutNumbersPerColumn = 3;

// A number ends at a comma or with its line.
int32_t ReadNumberItem(Channel file) {
  const int64_t start = FilePosition(file);
  const std::string line = ReadTextLine(file);
  TaggedInput input{line};
  const double number = ReadNumberValue(input);
  if (!input.rest.empty()) SeekFile(file, start + std::ssize(line) - std::ssize(input.rest));
  return Truncate(number);
}

}  // namespace

bool ReadsAsUtf8(std::string_view bytes) {
  bool several = bytes.starts_with(kByteOrderMark);
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    if (length == 0 || (length == 2 && lead < 0xC2) || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    several = several || length > 1;
    i += length;
  }
  return several;
}

ImportSource ReadDbaseHeader(Channel file) {
  const auto header = ReadBlock<DbaseHeader>(file);
  const int64_t rowCount = header.recordCount;
  // A count that disagrees with the file, either way, would lose rows or read past them.
  const int64_t behindRows =
      FileLength(file) - header.headerLength - rowCount * header.recordLength;
  Require(rowCount >= 0 && behindRows >= 0 && behindRows <= kEndOfFileMark);
  const std::vector<DbaseField> fields = ReadDbaseFields(file, header);
  SeekFile(file, header.headerLength);

  ImportSource source;
  for (const DbaseField& field : fields) {
    source.columns.push_back(field.name.str());
    source.elsewhere.push_back(field.type == kMemoField);
  }
  source.places.counted = true;
  source.nextRow = [=, rowsRead = 0](ImportRow& row) mutable {
    while (rowsRead < rowCount) {
      row.line = rowsRead + 1;
      const std::string bytes = ReadExactly(file, header.recordLength);
      row.done = ++rowsRead;
      row.total = static_cast<double>(rowCount);
      if (bytes.front() != kLiveRow) continue;
      CutDbaseRow(From(bytes, 1), fields, row);
      row.given = row.values.size();
      return true;
    }
    return false;
  };
  return source;
}

ImportSource ReadWordMergeHeader(Channel file, char separator) {
  SkipByteOrderMark(file);
  return ReadSeparatedNames({file}, {separator});
}

ImportSource ReadAmiProHeader(Channel file) {
  SkipByteOrderMark(file);
  TextLines lines{file};
  Require(UpperCase(Trim(lines.Header())) == "[VER]");
  lines.Header();
  lines.Header();
  const std::string marks = Trim(lines.Header());
  Delimiters delimiters{marks.front()};
  if (marks.size() > 1) delimiters.rowEnd = marks[1];
  return ReadSeparatedNames(lines, delimiters);
}

ImportSource ReadProfiDataHeader(Channel file) {
  SkipByteOrderMark(file);
  const int32_t columnCount = ReadNumberItem(file);
  const int32_t rowCount = ReadNumberItem(file);
  const int32_t layout = ReadNumberItem(file);
  ReadNumberItem(file);
  const int64_t valueCount = int64_t{columnCount} * rowCount;
  Require(columnCount >= 1 && columnCount <= kMostColumns && rowCount >= 0 &&
          valueCount <= FileLength(file));
  if (layout == kWithLayout) {
    for (int i = 0; i < kLayoutNumbersPerColumn * columnCount; ++i) ReadNumberItem(file);
  }

  ImportSource source;
  const int64_t firstValue = FilePosition(file);
  for (int64_t i = 0; i < valueCount; ++i) ReadTextLine(file);
  for (int i = 0; i < columnCount; ++i) source.columns.push_back(ColumnName(ReadTextLine(file)));
  SeekFile(file, 0);
  const int64_t linesAhead = CountLineEnds(ReadExactly(file, firstValue));

  source.places.valueStep = 1;
  source.nextRow = [=, rowsRead = 0](ImportRow& row) mutable {
    if (rowsRead == rowCount) return false;
    row.line = linesAhead + int64_t{rowsRead} * columnCount + 1;
    row.values.resize(columnCount);
    for (std::string& value : row.values) {
      value = ReadTextLine(file);
      ++row.line;
    }
    row.line -= columnCount;
    row.given = row.values.size();
    row.done = ++rowsRead;
    row.total = rowCount;
    return true;
  };
  return source;
}

}  // namespace kob
