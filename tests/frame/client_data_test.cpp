/*
 * Plays the dialogs for a client's data and for the client list with scripted steps, then compares
 * the files on the host with what should be left. The first tests cover the data overview and the
 * deletion of single data files. The Clients fixture then writes client lists whose records name
 * folders in various places, and checks which folder SwitchToClient settles on and what deleting
 * or creating a client may touch. A deleted client keeps its place in the list with nummer set to
 * kFreeKey, so the tests look it up by its old index. Much of the setup is repeated in loops,
 * because a round changes the files that the next one needs.
 */
#include <map>

#include "frame/app/commands.h"
#include "frame/base/directories.h"
#include "frame/dialogs/clients.h"
#include "frame/settings/settings_file.h"
#include "frame/store/client_record.h"
#include "tests/support/books.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using ClientData = BooksTest;

TEST_F(ClientData, TheOverviewShowsSizesAndCounts) {
  // The count covers free bookings too: 100 of them with kFreeKey show as 100. At 81 bytes each
  // they make 8100 bytes, or 7.91 KB.
  PutBookings(std::vector(100, Booking(kFreeKey, "", kSales, 0, 0)));
  // One and a half records, shown as 1.5 and not rounded, so a file cut in the middle of a record
  // can be noticed.
  PutHostBytes(clientDir / kAssetFileName, std::string(339, ' '));
  Play(FromMenu(MenuIndex::kDataOverview),
       {ExpectText("Kontenrahmen 2.26 7\nBuchungen 7.91 100\nDTA-Konten 0 0\nDTA-Buchungen 0 0\n"
                   "AfA-Abschreibungen 0.33 1.5"),
        Type("\n")});
}

TEST_F(ClientData, OnlyWhatIsConfirmedTwiceIsDeletedAndTheChartNeverAlone) {
  // A letter stands for each file, so that what is left after a case reads as one string, in the
  // order of this table.
  const std::pair<char, const char*> files[] = {{'K', kAccountFileName},
                                                {'B', kBookingFileName},
                                                {'D', kDtaAccountFileName},
                                                {'O', kDtaBookingFileName},
                                                {'A', kAssetFileName}};
  const auto yes = [](const char* about) { return Answer(about, "Ja"); };
  const auto no = [](const char* about) { return Answer(about, "Nein"); };
  const Step chart = Click("Kontenrahmen"), assets = Click("AfA Abschreibungen"), go = Alt('l');
  // Each chosen file has its own question, and one about the Datenbanken follows before anything
  // goes. Choosing the chart brings in the bookings as well: with a No to them the chart stays,
  // while the assets chosen beside it still go, which leaves KBDO. Enter must not start the
  // deletion, and neither does the button when nothing is chosen.
  const std::pair<std::vector<Step>, std::string> cases[] = {
      {{go}, "KBDOA"},
      {{chart, Type("\n")}, "KBDOA"},
      {{chart, go, no("Kontenrahmen")}, "KBDOA"},
      {{chart, go, yes("Kontenrahmen"), no("die Buchungen")}, "KBDOA"},
      {{assets, go, yes("AfA"), no("Datenbanken")}, "KBDOA"},
      {{chart, go, yes("Kontenrahmen"), yes("die Buchungen"), yes("Datenbanken")}, "DOA"},
      {{chart, assets, go, yes("Kontenrahmen"), no("die Buchungen"), yes("AfA"),
        yes("Datenbanken")},
       "KBDO"},
      {{Click("Buchungen"), Click("DTA Konten"), Click("DTA Buchungen"), go, yes("die Buchungen"),
        no("DTA-Konten"), yes("DTA-Buchungen"), yes("Datenbanken")},
       "KDA"},
      {{Click("DTA Konten"), go, yes("DTA-Konten"), yes("Datenbanken")}, "KBOA"},
  };
  for (const auto& [steps, kept] : cases) {
    // The case before may have deleted some of the files, so each case starts with the full set.
    for (const auto& [letter, name] : files) PutHostBytes(clientDir / name, "data");
    Play(FromMenu(MenuIndex::kDeleteData), steps);
    std::string left;
    for (const auto& [letter, name] : files) {
      if (exists(clientDir / name)) left += letter;
    }
    EXPECT_EQ(left, kept);
  }
}

TEST_F(ClientData, TheChartStaysWhenTheBookingsCannotBeDeleted) {
  // A directory under the bookings' name makes their deletion fail, although the user has agreed
  // to it.
  fs::create_directory(clientDir / kBookingFileName);
  // The dispatcher is called directly so that its result can be checked. The three answers agree
  // to the chart, the bookings and the deletion as a whole. The chart may go only after the
  // bookings have gone, or bookings would be left without their accounts.
  Play([] { EXPECT_FALSE(CommandDispatcher(MenuIndex::kDeleteData)); },
       {Alt('k'), Alt('l'), Click("Ja"), Click("Ja"), Click("Ja")});
  EXPECT_TRUE(exists(clientDir / kAccountFileName));
}

// Clients beside the current one, and the user's own files beside their books.
class Clients : public BooksTest {
 protected:
  // The same id serves twice because the list and the abbreviation field belong to different
  // dialogs.
  static constexpr ControlId kList = 100, kAbbreviation = 100;
  static constexpr std::string_view kLetter = "Sehr geehrte Damen und Herren";

  // Replaces the whole list. Each record is a copy of the first one in the file, which must
  // therefore exist, and gets its index as nummer. The file is written after the loop, so the
  // copies come from the old list, and a client deleted in an earlier round is live again.
  void PutClients(const std::vector<std::string>& directories) const {
    std::vector<ClientRecord> clients;
    for (const std::string& directory : directories) {
      ClientRecord& client = clients.emplace_back(HostRecords<ClientRecord>(clientFile)[0]);
      client.nummer = static_cast<int32_t>(clients.size() - 1);
      client.directory = directory;
    }
    PutHostRecords(clientFile, clients);
  }

  // The closing Escape leaves the client dialog, so callers list only the steps within it.
  static void Manage(std::vector<Step> steps) {
    steps.push_back(Press(Key::kEscape));
    Play(FromMenu(MenuIndex::kClients), steps);
  }

  // Every file below `folder`, with its bytes.
  static std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const std::string& file : FilesBelow(folder)) contents[file] = HostBytes(folder / file);
    return contents;
  }

  const fs::path clientFile = programDir / kClientFileName;
};

TEST_F(Clients, DeletingKeepsAFolderThatIsNotTheClientsAlone) {
  const fs::path letters = home / "Dokumente", link = programDir / "ZWEI";
  // The path stored in the record, and the same folder as the host sees it. The last one differs
  // from the first client's folder in case alone and must still be recognised as shared.
  const std::pair<const char*, fs::path> cases[] = {
      {"C:\\Dokumente", letters},
      {"C:\\ALT\\KOB_EA\\ZWEI", home / "ALT/KOB_EA/ZWEI"},  // another installation's books
      {"C:\\KOB_EA\\ZWEI", link},                           // a link to the letters
      {"C:\\KOB_EA\\firma", clientDir},                     // the first client's books
  };
  for (const auto& [stored, books] : cases) {
    // What the case before left would change this one: the link must exist in its own case only.
    // Files put below it land in the letters' folder.
    fs::remove_all(home / "ALT");
    fs::remove(link);
    if (books == link) fs::create_directory_symlink(letters, link);
    PutHostBytes(books / "BUCHUNG.KDT", "books");
    PutHostBytes(books / "Brief.txt", kLetter);
    PutClients({"C:\\KOB_EA\\FIRMA", stored});
    const auto before = Contents(books);
    // After the question about the record comes a notice that names the folder, not a question
    // about deleting data. The record goes and the folder stays.
    Manage({Choose(kList, 1), Alt('l'), Answer("Datensatz l", "Ja"), Answer(stored, "OK")});
    EXPECT_EQ(Contents(books), before) << stored;
    // Comparing the contents would not show that the link itself was replaced by a folder, so it
    // is checked separately.
    EXPECT_EQ(books == link, fs::is_symlink(link)) << stored;
    EXPECT_EQ(HostRecords<ClientRecord>(clientFile).at(1).nummer, kFreeKey) << stored;
  }
}

TEST_F(Clients, DeletingTakesTheClientsOwnFolderAndNothingBeside) {
  PutHostBytes(programDir / "Brief.txt", kLetter);
  PutHostBytes(home / "ALT/Brief.txt", kLetter);
  PutHostBytes(clientDir / "BUCHUNG.KDT", "the first client's books");
  // It may name its own folder, or one elsewhere that is gone.
  for (const char* stored : {"C:\\KOB_EA\\ZWEI", "C:\\ALT\\ZWEI"}) {
    // Written anew for both records, since the first round deletes it. In the second round the
    // record's folder does not exist, and the books under the client's name in the program
    // directory count as its own.
    PutHostBytes(programDir / "ZWEI/BUCHUNG.KDT", "books");
    PutClients({"C:\\KOB_EA\\FIRMA", stored});
    Manage({Choose(kList, 1), Alt('l'), Answer("Datensatz l", "Ja"), Answer("schon Daten", "Ja")});
    EXPECT_FALSE(fs::exists(programDir / "ZWEI")) << stored;
    EXPECT_EQ(HostRecords<ClientRecord>(clientFile).at(1).nummer, kFreeKey) << stored;
  }
  EXPECT_EQ(HostBytes(clientDir / "BUCHUNG.KDT"), "the first client's books");
  EXPECT_EQ(HostBytes(programDir / "Brief.txt"), kLetter);
  EXPECT_EQ(HostBytes(home / "ALT/Brief.txt"), kLetter);
}

// With no folder anywhere there are no books to warn of.
TEST_F(Clients, DeletingAClientWhoseFolderIsGoneAsksOnlyOnce) {
  for (const char* stored : {"C:\\KOB_EA\\ZWEI", "C:\\ALT\\ZWEI"}) {
    PutClients({"C:\\KOB_EA\\FIRMA", stored});
    Manage({Choose(kList, 1), Alt('l'), Answer("Datensatz l", "Ja")});
    EXPECT_EQ(HostRecords<ClientRecord>(clientFile).at(1).nummer, kFreeKey) << stored;
    // Looking for the books must not create the folder either.
    EXPECT_FALSE(fs::exists(programDir / "ZWEI")) << stored;
  }
}

TEST_F(Clients, ANewClientTakesNoFolderThatALiveOneUses) {
  PutHostBytes(home / "ALT/DREI/BUCHUNG.KDT", "books");
  PutHostBytes(home / "ALT/DREI/Brief.txt", kLetter);
  // The second's folder is missing; the third's books are elsewhere, and would be looked for under
  // its name here once they are gone.
  PutClients({"C:\\KOB_EA\\FIRMA", "C:\\KOB_EA\\ZWEI", "C:\\ALT\\DREI"});
  const auto before = Contents(home / "ALT");
  std::vector<Step> steps = {Click("Neu")};
  // Each name fails for another reason: zwei matches a live client in other case though its folder
  // is missing, Drei has its books elsewhere, and FIRMA is in use here. The dialog stays open
  // after a refusal, so the next name can be filled in at once.
  for (const char* name : {"zwei", "Drei", "FIRMA"}) {
    steps.insert(steps.end(),
                 {Fill(kAbbreviation, name), Type("\n"), Answer("schon vorhanden", "Abbruch")});
  }
  // This Escape closes the dialog for the new client; the one that Manage adds closes the list.
  steps.push_back(Press(Key::kEscape));
  Manage(steps);
  EXPECT_EQ(HostRecords<ClientRecord>(clientFile).size(), 3u);
  EXPECT_FALSE(fs::exists(programDir / "ZWEI"));
  EXPECT_EQ(Contents(home / "ALT"), before);
  // A free name is accepted, so the refusals above were due to the names.
  Manage({Click("Neu"), Fill(kAbbreviation, "VIER"), Type("\n")});
  EXPECT_EQ(HostRecords<ClientRecord>(clientFile).size(), 4u);
}

// A client's books brought from another installation, whose record still names the folder
// there, as after restoring a backup while the old installation is still in place.
TEST_F(Clients, BooksBroughtIntoThisInstallationAreTheOnesUsed) {
  const fs::path old = home / "ALT/KOB_EA/FIRMA";
  // Read before the loop, which deletes the client's folder in each round.
  const std::string restored = HostBytes(clientDir / kAccountFileName);
  // Books in the client's own folder win over a stored path in another installation, but not over
  // one within this program directory. Without books there, the stored folder is used if it
  // exists; if it is missing too, the own folder is used. The third field is the gClientDir
  // expected.
  const struct {
    const char* stored;
    bool ownHoldsBooks;
    const char* used;
  } cases[] = {
      {"C:\\ALT\\KOB_EA\\FIRMA", true, "C:\\KOB_EA\\FIRMA"},
      {"C:\\ALT\\KOB_EA\\FIRMA", false, "C:\\ALT\\KOB_EA\\FIRMA"},
      {"C:\\KOB_EA\\ALT\\FIRMA", true, "C:\\KOB_EA\\ALT\\FIRMA"},  // within the program's
      {"C:\\FEHLT\\FIRMA", false, "C:\\KOB_EA\\FIRMA"},
  };
  for (const auto& [stored, ownHoldsBooks, used] : cases) {
    SCOPED_TRACE(stored);
    fs::remove_all(home / "ALT");
    fs::remove_all(programDir / "ALT");
    fs::remove_all(clientDir);
    // The own folder exists in each round, but a letter alone does not make it a folder with
    // books.
    PutHostBytes(clientDir / "Brief.txt", kLetter);
    if (ownHoldsBooks) PutHostBytes(clientDir / kAccountFileName, restored);
    // Both other places hold books in each round, so the outcome depends on the stored path and
    // the own folder alone.
    for (const fs::path& elsewhere : {old, programDir / "ALT/FIRMA"}) {
      PutHostBytes(elsewhere / kBookingFileName, std::string(810, 'b'));
      PutHostBytes(elsewhere / kDtaBookingFileName, std::string(405, 'd'));
    }
    PutClients({stored});
    gClientNumber = 0;
    ASSERT_TRUE(SwitchToClient());
    EXPECT_EQ(gClientDir, used);
  }

  // Data deletion, the client's deletion and a new client with its name keep the old books.
  fs::remove_all(programDir / "ALT");
  // The first record still names the old folder while the restored books lie in the own one.
  // Deletions that went by the record would hit the old installation.
  PutClients({"C:\\ALT\\KOB_EA\\FIRMA", "C:\\KOB_EA\\ZWEI"});
  PutHostBytes(clientDir / kAccountFileName, restored);
  PutHostBytes(clientDir / kDtaBookingFileName, "restored");
  ASSERT_TRUE(SwitchToClient());
  const auto before = Contents(home / "ALT");
  // Both folders hold a file of this name, and just the one in use may go.
  Play(FromMenu(MenuIndex::kDeleteData),
       {Click("DTA Buchungen"), Alt('l'), Answer("DTA-Buchungen", "Ja"), Answer("Daten", "Ja")});
  EXPECT_FALSE(fs::exists(clientDir / kDtaBookingFileName));
  fs::remove(clientDir / "Brief.txt");
  // The client to be deleted is the first, so the other one is made current before.
  gClientNumber = 1;
  Manage({Choose(kList, 0), Alt('l'), Answer("Datensatz l", "Ja"), Answer("schon Daten", "Ja")});
  EXPECT_FALSE(fs::exists(clientDir));
  EXPECT_EQ(Contents(home / "ALT"), before);
}

// The client list of an old installation brought in whole, as an earlier recipe for restoring one
// client did: the other clients' books stay the old installation's, whether it still holds its
// program or only its client list, and however their folder is reached.
TEST_F(Clients, AClientWhoseBooksLieInAnotherInstallationIsNeitherChosenNorTouched) {
  const fs::path old = home / "ALT";
  // The link is made before its target, which the first round fills.
  fs::create_directory_symlink(old / "ZWEI", home / "ZWEI-LINK");
  // The empty name stands for an installation that has lost its program and is known by its client
  // list alone.
  for (const char* program : {"KOB_EA.EXE", ""}) {
    for (const char* stored : {"C:\\ALT\\ZWEI", "C:\\ZWEI-LINK"}) {
      SCOPED_TRACE(std::string(program) + stored);
      fs::remove(old / "KOB_EA.EXE");
      if (*program) PutHostBytes(old / program, "program");
      PutHostBytes(old / kClientFileName, "their clients");
      PutHostBytes(old / "ZWEI" / kBookingFileName, std::string(810, 'b'));
      PutHostBytes(old / "ZWEI/KOB_EA.CFG", "their settings");
      PutClients({"C:\\ALT\\FIRMA", stored});
      const auto before = Contents(old);
      // The first client's stored folder does not exist in the old installation, so its own folder
      // here is used and the switch succeeds. The second one's books do exist there, and the
      // switch is refused.
      gClientNumber = 0;
      ASSERT_TRUE(SwitchToClient());
      EXPECT_EQ(gClientDir, "C:\\KOB_EA\\FIRMA");
      gClientNumber = 1;
      EXPECT_FALSE(SwitchToClient());
      // SwitchToClient goes by this number, so the first client is made current again before the
      // dialog is opened.
      gClientNumber = 0;
      // The message gives the folder where the books really lie, also when the record names the
      // link.
      const Step told = Answer("liegen in\neiner anderen Installation:\n \nC:\\ALT\\ZWEI\n", "OK");
      // Choosing and editing are both refused with the same message, and the current client stays
      // as it was.
      Manage({Choose(kList, 1), Click("Auswählen"_ansi), told, Click("Bearbeiten"), told});
      EXPECT_EQ(gClientNumber, 0);
      EXPECT_EQ(gClientDir, "C:\\KOB_EA\\FIRMA");
      // Deletion is still possible, but it takes the record alone and tells the user that the
      // folder is kept.
      Manage({Choose(kList, 1), Alt('l'), Answer("Datensatz l", "Ja"),
              Answer("nicht ihm allein", "OK")});
      EXPECT_EQ(HostRecords<ClientRecord>(clientFile).at(1).nummer, kFreeKey);
      EXPECT_EQ(Contents(old), before);
    }
  }
}

// A draft that a killed program left beside the client's settings goes with the folder.
TEST_F(Clients, DeletingTakesADraftThatAKilledProgramLeft) {
  const fs::path two = programDir / "ZWEI";
  PutHostBytes(two / kBookingFileName, "books");
  // The folder can go only when it is empty, so a draft that the deletion overlooked would keep it
  // in place.
  PutHostBytes(two / DraftOfAKilledProgram("KOB_EA.CFG"), "draft");
  PutClients({"C:\\KOB_EA\\FIRMA", "C:\\KOB_EA\\ZWEI"});
  Manage({Choose(kList, 1), Alt('l'), Answer("Datensatz l", "Ja"), Answer("schon Daten", "Ja")});
  EXPECT_FALSE(fs::exists(two));
  EXPECT_EQ(HostRecords<ClientRecord>(clientFile).at(1).nummer, kFreeKey);
}

// A folder that the deletion cannot empty keeps the client listed, and the user learns why.
TEST_F(Clients, ADeletionThatFailsSaysSoAndKeepsTheClient) {
  const fs::path two = programDir / "ZWEI";
  PutHostBytes(two / kBookingFileName, "books");
  // A subfolder with a file of the user's own is what the deletion cannot clear away.
  PutHostBytes(two / "Belege/Quittung.txt", kLetter);
  PutClients({"C:\\KOB_EA\\FIRMA", "C:\\KOB_EA\\ZWEI"});
  Manage({Choose(kList, 1), Alt('l'), Answer("Datensatz l", "Ja"), Answer("schon Daten", "Ja"),
          Answer("nicht gelöscht"_ansi, "OK")});
  // The record keeps its number instead of kFreeKey. The bookings are still there as well, so a
  // failed deletion does not leave the client with half of its books.
  EXPECT_EQ(HostRecords<ClientRecord>(clientFile).at(1).nummer, 1);
  EXPECT_EQ(HostBytes(two / kBookingFileName), "books");
  EXPECT_EQ(HostBytes(two / "Belege/Quittung.txt"), kLetter);
}

// As a deletion cut short by an earlier version could leave it, or the user's own folder.
TEST_F(Clients, AFolderThatNoClientUsesIsNamedWhenItBlocksANewOne) {
  const fs::path left = programDir / "ZWEI";
  PutHostBytes(left / kBookingFileName, "books");
  PutHostBytes(left / "Brief.txt", kLetter);
  const auto before = Contents(left);
  // A link is named as the link, which is what stands in the way.
  fs::create_directory_symlink(home / "Dokumente", programDir / "Drei");
  // The names are typed in other case than on the disk, and the messages show the spelling found
  // there: zwei is answered with ZWEI, DREI with Drei. No record uses these folders, so the text
  // differs from the one for a name already taken by a client.
  Manage({Click("Neu"), Fill(kAbbreviation, "zwei"), Type("\n"),
          Answer("C:\\KOB_EA\\ZWEI\n \ngibt es schon, doch kein Mandant", "OK"),
          Fill(kAbbreviation, "DREI"), Type("\n"),
          Answer("C:\\KOB_EA\\Drei\n \ngibt es schon, doch kein Mandant", "OK"),
          Press(Key::kEscape)});
  EXPECT_EQ(Contents(left), before);
  EXPECT_EQ(HostRecords<ClientRecord>(clientFile).size(), 1u);
}

}  // namespace
}  // namespace kob
