#pragma once
// The program's cursors 6000 to 6024, drawn in the usual black-on-white-outline style.
#include <QCursor>
#include <QPoint>

namespace tsl {

inline constexpr int kFirstCursor = 6000;
inline constexpr int kLastCursor = 6024;

// The arrow for a number outside the range.
QCursor programCursor(int id);
QPoint cursorHotSpot(int id);

}  // namespace tsl
