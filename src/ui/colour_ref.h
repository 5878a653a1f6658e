#pragma once
// Colour references as the settings keep them (0x00BBGGRR: red in the low byte) and Qt colours.
#include <cstdint>

#include <QColor>

namespace tsl {

inline QColor qColourOf(std::uint32_t ref) { return QColor(ref & 0xFF, ref >> 8 & 0xFF, ref >> 16 & 0xFF); }

inline std::uint32_t colourRefOf(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.blue()) << 16;
}

}  // namespace tsl
