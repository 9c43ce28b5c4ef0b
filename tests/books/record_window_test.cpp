// What all record windows do, shown on that of the bank connections.
#include "books/records/dta_records.h"
#include "frame/base/strings.h"
#include "frame/ui/button_rows.h"
#include "tests/support/books.h"

namespace kob {
namespace {

using testing::ElementsAre;

constexpr int kSearchItem = 1, kCopyItem = 14, kDeleteItem = 19;

class DtaAccounts : public BooksTest {
 protected:
  // The steps come by value so that the Escape can be appended here. Every script therefore ends
  // by leaving the window with Escape, and whatever it typed last without a store is dropped.
  static void Edit(std::vector<Step> steps) {
    steps.push_back(Press(Key::kEscape));
    Play(FromMenu(MenuIndex::kDtaAccounts), steps);
  }

  static Step ExpectRecord(int n) { return ExpectTitle("[" + std::to_string(n) + ". Datensatz]"); }
  static Step Thumb(int at) { return Send({.code = EventCode::kVerticalThumb, .id = at}); }

  // An empty name stands for a free record.
  void Put(const std::vector<std::string>& names) {
    std::vector<DtaAccountRecord> accounts(names.size());
    for (int32_t n = 0; n < std::ssize(names); ++n) {
      accounts[n].nummer = names[n].empty() ? kFreeKey : n;
      accounts[n].holder.name = names[n];
      // The number follows from the position, free records included, so a line from Stored() tells
      // which record it was: position 1 reads 101.
      accounts[n].holder.kontonummer = std::to_string(100 + n);
      accounts[n].holder.bankleitzahl = "5";
    }
    PutHostRecords(clientDir / kDtaAccountFileName, accounts);
  }

  std::vector<std::string> Stored() const {
    std::vector<std::string> lines;
    for (const auto& account : HostRecords<DtaAccountRecord>(clientDir / kDtaAccountFileName)) {
      // The inner Trim turns a blank name into nothing, which leaves two blanks in "-1  101". The
      // outer one lets a wiped record read just "-1".
      lines.push_back(Trim(std::to_string(account.nummer) + ' ' + Trim(account.holder.name) + ' ' +
                           account.holder.kontonummer.str()));
    }
    return lines;
  }
};

// F5 on a new record drops "verloren" and stays at 0. "halb" has no bank code, so storing asks:
// "Nein" keeps the typed text in the mask, "Ja" stores it as record 1.
TEST_F(DtaAccounts, ANewRecordIsStoredOnCommandOnlyAndAskedAboutWhenIncomplete) {
  Edit({Click(kDeleteButton), Type("verloren\n\n1\n2"), Press(Key::kF5), ExpectRecord(0),
        Type("name\nort\n007\n12345678\nbank\neins\nzwei\nnotiz"), Alt('b'), ExpectRecord(1),
        Type("halb\n\n9"), Alt('b'), Answer("fast leer", "Nein"), ExpectText("Halb"), Alt('b'),
        Answer("fast leer", "Ja"), ExpectRecord(2), Type("auch verloren\n\n1\n2")});
  EXPECT_THAT(Stored(), ElementsAre("0 Name 007", "1 Halb 9"));
  const auto field = [](std::string text, size_t width) {
    return PadWithBlanks(text + '\0', width);
  };
  // Four zero bytes are record number 0, then 28 + 28 + 11 + 9 + 28 + 28 + 112 + 61 bytes of text
  // make 309. Each text ends in a zero byte before its blanks.
  EXPECT_EQ(HostBytes(clientDir / kDtaAccountFileName).substr(0, 309),
            std::string(4, '\0') + field("Name", 28) + field("Ort", 28) + field("007", 11) +
                field("12345678", 9) + field("Bank", 28) + field("Eins", 28) +
                field("Zwei", 4 * 28) + field("Notiz", 61));
}

// Leaving record 0 stores "Eins!" with its emptied account number unasked, and F5 skips the free
// record 1. Emptying the mask of record 2 and moving on leaves "Zwei" as it was, while "neu" typed
// into the emptied mask of record 3 replaces "Drei".
TEST_F(DtaAccounts, MovingOnStoresButNeverDeletes) {
  Put({"Eins", "", "Zwei", "Drei"});
  Edit({Press(Key::kF2), Type("!\n\n\b\b\b"), Press(Key::kF5), ExpectRecord(2), Alt('s'),
        Answer("ubern", "Ja"), Press(Key::kF5), Alt('s'), Answer("ubern", "Ja"),
        Type("neu\n\n7\n8"), Alt('b'), ExpectRecord(4), Thumb(250), ExpectRecord(1),
        Press(Key::kF7), ExpectRecord(4), Press(Key::kF3), ExpectRecord(0), Type(" verworfen")});
  EXPECT_THAT(Stored(), ElementsAre("0 Eins!", "-1  101", "2 Zwei 102", "3 Neu 7"));
}

// Copying stores the edit in record 0 too, so both 0 and 2 read "Eins!". What is typed into the
// deleted record 1 is not stored when F5 leaves it.
TEST_F(DtaAccounts, CopiesAreAppendedAndTheDeletedStayDeleted) {
  Put({"Eins", "Zwei"});
  Edit({Press(Key::kF2), Type("!"), PickMenuItem(kCopyItem), Answer("kopieren", "Ja"),
        ExpectRecord(2), Press(Key::kF4), PickMenuItem(kDeleteItem), Answer("schen", "Ja"),
        Type("geist\n\n1\n2"), Press(Key::kF5), ExpectRecord(2)});
  EXPECT_THAT(Stored(), ElementsAre("0 Eins! 100", "-1", "2 Eins! 100"));
}

TEST_F(DtaAccounts, AFailedWriteIsToldAndLosesNothing) {
  Put({"Eins", "Zwei"});
  // Returns a step, so the failure is armed when the script reaches it and not while the script is
  // being built.
  const auto fail = [](int n) { return [n] { FailNthWrite(n); }; };
  const Step told = Answer("nicht speichern", "Abbruch");
  // The copy gets fail(2), which hits its second write, and the title must still show record 0.
  // The last F5 has no failure armed and stores the edit that survived.
  Edit({Press(Key::kF2), Type("!"), fail(1), Press(Key::kF5), told, ExpectText("Eins!"), fail(2),
        Click(kCopyButton), Click("Ja"), told, ExpectRecord(0), fail(1), Click(kDeleteButton),
        Click("Ja"), told, ExpectText("Eins!"), Press(Key::kF5)});
  EXPECT_THAT(Stored(), ElementsAre("0 Eins! 100", "1 Zwei 101"));
}

// An empty mask only beeps. "müll" with "03" finds just record 3, whose number is 103. "müll"
// alone also fits "MÜLLER", so a list comes up and Enter takes its first entry, record 0.
TEST_F(DtaAccounts, TheMaskIsTheExampleToSearchFor) {
  Put({"MÜLLER"_ansi, "", "Meier", "Obermüller"_ansi});
  Edit({Click(kSearchButton), [] { EXPECT_EQ(TakeBeepCount(), 1); }, Type("müll\n\n03"_ansi),
        Click(kSearchButton), ExpectRecord(3), Press(Key::kF7), Type("müll"_ansi),
        PickMenuItem(kSearchItem), ExpectTitle("Kontenliste"), Type("\n"), ExpectRecord(0)});
}

}  // namespace
}  // namespace kob
