#include "platform/lz.h"

#include <fcntl.h>

#include <array>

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
constexpr size_t kWindowStart = kWindowSize - 16;
constexpr size_t kShortestMatch = 3;

int64_t CopyPlain(const HostFile& source, std::string_view target) {
  HostFile copy = HostFile::Beside(HostPathForWriting(target), AtLink::kReplace);
  std::string buffer(256 * 1024, '\0');
  int64_t done = 0;
  while (const size_t count = source.ReadAt(done, buffer)) {
    copy.WriteAt(done, {buffer.data(), count});
    done += static_cast<int64_t>(count);
  }
  copy.Commit();
  return done;
}

}  // namespace

std::optional<std::string> ExpandLz(std::string_view packed) {
  if (packed.size() < kHeaderSize || !packed.starts_with(kSignature) ||
      packed[kMethodOffset] != 'A') {
    return std::nullopt;
  }
  const auto byteAt = [&](size_t i) -> size_t { return static_cast<unsigned char>(packed[i]); };
  size_t length = 0;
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
      if (at + 1 == packed.size()) return std::nullopt;
      const size_t from = byteAt(at) | (byteAt(at + 1) & 0xF0) << 4;
      const size_t count = (byteAt(at + 1) & 0x0F) + kShortestMatch;
      for (size_t i = 0; i < count; ++i) put(window[(from + i) % kWindowSize]);
      at += 2;
    }
  }
  if (plain.size() < length) return std::nullopt;
  plain.resize(length);
  return plain;
}

int64_t CopyExpanded(std::string_view source, std::string_view target) {
  // A code answered without an exception still names its own cause.
  if (IsSamePlace(source, target)) {
    NoteError(ErrorNumber::kIllegalCall);
    return kCopyBadTarget;
  }
  int64_t failure = kCopyBadSource;
  try {
    if (ReadWholeFile(source, kSignature.size()) != kSignature) {
      const HostFile file(HostPath(source), O_RDONLY);
      failure = kCopyBadTarget;
      return CopyPlain(file, target);
    }
    const auto plain = ExpandLz(ReadWholeFile(source));
    if (!plain) {
      NoteError(ErrorNumber::kDeviceError);
      return kCopyDamaged;
    }
    failure = kCopyBadTarget;
    ReplaceFile(target, *plain, AtLink::kReplace);
    return static_cast<int64_t>(plain->size());
  } catch (const RunTimeError&) {
    return failure;
  }
}

}  // namespace kob
