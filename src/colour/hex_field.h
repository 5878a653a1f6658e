#pragma once
// The chooser's hexadecimal field: what may be typed in it and what its text means.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tsl {

inline constexpr int kHexFieldLength = 7;  // "#RRGGBB"

// False for a printable character other than a hexadecimal digit or "#": it is dropped with a
// beep. Control characters (editing keys) pass.
bool hexFieldAccepts(char32_t c);

// A text beginning with "#" read as a hexadecimal number v (up to its first other character):
// red = v >> 16, green = (v >> 8) & 255, blue = v & 255, as 0x00BBGGRR. Nothing for any other
// text.
std::optional<std::uint32_t> parseHexField(std::string_view text);

}  // namespace tsl
