#pragma once
// What a colour button writes on its face, and in which colour, so the caption stays readable
// on any colour. Colours are 0x00BBGGRR.
#include <cstdint>
#include <optional>
#include <string>

namespace tsl {

// Flags of the colour-button painter.
inline constexpr int kColourButtonNoCaption = 2;
inline constexpr int kColourButtonNoFocusRect = 4;
inline constexpr int kColourButtonFlatSwatch = 8;   // the colour and its frame only
inline constexpr int kColourButtonCaptionRgb = 16;  // "255,128,0"
inline constexpr int kColourButtonCaptionHex = 32;  // "FF8000"
inline constexpr int kColourButtonCaptionHashHex = 64;  // "#FF8000"

// True when the caption is white: 77·R/255 + 150·G/255 + 28·B/255, each term truncated, is
// below 129.
bool captionIsWhite(std::uint32_t colour);

// The text that replaces the button's own caption under flags 16, 32 or 64 (the lowest of them
// wins); nothing when the button's text stays.
std::optional<std::string> colourCaption(std::uint32_t colour, int flags);

// "#RRGGBB", as the chooser's hexadecimal field shows a colour.
std::string hashHexText(std::uint32_t colour);

}  // namespace tsl
