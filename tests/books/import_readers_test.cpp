/*
 * Feeds small files, held as byte strings, to four header readers and compares what comes back.
 * The fixture writes the bytes to a file, opens it through the program's own channel and calls one
 * reader; the ImportSource it returns carries the column names and hands out rows through nextRow
 * until that answers false. Several tests compare the whole table, one looks at line numbers and
 * field counts, and the damage test stops at the header, where each faulty file has to be refused.
 */
#include "books/rules/import_readers.h"

#include "platform/error.h"
#include "tests/support/dbase.h"
#include "tests/support/home.h"

namespace kob {
namespace {

using Table = std::vector<std::vector<std::string>>;
using HeaderReader = ImportSource (*)(Channel);

ImportSource ReadWithSemicolons(Channel file) { return ReadWordMergeHeader(file, ';'); }

class ImportReaders : public HomeTest {
 protected:
  ImportSource Open(HeaderReader read, const std::string& bytes) const {
    constexpr Channel kChannel{14};
    // The home directory is the program's drive C:, so these bytes are what it opens as C:\IN.
    PutHostBytes(home / "IN", bytes);
    OpenFile(kChannel, "C:\\IN", OpenMode::kInput);
    return read(kChannel);
  }

  // The names, then the rows.
  Table Read(HeaderReader read, const std::string& bytes) const {
    const ImportSource source = Open(read, bytes);
    Table table = {source.columns};
    for (ImportRow row; source.nextRow(row);) table.push_back(row.values);
    return table;
  }
};

// A row is 15 bytes: one for the deletion flag, six for NAME and eight for TAG. The star marks the
// second row as deleted.
const std::string kSmallDbase = DbaseTable(
    {{"NAME", 'C', 6}, {"TAG", 'D', 8}}, {"  Meier19940301", "*Weg   19940302", " Bonn          "});
// Two columns and two rows: the values stand one to a line, row by row, and the names follow. The
// empty line is the second value of the first row.
const std::string kSmallProfiData = "2,2,0,9\r\n a\r\n\r\nc,1\r\nd\r\nBuchungstext\r\nOrt\r\n";

TEST_F(ImportReaders, DbaseTrimsValuesTurnsDatesAndPassesOverDeletedRows) {
  const Table expected = {{"NAME", "TAG"}, {"Meier", "01.03.1994"}, {"Bonn", ""}};
  EXPECT_EQ(Read(ReadDbaseHeader, kSmallDbase), expected);
  EXPECT_EQ(Read(ReadDbaseHeader, kSmallDbase + "\x1A"), expected);

  constexpr size_t kHeaderLengthAt = 8, kHeaderLength = 97, kRoom = 64;
  std::string roomy = kSmallDbase;
  // The header takes 32 bytes, two field entries of 32 and an end byte, 97 in all. With 64 zero
  // bytes behind it the rows begin at 161, which still fits the low byte of the length, so the
  // high byte needs no carry.
  roomy.insert(kHeaderLength, kRoom, '\0')[kHeaderLengthAt] += kRoom;
  EXPECT_EQ(Read(ReadDbaseHeader, roomy), expected);
}

TEST_F(ImportReaders, SeparatedTextMayOrMayNotEndItsLinesWithASeparator) {
  const Table expected = {
      {"Name", "Wohnortname"}, {"Meier", "Bonn"}, {" Kurz ", ""}, {"", "Ulm"}, {"a", "b"},
      {"Allein", ""}};
  for (const std::string names :
       {"Name;Wohnortnamen;", "Name;Wohnortnamen", "Name;Wohnortnamen; "}) {
    // Blank lines and the closing 0x1A give no row, blanks within a value stay, values beyond the
    // two columns are dropped, and a missing one comes out empty. The name of 12 letters comes
    // back with 11.
    const std::string rows = "Meier;Bonn\r\n  \r\n Kurz ;\n;Ulm;\r\na;b;c;d\r\nAllein\r\n\r\n\x1A";
    EXPECT_EQ(Read(ReadWithSemicolons, "\r\n" + names + "\r\n" + rows), expected) << names;
  }
}

// Whichever way the writer ended its lines, and whether it marked the text as UTF-8 or not.
TEST_F(ImportReaders, CrLfLfAndCrAloneAllEndALine) {
  const Table expected = {{"Name", "Ort"}, {"Meier", "Bonn"}, {"Kurz", "Ulm"}};
  for (const std::string start : {"", "\xEF\xBB\xBF"}) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(testing::PrintToString(start + end));
      const auto text = [&](const std::vector<std::string>& lines) {
        std::string joined = start;
        for (const std::string& line : lines) joined += line + end;
        return joined;
      };
      EXPECT_EQ(Read(ReadWithSemicolons, text({"Name;Ort;", "Meier;Bonn;", "", "Kurz;Ulm"})),
                expected);
      EXPECT_EQ(Read(ReadAmiProHeader, text({"[ver]", "4", "", "[sty]", "~|", "Name~Ort~|",
                                             "Meier~Bonn~|", "Kurz~Ulm~|"})),
                expected);
      EXPECT_EQ(Read(ReadProfiDataHeader,
                     text({"2,2,0,0", "Meier", "Bonn", "Kurz", "Ulm", "Name", "Ort"})),
                expected);
    }
  }
}

TEST_F(ImportReaders, AFileReadsAsUtf8OnlyWhenNothingElseCanBeMeant) {
  const std::pair<std::string, bool> cases[] = {
      {"M\xC3\xBCller;Stra\xC3\x9F"
       "e",
       true},
      {"\xEF\xBB\xBF"
       "Name;Ort",
       true},
      {"M\xFCller", false},  // the program's own set
      {"Name;Ort", false},   // either: nothing to convert
      {"M\xC3", false},      // cut in the midst of a character
      {"\xC0\xAF", false},   // a long form of "/"
      {"\xE2\x82\xAC 5", true},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(ReadsAsUtf8(bytes), utf8) << bytes;
}

// The question after the reading names rows by their line, and fields that a row lacks.
TEST_F(ImportReaders, RowsKnowTheirLinesAndTheValuesTheyHold) {
  const auto places = [this](HeaderReader read, const std::string& bytes) {
    const ImportSource source = Open(read, bytes);
    std::vector<std::pair<int64_t, size_t>> found;
    for (ImportRow row; source.nextRow(row);) found.emplace_back(row.line, row.given);
    return found;
  };
  using Places = std::vector<std::pair<int64_t, size_t>>;
  EXPECT_EQ(places(ReadWithSemicolons, "\r\nA;B;C\r\n\r\nx;y;\r\n  \r\nz\r\na;b;c;d\r\n"),
            (Places{{4, 3}, {6, 1}, {7, 3}}));
  // The piece behind the last separator may be the last column, left empty.
  EXPECT_EQ(places(ReadAmiProHeader,
                   Lines({"[ver]", "4", "", "[sty]", "~|", "A~B~C~|", "x~|", "x~y~z~|"})),
            (Places{{7, 2}, {8, 3}}));
  EXPECT_EQ(places(ReadProfiDataHeader, kSmallProfiData), (Places{{2, 2}, {4, 2}}));
}

TEST_F(ImportReaders, AmiProNamesItsOwnDelimiters) {
  // Blanks around the section names and delimiters do not matter, a row may leave out the
  // delimiter behind its last field, and a semicolon is plain text because the file names ~ and |
  // as its own.
  EXPECT_EQ(Read(ReadAmiProHeader, Lines({" [ver] ", "\t4", "", "[sty]", " ~| ", "Name~Ort~|",
                                          "Meier~Bonn|", "a;b~Ulm~| ", "Kurz~|"})),
            (Table{{"Name", "Ort"}, {"Meier", "Bonn"}, {"a;b", "Ulm"}, {"Kurz", ""}}));
}

TEST_F(ImportReaders, ProfiDataHasItsNamesBehindTheValues) {
  const Table expected = {{"Buchungstex", "Ort"}, {" a", ""}, {"c,1", "d"}};
  EXPECT_EQ(Read(ReadProfiDataHeader, kSmallProfiData), expected);
  // The leading numbers may be spread over lines in another way. Here the third is 1 instead of 0,
  // and six more numbers come before the first value.
  EXPECT_EQ(Read(ReadProfiDataHeader, Lines({"2", "2", "1,9", "1,2,3", "4", "5,6", " a", "", "c,1",
                                             "d", "Buchungstext", "Ort"})),
            expected);
}

TEST_F(ImportReaders, DamageShowsAtTheHeader) {
  const auto dbaseWith = [](size_t offset, const std::string& bytes) {
    return std::string(kSmallDbase).replace(offset, bytes.size(), bytes);
  };
  std::vector<std::pair<HeaderReader, std::string>> cases = {
      {ReadDbaseHeader, dbaseWith(4, "\xFF\xFF\xFF\x7F")},  // rows
      {ReadDbaseHeader, dbaseWith(4, "\xFF\xFF\xFF\xFF")},
      {ReadDbaseHeader, dbaseWith(8, "\xFF\xFF")},  // header length
      {ReadDbaseHeader, dbaseWith(8, "\x40")},
      {ReadDbaseHeader, dbaseWith(10, "\xFF\xFF")},  // row length
      {ReadDbaseHeader, dbaseWith(10, std::string(2, '\0'))},
      {ReadDbaseHeader, dbaseWith(48, "\xFF")},            // field length
      {ReadDbaseHeader, kSmallDbase + " Mehr          "},  // more rows than it counts
      {ReadWithSemicolons, ""},
      {ReadWithSemicolons, "Name,Ort\r\nMeier,Bonn\r\n"},
      {ReadWithSemicolons, std::string(5'000, ';')},
      {ReadWithSemicolons, ';' + std::string(100'000, 'x')},
      {ReadAmiProHeader, Lines({"[sty]", "4", "x", "~|", "Name~Ort~"})},
      {ReadAmiProHeader, Lines({"[ver]", "4", "x", "~|"})},
      {ReadProfiDataHeader, "2000000000,2000000000,1,0\r\n"},
      {ReadProfiDataHeader, "2000000000,0,0,0\r\nName\r\n"},
      {ReadProfiDataHeader, "1,-1,0,0\r\nName\r\n"},
      {ReadProfiDataHeader, "0,0,0,0\r\n"},
      {ReadProfiDataHeader, "Name;Ort\r\n"},
  };
  for (size_t length = 0; length < kSmallDbase.size(); ++length) {
    cases.emplace_back(ReadDbaseHeader, kSmallDbase.substr(0, length));
  }
  // Stops where the second name would begin: with one letter more the file would again hold two
  // names, the last merely shorter.
  for (size_t length = 0; length <= kSmallProfiData.find("Ort"); ++length) {
    cases.emplace_back(ReadProfiDataHeader, kSmallProfiData.substr(0, length));
  }
  for (const auto& [read, bytes] : cases) {
    // Open asks for no row, so the error has to come from the header reader itself. The printed
    // bytes are limited to 60, since one case is over 100,000 long.
    EXPECT_THROW(Open(read, bytes), RunTimeError) << testing::PrintToString(bytes.substr(0, 60));
  }
}

}  // namespace
}  // namespace kob
