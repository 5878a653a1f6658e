#pragma once
// A two-size cursor: 32 x 32 pointing at (5, 7) and 48 x 48 at (11, 2), in mid colours with a
// partial alpha that changes across it, so that a lost hotspot, a swapped size or a wrong
// premultiplication shows.
#include "icon/ico_fixture.h"

namespace tsl::fixture {

struct CursorEntry {
  int side;
  int hotX, hotY;
};
inline constexpr CursorEntry kCursorEntries[] = {{32, 5, 7}, {48, 11, 2}};

inline PixelValue cursorPixel(int x, int y) {
  return makePixel(10 + x, 200 - y, 30 + (x + y) % 7, 60 + (x * 3 + y) % 150);
}

inline Bytes cursorFile() {
  std::vector<Entry> entries;
  for (const CursorEntry& c : kCursorEntries) {
    BitmapSpec picture;
    picture.width = picture.height = c.side;
    picture.pixel = cursorPixel;
    Entry e = bitmap(picture);
    e.planes = static_cast<std::uint16_t>(c.hotX);
    e.bitCount = static_cast<std::uint16_t>(c.hotY);
    entries.push_back(e);
  }
  return iconFile(entries, ico::kTypeCursor);
}

}  // namespace tsl::fixture
