#pragma once
// Saving a file so that a failure leaves the old one as it was, while respecting what the
// user made of it: its permissions, owner, links and folder.
#include <cstdint>
#include <filesystem>
#include <span>

namespace tsl {

enum class AtomicWriteResult { Ok, CreateFailed, WriteFailed, RenameFailed };

// Follows symbolic links to the file they name, existing or not. A target that exists but is
// not a regular file, or that the user may not write to, is refused (CreateFailed). Otherwise
// `data` goes to a new file with an unpredictable name beside the target, is flushed, and is
// renamed over it, keeping the old file's permissions and, where the system allows, its owner
// and group; on any failure the old file is untouched. A file with several hard links, or in
// a folder that refuses a new file, is written in place instead (a short write is reported).
AtomicWriteResult writeFileAtomically(const std::filesystem::path& target,
                                      std::span<const std::uint8_t> data);

}  // namespace tsl
