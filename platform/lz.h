// Copying files that may be stored LZ-compressed (the SZDD format of installation diskettes).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kob {

inline constexpr int64_t kCopyBadSource = -1;
inline constexpr int64_t kCopyBadTarget = -2;
inline constexpr int64_t kCopyDamaged = -3;

// The content of a compressed file; nothing when it is damaged or not compressed.
std::optional<std::string> ExpandLz(std::string_view packed);

// Copies a file, expanding it when it is compressed. Answers the bytes written or one of the codes
// above; after a failure an existing target is as it was. A link at the target gives way to the
// copy, and what it leads to stays as it is.
int64_t CopyExpanded(std::string_view source, std::string_view target);

// Copies that take their targets' places together, in the order they were added, and none before
// all are whole. Each is written beside its target; those not put in place vanish with the set.
class CopySet {
 public:
  CopySet();
  CopySet(const CopySet&) = delete;
  CopySet& operator=(const CopySet&) = delete;
  ~CopySet();

  // Answers as CopyExpanded; a failed copy is no part of the set.
  int64_t Add(std::string_view source, std::string_view target);
  // An empty file in the target's place. Throws when it cannot be written.
  void AddEmpty(std::string_view target);
  // Throws at the first that cannot take its place; those before it stay in place.
  void PutInPlace();

 private:
  struct Copies;
  std::unique_ptr<Copies> copies_;
};

}  // namespace kob
