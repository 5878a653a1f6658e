#pragma once
// Reading a small text file (a settings or preference file) whole, without trusting it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tsl {

// The first `maxBytes` bytes of a regular file; nothing when it cannot be opened or is not a
// regular file (a FIFO or device would block or never end).
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace tsl
