#pragma once
// The light and dark squares that show transparency, as a brush for the windows that paint it.
#include <cstdint>

#include <QBrush>
#include <QColor>

namespace tsl {

// A colour given as 0x00BBGGRR.
inline QColor colourOfBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF); }

// Squares of `cell` pixels, light at the brush origin.
QBrush checkerBrush(int cell);

}  // namespace tsl
