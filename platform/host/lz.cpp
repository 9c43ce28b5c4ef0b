/*
 * Copies files, expanding packed ones on the way, singly or as a set. CopyBeside writes each copy
 * as a draft next to its target, and only Commit gives it the target's name, so a copy that fails
 * earlier leaves the old file untouched. CopyExpanded commits at once, while a CopySet gathers
 * drafts until PutInPlace and discards them if it is destroyed before.
 */
#include "platform/lz.h"

#include <fcntl.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/host/host.h"
#include "platform/host/host_file.h"
#include "platform/paths.h"

namespace kob {
namespace {

// The header: this signature, the method, the name's last character, the expanded length.
constexpr std::string_view kSignature = "SZDD\x88\xF0\x27\x33";
constexpr size_t kMethodOffset = 8;
constexpr size_t kLengthOffset = 10;
constexpr size_t kHeaderSize = 14;
constexpr size_t kWindowSize = 4096;
// The first expanded byte lands at 4080. Matches name absolute places in the window, so another
// start would fetch the wrong bytes.
constexpr size_t kWindowStart = kWindowSize - 16;
constexpr size_t kShortestMatch = 3;

void CopyPlain(const HostFile& source, HostFile& copy) {
  std::string buffer(256 * 1024, '\0');
  int64_t done = 0;
  while (const size_t count = source.ReadAt(done, buffer)) {
    copy.WriteAt(done, {buffer.data(), count});
    done += static_cast<int64_t>(count);
  }
}

// Writes the copy beside its target and answers the bytes written, or a failure code and no copy.
int64_t CopyBeside(std::string_view source, std::string_view target,
                   std::optional<HostFile>& copy) {
  // A code answered without an exception still names its own cause.
  if (IsSamePlace(source, target)) {
    NoteError(ErrorNumber::kIllegalCall);
    return kCopyBadTarget;
  }
  // The code for an exception depends on how far the work got: the source is blamed until it has
  // been opened and expanded, the target after that.
  int64_t failure = kCopyBadSource;
  try {
    const HostFile file(HostPath(source), O_RDONLY);
    // Eight bytes decide, so a plain file is not loaded whole but copied in pieces.
    const bool packed = ReadWholeFile(source, kSignature.size()) == kSignature;
    const auto plain = packed ? ExpandLz(ReadWholeFile(source)) : std::nullopt;
    if (packed && !plain) {
      NoteError(ErrorNumber::kDeviceError);
      return kCopyDamaged;
    }
    failure = kCopyBadTarget;
    copy.emplace(HostFile::Beside(HostPathForWriting(target), AtLink::kReplace));
    if (plain) {
      copy->WriteAt(0, *plain);
    } else {
      CopyPlain(file, *copy);
    }
    return copy->Length();
  } catch (const RunTimeError&) {
    copy.reset();
    return failure;
  }
}

}  // namespace

std::optional<std::string> ExpandLz(std::string_view packed) {
  if (packed.size() < kHeaderSize || !packed.starts_with(kSignature) ||
      packed[kMethodOffset] != 'A') {
    return std::nullopt;
  }
  const auto byteAt = [&](size_t i) -> size_t { return static_cast<unsigned char>(packed[i]); };
  size_t length = 0;
  // The length is stored lowest byte first, hence the walk from offset 13 down to 10: bytes 00 10
  // 00 00 give 4096.
  for (size_t i = kHeaderSize; i-- > kLengthOffset;) length = length << 8 | byteAt(i);

  std::array<char, kWindowSize> window;
  window.fill(' ');
  std::string plain;
  const auto put = [&](char c) {
    window[(kWindowStart + plain.size()) % kWindowSize] = c;
    plain += c;
  };
  // A flag byte announces eight items, lowest bit first: 1 a literal, 0 a match in the window.
  for (size_t at = kHeaderSize; at < packed.size() && plain.size() < length;) {
    const size_t flags = byteAt(at++);
    for (int bit = 0; bit < 8 && at < packed.size() && plain.size() < length; ++bit) {
      if (flags >> bit & 1) {
        put(packed[at++]);
        continue;
      }
      // A match takes two bytes, and only one is left.
      if (at + 1 == packed.size()) return std::nullopt;
      // The second byte's high half extends the place, its low half is the count: F0 F3 means
      // place 4080 and 3 + 3 = 6 bytes.
      const size_t from = byteAt(at) | (byteAt(at + 1) & 0xF0) << 4;
      const size_t count = (byteAt(at + 1) & 0x0F) + kShortestMatch;
      // Byte by byte, because a match may read what it has just written: after a first literal A,
      // the match F0 F3 adds six more.
      for (size_t i = 0; i < count; ++i) put(window[(from + i) % kWindowSize]);
      at += 2;
    }
  }
  if (plain.size() < length) return std::nullopt;
  // The last match may run past the announced length; the surplus is cut off.
  plain.resize(length);
  return plain;
}

int64_t CopyExpanded(std::string_view source, std::string_view target) {
  std::optional<HostFile> copy;
  const int64_t done = CopyBeside(source, target, copy);
  // A failure code passes through unchanged, and a commit that fails counts against the target.
  return done < 0 || Succeeds([&] { copy->Commit(); }) ? done : kCopyBadTarget;
}

struct CopySet::Copies {
  std::vector<HostFile> files;
};

CopySet::CopySet() : copies_(std::make_unique<Copies>()) {}
CopySet::~CopySet() = default;

int64_t CopySet::Add(std::string_view source, std::string_view target) {
  std::optional<HostFile> copy;
  const int64_t done = CopyBeside(source, target, copy);
  // A failed copy adds nothing, and the drafts gathered before it stay in the set.
  if (copy) copies_->files.push_back(std::move(*copy));
  return done;
}

void CopySet::AddEmpty(std::string_view target) {
  copies_->files.push_back(HostFile::Beside(HostPathForWriting(target), AtLink::kReplace));
}

void CopySet::PutInPlace() {
  // Goes in the order of adding. If one throws, the earlier files are already in place and the
  // later ones are still drafts.
  for (HostFile& file : copies_->files) file.Commit();
  copies_->files.clear();
}

}  // namespace kob
