#include "editor/canvas_mapping.h"

namespace tsl {

int scrollTo(int position, int maximum, ScrollAction action, int thumb) {
  const int page = scrollPage(maximum);
  int next = position;
  switch (action) {
    case ScrollAction::LineUp: next = position - 1; break;
    case ScrollAction::LineDown: next = position + 1; break;
    case ScrollAction::PageUp: next = position - page; break;
    case ScrollAction::PageDown: next = position + page; break;
    case ScrollAction::Thumb: next = thumb; break;
    case ScrollAction::Top: next = 0; break;
    case ScrollAction::Bottom: next = maximum; break;
  }
  return std::clamp(next, 0, std::max(maximum, 0));
}

int snapToGrid(int windowCoord, int scroll, int gridStep, int factor) {
  const int step = toWindow(gridStep, factor);
  if (step < 1) return windowCoord;
  const int offset = toWindow(scroll, factor);
  const int zoomed = windowCoord + offset;
  int lower = zoomed / step * step;
  if (lower > zoomed) lower -= step;  // floor for points left of the image
  const int upper = lower + step;
  const int snapped = zoomed - lower < upper - zoomed ? lower : upper;
  return snapped - offset;
}

int centredScroll(int windowCoord, int oldScroll, int oldFactor, int clientExtent, int newFactor,
                  int newMaximum) {
  const int image = toImage(windowCoord, oldFactor) + oldScroll;
  const int half = toImage(clientExtent / 2, newFactor);
  return std::clamp(image - half, 0, std::max(newMaximum, 0));
}

int anchoredScroll(int windowCoord, int oldScroll, int oldFactor, int newFactor, int newMaximum, int margin) {
  const int image = toImage(windowCoord, oldFactor) + oldScroll;
  return std::clamp(image - toImage(windowCoord + margin, newFactor), 0, std::max(newMaximum, 0));
}

}  // namespace tsl
