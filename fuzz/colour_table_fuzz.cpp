// Any bytes as a colour table: nothing may crash, every entry follows the reading rules, and
// what is written reads back as the same table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "colour/colour_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tsl::ColourTable table = tsl::parseColourTable(text);
  for (const auto& e : table) {
    if (e.name.empty() || e.name.size() >= tsl::kColourLineBytes) __builtin_trap();
    if (e.name.find_first_of(std::string_view("=\r\n\0", 4)) != std::string_view::npos) __builtin_trap();
    if (e.colour > 0xFFFFFFu) __builtin_trap();
  }
  const std::string written = tsl::formatColourTable(table);
  const tsl::ColourTable back = tsl::parseColourTable(written);
  if (back.size() != table.size()) __builtin_trap();
  if (tsl::formatColourTable(back) != written) __builtin_trap();
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i].colour != table[i].colour) __builtin_trap();
  return 0;
}
