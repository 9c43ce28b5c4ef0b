// Copying files that may be stored LZ-compressed (the SZDD format of installation diskettes).
#pragma once

#include <cstdint>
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

}  // namespace kob
