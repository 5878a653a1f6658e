// A cursor in the real editor: Edit > Set hotspot opened with the keyboard, the pixel clicked on
// the canvas, OK, Ctrl+S; the saved file is still a cursor and points where the click was.
#include <QThread>

#include "e2e/editor_session.h"
#include "icon/icon_sinks.h"

namespace tsl::e2e {
namespace {

// Every pixel its own colour at a partial alpha, so a pixel that moved or changed shows; the
// first one opaque, where the screen shows the image.
PixelValue pattern(int x, int y) { return makePixel(10 + x * 5, 200 - y * 3, 30 + (x ^ y), x + y == 0 ? 255 : 180); }

TEST(CursorEndToEndTest, AHotspotClickedOnTheCanvasIsSaved) {
  if (peerToolsMissing({"import"})) GTEST_SKIP() << "Xvfb, openbox, xdotool or import is not installed";
  EditorSession session;
  ASSERT_TRUE(session.prepare());
  IconDocument cursor = iconOf(pattern);
  cursor.kind = DocumentKind::Cursor;
  cursor.slots[5]->setHotspot({5, 7});
  OpenedIcon o = openIcon(session, "[Tessaline]\nShowStartupBanner = 1\nSettingsGridActive = 0\nSettingsGridShow = 0\n",
                          cursor, QStringLiteral("arrow.cur"), qRgb(10, 200, 30));
  ASSERT_TRUE(shown(o));

  session.press(o.window, QStringLiteral("alt+e"));
  session.press(o.window, QStringLiteral("h"));
  const QString dialog = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Set hotspot$")})
                             .section(u'\n', 0, 0);
  ASSERT_FALSE(dialog.isEmpty());
  // Out of the canvas's way, then the pixel (20, 9) clicked at 100 %.
  xdotool(session.env, {QStringLiteral("windowmove"), QStringLiteral("--sync"), dialog, QStringLiteral("1200"), QStringLiteral("700")});
  QThread::msleep(300);
  clickAt(session.env, o.canvas + QPoint(20, 9));
  QThread::msleep(300);
  session.press(dialog, QStringLiteral("Return"));
  QThread::msleep(300);
  ASSERT_TRUE(session.saveAndQuit(o.window, o.icon, o.before));

  IconDocument saved;
  ASSERT_EQ(loadIconDocument(o.icon, saved, {}).error, GraphicError::Ok);
  EXPECT_EQ(saved.kind, DocumentKind::Cursor);
  ASSERT_TRUE(saved.slots[5]);
  EXPECT_EQ(saved.slots[5]->hotspot(), (Hotspot{20, 9}));
  const PackedBitmap b = saved.slots[5]->colourBitmap();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(b.pixel(x, y), pattern(x, y)) << x << "," << y << ": the pixels stay";
}

}  // namespace
}  // namespace tsl::e2e
