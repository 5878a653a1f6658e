#pragma once
// Reading a file from outside whole, without trusting it: every file the program reads goes
// through here, so no path (a FIFO, a device, a folder) can block or flood a command.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tsl {

// The first `maxBytes` bytes of a regular file (a settings or preference file); nothing when
// it cannot be opened or is not a regular file.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

// Whether the path (links followed) is a regular file: for files another library opens by
// path (a resource bundle, a theme library), which a FIFO planted there would block.
bool isRegularFile(const std::filesystem::path& path);

// Icons and pictures: far beyond any real one, and still a size that fits in memory.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{256} << 20;

// The whole of a regular file; nothing when it cannot be opened, is not a regular file or
// holds more than `maxBytes`.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes = kMaxInputFileBytes);

}  // namespace tsl
