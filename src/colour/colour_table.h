#pragma once
// Colour tables (".CCL" files): one "name=red,green,blue" line per named colour, read with the
// forgiving rules the family's programs share and written back whole in one step.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsl {

struct ColourEntry {
  std::string name;          // bytes as in the file
  std::uint32_t colour = 0;  // 0x00BBGGRR
  bool operator==(const ColourEntry&) const = default;
};
using ColourTable = std::vector<ColourEntry>;

// Lines are read in pieces of at most 259 bytes, so a longer line reads as several.
inline constexpr std::size_t kColourLineBytes = 259;
// Names are written at most this long, so that every written line reads back as one.
inline constexpr std::size_t kMaxColourNameBytes = kColourLineBytes - sizeof("=255,255,255\n") + 1;
// A larger file is read only this far.
inline constexpr std::size_t kMaxColourTableBytes = 16u << 20;

// One line; nothing for a line without "=", with an empty name, or lacking the comma before
// green or before blue. Channels keep their low 8 bits.
std::optional<ColourEntry> parseColourLine(std::string_view line);
ColourTable parseColourTable(std::string_view text);

// "%s=%d,%d,%d\n" for each entry, in order; names longer than kMaxColourNameBytes are cut at a
// character boundary.
std::string formatColourTable(const ColourTable& table);

// A name's bytes as UTF-8 text: as they stand when they are valid UTF-8 (the tables this
// program writes), else read as Windows-1252 (the tables of the family's other programs). The
// entry keeps its bytes, so a table is written back in the form each name was read.
std::string colourNameText(std::string_view name);
bool isValidUtf8(std::string_view bytes);

// By name without regard to letter case; entries of equal names keep their order.
void sortColourTable(ColourTable& table);

// The first entry of exactly this colour.
std::optional<std::size_t> findColour(const ColourTable& table, std::uint32_t colour);

// Nothing when the file cannot be opened.
std::optional<ColourTable> loadColourTable(const std::filesystem::path& file);

struct TableWriteResult {
  bool ok = true;
  std::string reason;  // why it failed, for the user
};

// Creates the folder when needed and replaces the file only once the whole table is written;
// the old file is untouched on failure.
TableWriteResult saveColourTable(const std::filesystem::path& file, const ColourTable& table);
TableWriteResult writeTableBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tsl
