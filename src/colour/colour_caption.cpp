#include "colour/colour_caption.h"

#include <cstdio>

namespace tsl {
namespace {

int red(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
int green(std::uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int blue(std::uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }

std::string format(const char* pattern, std::uint32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, pattern, red(c), green(c), blue(c));
  return text;
}

}  // namespace

bool captionIsWhite(std::uint32_t c) {
  return 77 * red(c) / 255 + 150 * green(c) / 255 + 28 * blue(c) / 255 < 129;
}

std::optional<std::string> colourCaption(std::uint32_t colour, int flags) {
  if (flags & kColourButtonCaptionRgb) return format("%d,%d,%d", colour);
  if (flags & kColourButtonCaptionHex) return format("%02X%02X%02X", colour);
  if (flags & kColourButtonCaptionHashHex) return format("#%02X%02X%02X", colour);
  return std::nullopt;
}

std::string hashHexText(std::uint32_t colour) { return format("#%02X%02X%02X", colour); }

}  // namespace tsl
