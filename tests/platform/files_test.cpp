/*
 * Exercises the file layer from the program's DOS-like paths down to the bytes on the host: how
 * paths are matched, what the channel cache returns, in which order writes reach the disk, and
 * what remains after a failure. The tests act through the program's paths and look at the result
 * through the host's own, so that an error in the path mapping can't hide itself. FailNthWrite and
 * the operation record let them see states that a normal run passes over.
 */
#include "platform/files.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/folders.h"
#include "platform/lz.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "tests/support/desktop.h"

namespace kob {
namespace {

namespace fs = std::filesystem;
using Files = HomeTest;

constexpr Channel kChannel{7};

ErrorNumber ErrorOf(const std::function<void()>& action) {
  // The last error is read only after a failure; a success counts as none, whatever an earlier
  // call left behind.
  return Succeeds(action) ? ErrorNumber::kNone : LastError();
}

TEST_F(Files, PathsReachTheHostWhateverTheirCaseOrCharacterSet) {
  const fs::path file = home / u8"Bücher" / u8"Maß.txt";
  PutHostBytes(file, "x");
  const std::string typed = "C:\\Bücher\\Maß.txt"_ansi;
  // The last spelling climbs above the root, passes through a folder that does not exist, and
  // mixes slashes and cases; it still has to end at the same file.
  for (const std::string& path :
       {typed, UpperCase(typed), AnsiToOemText(typed), Utf8ToAnsi(file.native()),
        std::string("c:\\..\\x\\..\\bücher/MAß.TXT"_ansi)}) {
    EXPECT_EQ(HostPath(path), file) << path;
  }
  EXPECT_EQ(ProgramPath(file), typed);
  // What lies outside the home folder appears on drive Z.
  EXPECT_EQ(ProgramPath("/usr/lib"), "Z:\\usr\\lib");
  EXPECT_EQ(ReadablePath(AnsiToOemText(typed)), typed);

  // Nothing of this name exists, so no directory entry can help: the character set has to be told
  // from the bytes alone.
  const std::string fresh = "C:\\Größe ü"_ansi;
  EXPECT_EQ(HostPath(fresh), home / u8"Größe ü");
  EXPECT_EQ(HostPath(AnsiToOemText(fresh)), home / u8"Größe ü");

  // When two names differ only in case, the exact spelling decides.
  PutHostBytes(home / "a", "");
  PutHostBytes(home / "A", "");
  EXPECT_EQ(HostPath("C:\\a"), home / "a");
  EXPECT_EQ(HostPath("C:\\A"), home / "A");
}

TEST_F(Files, DisketteDrivesAreFolders) {
  // Asking for a file must not create the drive's folder; only the first write does.
  EXPECT_FALSE(FileExists("A:\\X"));
  EXPECT_FALSE(fs::exists(home / "KOB-Laufwerk-A"));
  ReplaceFile("A:\\X", "1");
  EXPECT_EQ(HostBytes(home / "KOB-Laufwerk-A/X"), "1");

  setenv("KOB_DRIVE_B", (home / "stick").c_str(), 1);
  // The folder named for drive B does not exist and is not created, so the drive counts as not
  // ready. A missing folder on C is a different error.
  EXPECT_EQ(ErrorOf([] { ReplaceFile("B:\\X", "1"); }), ErrorNumber::kDriveNotReady);
  EXPECT_EQ(ErrorOf([] { ReplaceFile("C:\\none\\X", "1"); }), ErrorNumber::kPathNotFound);
}

TEST_F(Files, ReadsSeeEveryWriteAcrossTheBlocksOfTheCache) {
  OpenFile(kChannel, "C:\\F", OpenMode::kOwn);
  std::string model;
  for (size_t i = 0; i < 400; ++i) {
    const std::string bytes(3001, static_cast<char>(i));
    // Every third write appends, the first one included, which keeps the remainder from dividing
    // by zero. The others land inside the file and may run past its end: for i = 1 the offset is
    // 7919 % 3001 = 1917, and the file grows to 4918 bytes.
    const size_t offset = i % 3 == 0 ? model.size() : i * 7919 % model.size();
    WriteAt(kChannel, static_cast<int64_t>(offset), bytes);
    model.replace(offset, bytes.size(), bytes);
    SeekFile(kChannel, 0);
    // Asks for one byte more than there should be, so that a file grown too long shows too.
    // Comparing inside ASSERT_TRUE keeps the whole contents out of a failure's message.
    ASSERT_TRUE(ReadBytes(kChannel, model.size() + 1) == model) << i;
  }
  // The channel is still open, so the bytes must have reached the host without a close.
  EXPECT_TRUE(HostBytes(home / "F") == model);
}

// What the tests of a run's order of writes see.
TEST_F(Files, WhatReachesTheDiskIsRecordedInItsOrder) {
  using enum FileOperation;
  RecordFileOperations(true);
  ReplaceFile("C:\\F", "new");
  OpenFile(kChannel, "C:\\G", OpenMode::kOwn);
  WriteAt(kChannel, 0, "record");
  SyncFiles();
  CloseFile(kChannel);
  RenameFile("C:\\F", "C:\\H");
  DeleteFile("C:\\G");
  // The file is already gone, and a delete that removes nothing leaves no record: one kRemove is
  // expected for the two calls.
  DeleteFile("C:\\G");
  SyncDirectoryOf("C:\\H");
  std::vector<std::pair<FileOperation, std::string>> seen;
  // Copied out first, since switching the recording off empties the record.
  for (const auto& [operation, path] : RecordedFileOperations()) seen.emplace_back(operation, path);
  RecordFileOperations(false);
  const std::string f = home / "F", g = home / "G", h = home / "H", folder = home;
  EXPECT_THAT(
      seen, testing::ElementsAre(testing::Pair(kWrite, f), testing::Pair(kSync, f),
                                 testing::Pair(kRename, f), testing::Pair(kSyncDirectory, folder),
                                 testing::Pair(kWrite, g), testing::Pair(kSync, g),
                                 testing::Pair(kRename, h), testing::Pair(kSyncDirectory, folder),
                                 testing::Pair(kRemove, g), testing::Pair(kSyncDirectory, folder)));
  EXPECT_TRUE(RecordedFileOperations().empty());
}

TEST_F(Files, AFailedOrAbandonedReplacementLeavesTheOldFile) {
  PutHostBytes(home / "F", "old");
  FailNthWrite(1);
  EXPECT_EQ(ErrorOf([] { ReplaceFile("C:\\F", "new"); }), ErrorNumber::kDiskFull);
  // A replacement takes the old file's place only when its own channel is closed; CloseAllFiles
  // abandons it.
  OpenFile(kChannel, "C:\\F", OpenMode::kReplace);
  WriteLine(kChannel, "new");
  CloseAllFiles();
  EXPECT_EQ(HostBytes(home / "F"), "old");
  // The old file is the only entry, so neither attempt has left a draft behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(home), {}), 1);
}

// Whatever file it was a draft of: the next replacement in the folder is the first write there.
TEST_F(Files, ADraftLeftByAKilledProgramOnThisHostGoesWithTheNextReplacementInItsFolder) {
  const std::string ours = ".F." + HostName() + '.', dead = DraftOfAKilledProgram("F");
  const std::string pid = dead.substr(ours.size());
  // These stay: the parent process is alive, the next number is too large for a process, another
  // host's processes can't be judged from here, "x1" is no number, and the last name lacks the
  // leading dot.
  const std::vector<std::string> kept = {ours + std::to_string(getppid()), ours + "99999999999",
                                         ".F.elsewhere.1", ".G" + ours + "x1", "G" + ours + pid};
  for (const std::string& name : kept) PutHostBytes(home / name, "");
  for (const char* name : {".F.", ".Brief.txt.", ".TEST.TMP."}) {
    PutHostBytes(home / (name + HostName() + '.' + pid), "");
  }
  ReplaceFile("C:\\F", "new");
  std::vector<std::string> left = kept;
  left.push_back("F");
  std::ranges::sort(left);
  EXPECT_EQ(FilesBelow(home), left);
}

// The lock's file and a probe of a folder write through no link, and the probe touches no file.
TEST_F(Files, TheLockAndTheProbeWriteThroughNoLinkAndTouchNoFile) {
  PutHostBytes(home / "Brief.txt", "Brief");
  PutHostBytes(home / "P/test.tmp", "Notiz");
  // Both names the program is about to write are links to the user's letter; writing through
  // either would destroy it.
  fs::create_symlink(home / "Brief.txt", home / "P/CONTROLL.NET");
  fs::create_symlink(home / "Brief.txt", home / "P/TEST.TMP");
  ASSERT_TRUE(LockFile("C:\\P\\CONTROLL.NET", "C:\\P\r\n"));
  UnlockFile();
  EXPECT_TRUE(TakesFiles("C:\\P"));
  EXPECT_FALSE(TakesFiles("C:\\FEHLT"));
  EXPECT_EQ(HostBytes(home / "Brief.txt"), "Brief");
  EXPECT_EQ(HostBytes(home / "P/test.tmp"), "Notiz");
  // The lock has put a file of its own in the place of the link, and that file stays after the
  // unlocking.
  EXPECT_FALSE(fs::is_symlink(home / "P/CONTROLL.NET"));
  EXPECT_EQ(HostBytes(home / "P/CONTROLL.NET"), "C:\\P\r\n");
  EXPECT_THAT(FilesBelow(home),
              testing::ElementsAre("Brief.txt", "P/CONTROLL.NET", "P/TEST.TMP", "P/test.tmp"));
}

TEST_F(Files, CopyingExpandsWhatMscompressPacked) {
  const std::string source =
      HostBytes(KOB_SOURCE "/platform/host/files.cpp") + std::string(9000, ' ');
  PutHostBytes(home / "F", source);
  Output({"mscompress", home / "F"});
  const std::string packed = HostBytes(home / "F_");
  // Makes sure the file really was packed, or a plain copy would pass the next check.
  ASSERT_LT(packed.size(), source.size() / 2);
  EXPECT_EQ(CopyExpanded("C:\\F_", "C:\\G"), std::ssize(source));

  PutHostBytes(home / "CUT_", packed.substr(0, packed.size() / 2));
  EXPECT_LT(CopyExpanded("C:\\CUT_", "C:\\G"), 0);
  // Both names lead to the same file, and a copy onto itself is refused.
  EXPECT_LT(CopyExpanded("C:\\G", "C:\\g"), 0);
  FailNthWrite(1);
  EXPECT_LT(CopyExpanded("C:\\F", "C:\\G"), 0);
  // The three failed copies have left the earlier good one as it was.
  EXPECT_TRUE(HostBytes(home / "G") == source);
}

TEST(CharacterSets, ConvertAndComeBack) {
  // The literal is split after \xDC because "be" would be read as further hex digits.
  EXPECT_STREQ("Überschuß €"_ansi,
               "\xDC"
               "berschu\xDF \x80");
  EXPECT_EQ(AnsiToOemText("äöüÄÖÜß"_ansi), "\x84\x94\x81\x8E\x99\x9A\xE1");
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(text)), text);
    // Only bytes from 0xA0 on must survive the way through OEM text. Below that lie signs with no
    // OEM counterpart, such as "Œ" at 0x8C, which becomes "_".
    EXPECT_TRUE(byte < 0xA0 || OemToAnsiText(AnsiToOemText(text)) == text) << byte;
  }
}

}  // namespace
}  // namespace kob
