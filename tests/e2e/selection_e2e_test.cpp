// The two selectors in the real program on a virtual display, driven with the mouse: what is
// copied reaches the desktop's clipboard, and what is moved is where the saved icon has it.
#include <gtest/gtest.h>

#include <QProcess>

#include "editor/tool_table.h"
#include "icon/icon_sinks.h"
#include "e2e/editor_session.h"

using namespace tsl::e2e;

namespace {

// Every pixel its own colour, so a shifted or clipped copy shows; the alpha falls to the right,
// so a copy that loses it shows too.
tsl::PixelValue gradient(int x, int y) { return tsl::makePixel(40 + x * 6, 40 + y * 6, 200, 255 - 3 * x); }

const tsl::PixelValue kPaper = tsl::makePixel(0, 0, 255, 255);

QRgb qRgbaOf(tsl::PixelValue p) { return qRgba(tsl::redOf(p), tsl::greenOf(p), tsl::blueOf(p), tsl::alphaOf(p)); }

// A 32 x 32 gradient icon opened from the command line, without a grid, the paper blue; the zoom
// tool takes it to 400 %, where it fits unscrolled.
class SelectionEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peerToolsMissing({"import", "xclip"})) GTEST_SKIP() << "Xvfb, openbox, xdotool, import or xclip is not installed";
    ASSERT_TRUE(session.prepare());
    o = openIcon(session,
                 "[Tessaline]\nShowStartupBanner = 1\nSettingsGridActive = 0\nSettingsGridShow = 0\n"
                 "SettingsPaperColor = 16711680\nSettingsFillOpacity = 255\n",
                 iconOf(gradient), QStringLiteral("selection.ico"), qRgb(40, 40, 200));
    ASSERT_TRUE(shown(o));
    choose(tsl::tool::kZoom);
    clickAt(session.env, o.canvas + QPoint(5, 5));
    o.canvas = findOnScreen(session, qRgb(40, 40, 200));
    clickAt(session.env, o.canvas + QPoint(5, 5));
    o.canvas = findOnScreen(session, qRgb(40, 40, 200));  // centred anew at 400 %
  }
  // The middle of image pixel (x, y) on the screen, and its top left corner.
  QPoint pixel(int x, int y) const { return o.canvas + QPoint(x * 4 + 2, y * 4 + 2); }
  QPoint edge(int x, int y) const { return o.canvas + QPoint(x * 4, y * 4); }
  void choose(int tool) { clickAt(session.env, toolButton(o.corner, tool)); }

  EditorSession session;
  OpenedIcon o;
};

// The saved 32 x 32 picture against `expected`, pixel by pixel.
void expectSaved(const std::filesystem::path& icon, const std::function<tsl::PixelValue(int, int)>& expected) {
  tsl::IconDocument saved;
  ASSERT_EQ(tsl::loadIconDocument(icon, saved, {}).error, tsl::GraphicError::Ok);
  ASSERT_TRUE(saved.slots[5]);
  const tsl::PackedBitmap b = saved.slots[5]->colourBitmap();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(b.pixel(x, y), expected(x, y)) << x << "," << y;
}

// xclip on the session's display with the desktop's clipboard and PNG; its output.
QByteArray xclip(const QProcessEnvironment& env, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xclip"),
          QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), QStringLiteral("image/png")} + args);
  if (!p.waitForFinished(15000)) p.kill();
  return p.readAllStandardOutput();
}

// A box dragged out with the mouse and Ctrl+C: another program reads it from the clipboard as a
// PNG with the same pixels. Then the box dragged away and placed by choosing another tool: the
// saved icon has it there and the paper colour where it was.
TEST_F(SelectionEndToEndTest, RectangleCopiedReachesTheDesktopClipboardAndMovedIsSaved) {
  choose(tsl::tool::kRectSelect);
  dragThrough(session.env, pixel(4, 4), {pixel(8, 7), pixel(12, 10)});  // pixels 4..11 x 4..9
  session.press(o.window, QStringLiteral("ctrl+c"));
  QThread::msleep(300);

  const QImage copied = QImage::fromData(xclip(session.env, {QStringLiteral("-o")}), "PNG")
                            .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(copied.size(), QSize(8, 6));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(copied.pixel(x, y), qRgbaOf(gradient(4 + x, 4 + y))) << x << "," << y;

  dragThrough(session.env, pixel(6, 6), {pixel(10, 10), pixel(16, 18)});  // 10 right, 12 down
  choose(tsl::tool::kEyedropper);
  ASSERT_TRUE(session.saveAndQuit(o.window, o.icon, o.before)) << "Ctrl+S wrote nothing";
  expectSaved(o.icon, [](int x, int y) {
    if (x >= 14 && x < 22 && y >= 16 && y < 22) return tsl::test::laidOver(gradient(x, y), gradient(x - 10, y - 12));
    if (x >= 4 && x < 12 && y >= 4 && y < 10) return kPaper;
    return gradient(x, y);
  });
}

// An outline drawn with the irregular selector along pixel edges, dragged away and placed:
// exactly the square inside it moves.
TEST_F(SelectionEndToEndTest, IrregularOutlineMovedIsSaved) {
  choose(tsl::tool::kLasso);
  dragThrough(session.env, edge(20, 4), {edge(28, 4), edge(28, 12), edge(20, 12), edge(20, 4)});  // 20..27 x 4..11
  dragThrough(session.env, pixel(24, 8), {pixel(16, 14), pixel(8, 20)});                         // 16 left, 12 down
  choose(tsl::tool::kEyedropper);
  ASSERT_TRUE(session.saveAndQuit(o.window, o.icon, o.before)) << "Ctrl+S wrote nothing";
  expectSaved(o.icon, [](int x, int y) {
    if (x >= 4 && x < 12 && y >= 16 && y < 24) return tsl::test::laidOver(gradient(x, y), gradient(x + 16, y - 12));
    if (x >= 20 && x < 28 && y >= 4 && y < 12) return kPaper;
    return gradient(x, y);
  });
}

// The reverse: a PNG with alpha that another program put on the desktop's clipboard, Ctrl+V,
// placed by choosing another tool: the saved icon has it laid over the image at the top left.
TEST_F(SelectionEndToEndTest, PngFromAnotherProgramPastesWithItsAlpha) {
  auto pasted = [](int x, int y) { return tsl::makePixel(250, 20 * x, 30 * y, 60 + 30 * x + 10 * y); };
  QImage png(6, 5, QImage::Format_ARGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) png.setPixel(x, y, qRgbaOf(pasted(x, y)));
  const QString file = session.config.path() + QStringLiteral("/other.png");
  ASSERT_TRUE(png.save(file));
  xclip(session.env, {QStringLiteral("-i"), file});  // it stays behind, serving the clipboard

  session.press(o.window, QStringLiteral("ctrl+v"));
  QThread::msleep(500);
  choose(tsl::tool::kEyedropper);
  ASSERT_TRUE(session.saveAndQuit(o.window, o.icon, o.before)) << "Ctrl+S wrote nothing";
  expectSaved(o.icon, [&](int x, int y) {
    return x < 6 && y < 5 ? tsl::test::laidOver(gradient(x, y), pasted(x, y)) : gradient(x, y);
  });
}

// A paste is work to keep before it is placed: Ctrl+V, the window's close button (Alt+F4 through
// the window manager), the unsaved-changes question answered with Return: the saved icon holds
// the pasted pixels and the editor ends.
TEST_F(SelectionEndToEndTest, APasteClosedUnplacedIsSavedOnReturn) {
  const tsl::PixelValue colour = tsl::makePixel(10, 200, 30, 255);
  QImage png(5, 3, QImage::Format_ARGB32);
  png.fill(qRgbaOf(colour));
  const QString file = session.config.path() + QStringLiteral("/other.png");
  ASSERT_TRUE(png.save(file));
  xclip(session.env, {QStringLiteral("-i"), file});

  session.press(o.window, QStringLiteral("ctrl+v"));
  const QString changed = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                QStringLiteral("--name"), QStringLiteral("\\[ selection.ico\\* \\]")}, 5000);
  EXPECT_FALSE(changed.isEmpty()) << "the title shows no unsaved change after the paste";
  session.press(o.window, QStringLiteral("alt+F4"));
  const QString question = xdotool(session.env, {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--name"), QStringLiteral("^Message$")});
  ASSERT_FALSE(question.isEmpty()) << "closing asked nothing";
  session.press(question.section(u'\n', 0, 0), QStringLiteral("Return"));
  const bool ended = session.editor.waitForFinished(10000);
  if (!ended) session.quit();
  ASSERT_TRUE(ended) << "the editor did not end";
  expectSaved(o.icon, [&](int x, int y) { return x < 5 && y < 3 ? colour : gradient(x, y); });
}

}  // namespace
