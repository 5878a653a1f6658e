#include "colour/hex_field.h"

namespace tsl {
namespace {

int hexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

}  // namespace

bool hexFieldAccepts(char32_t c) {
  const bool printable = c >= 0x20 && c != 0x7F;
  return !printable || c == '#' || hexDigit(c) >= 0;
}

std::optional<std::uint32_t> parseHexField(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < text.size() && hexDigit(static_cast<unsigned char>(text[i])) >= 0; ++i)
    v = v << 4 | static_cast<std::uint32_t>(hexDigit(static_cast<unsigned char>(text[i])));
  const std::uint32_t red = v >> 16 & 0xFF, green = v >> 8 & 0xFF, blue = v & 0xFF;
  return red | green << 8 | blue << 16;
}

}  // namespace tsl
