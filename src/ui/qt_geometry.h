#pragma once
// Our image points and half-open boxes as Qt's, and back: the one place the two meet.
#include <QPoint>
#include <QRect>

#include "icon/geometry.h"

namespace tsl {

inline QPoint qPointOf(Point p) { return {p.x, p.y}; }
inline Point pointOf(const QPoint& p) { return {p.x(), p.y()}; }

// A QRect's width and height count its pixels, as a Rect's do.
inline QRect qRectOf(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
inline Rect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace tsl
