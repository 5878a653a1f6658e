#pragma once
// Replacing a file only once its new contents are completely on disk.
#include <cstdint>
#include <filesystem>
#include <span>

namespace tsl {

enum class AtomicWriteResult { Ok, CreateFailed, WriteFailed, RenameFailed };

// Writes `data` to a new file with an unpredictable name beside `target`, flushes it, then
// renames it over `target` (following a symbolic link to its file). On any failure the old
// file is untouched and the new one removed. An existing target's permissions are kept.
AtomicWriteResult writeFileAtomically(const std::filesystem::path& target,
                                      std::span<const std::uint8_t> data);

}  // namespace tsl
