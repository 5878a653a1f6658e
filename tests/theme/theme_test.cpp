/*
 * Checks theme drawing for the built-in theme and two theme libraries loaded from the build
 * folder. Each picture is painted into a transparent image, then judged by how many pixels it inks
 * and by its raw bytes. Further tests cover how configured names map to theme files, the fallback
 * to the built-in theme when a load fails, and whether each program cursor draws near its hot
 * spot.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>

#include "theme/cursors.h"
#include "theme/theme.h"

namespace tsl {
namespace {

struct ThemeCase {
  // Passed straight to Theme::load; empty for the built-in case.
  const char* configured;  // as ThemeCurrent names it
  // When false, SetUp loads nothing and the default-constructed Theme is the one under test.
  bool library;
  // Used as the instance's test-name suffix and by PrintTo.
  const char* name;
};

// Lets GoogleTest print a failing parameter by its name instead of as raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }

// Pixels that differ from the empty background.
int inkOf(const QImage& image) {
  // A pixel counts when its alpha is above zero, so only what the drawing painted over the
  // transparent fill is counted.
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
  return n;
}

template <class Draw>
QImage render(QSize size, Draw draw) {
  // Premultiplied ARGB with a transparent fill, so any painted pixel, even black, has non-zero
  // alpha.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  draw(p, QRect(QPoint(0, 0), size));
  return image;
}

class ThemeTest : public ::testing::TestWithParam<ThemeCase> {
 protected:
  void SetUp() override {
    const ThemeCase c = GetParam();
    if (c.library) {
      // A failed load fails SetUp, so no parameterised test runs on a theme that fell back to the
      // built-in one.
      ASSERT_TRUE(theme.load(c.configured, 1920, QStringLiteral(TSL_BIN_DIR), QStringLiteral("/nonexistent")));
    }
  }
  Theme theme;
  QWidget window;
};

TEST_P(ThemeTest, EveryToolbarAndToolPictureDrawsItsOwnPictureAtTheThemesSize) {
  const QSize button(theme.metric(kMetricButtonWidth), theme.metric(kMetricButtonHeight));
  const QSize tool(theme.metric(kMetricToolWidth), theme.metric(kMetricToolHeight));
  ASSERT_GE(button.width(), 16);
  ASSERT_GE(tool.height(), 16);
  // Holds the raw bytes of every toolbar image and every normal tool image across both loops, so
  // any two pictures that draw identically fail the test.
  std::set<QByteArray> seen;
  for (int picture : {kPictureOpen, kPictureSave, kPictureUndo, kPictureHelp, kPictureExit,
                      kPictureSetup}) {
    const QImage image = render(button, [&](QPainter& p, QRect r) {
      theme.drawButton(&window, p, r, picture, 0);
    });
    // Each toolbar picture must ink more than an eighth of the button; for a hypothetical 24 x 24
    // button that is more than 72 pixels.
    EXPECT_GT(inkOf(image), button.width() * button.height() / 8) << picture;
    EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                       image.sizeInBytes())).second)
        << "picture " << picture << " looks like another";
  }
  // Tool pictures 0 to 16 are each drawn in three states. Only the normal image goes into seen;
  // the current and disabled images only have to differ from it.
  for (int picture = 0; picture <= 16; ++picture) {
    const QImage normal = render(tool, [&](QPainter& p, QRect r) {
      theme.drawTool(&window, p, r, picture, kToolNormal);
    });
    const QImage current = render(tool, [&](QPainter& p, QRect r) {
      theme.drawTool(&window, p, r, picture, kToolCurrent);
    });
    const QImage disabled = render(tool, [&](QPainter& p, QRect r) {
      theme.drawTool(&window, p, r, picture, kToolDisabled);
    });
    EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(normal.constBits()),
                                       normal.sizeInBytes())).second)
        << "tool picture " << picture << " looks like another";
    EXPECT_NE(normal, current) << picture;
    EXPECT_NE(normal, disabled) << picture;
  }
}

TEST_P(ThemeTest, DialogPicturesAre32BitBitmapsOfTheDialogPictureSize) {
  // Every dialog picture in the range is requested with kDialogPictureBit set, as theme.bitmap
  // needs.
  for (int picture = kDialogPictureProgram; picture <= kDialogPictureSettings; ++picture) {
    const auto bitmap = theme.bitmap(picture | kDialogPictureBit);
    ASSERT_TRUE(bitmap) << picture;
    EXPECT_EQ(bitmap->bitCount(), 32);
    EXPECT_EQ(bitmap->width(), theme.metric(kMetricDialogPictureWidth));
    EXPECT_EQ(bitmap->height(), theme.metric(kMetricDialogPictureHeight));
    std::set<int> alphas;
    for (int y = 0; y < bitmap->height(); ++y)
      for (int x = 0; x < bitmap->width(); ++x) alphas.insert(alphaOf(bitmap->pixel(x, y)));
    // Both fully transparent and fully opaque pixels must occur, so the alpha channel really
    // shapes the picture.
    EXPECT_TRUE(alphas.count(0) && alphas.count(255)) << picture;
  }
  // An unknown number with the bit set gives no bitmap, and so does a valid number without it.
  EXPECT_FALSE(theme.bitmap(kDialogPictureBit | 999));
  EXPECT_FALSE(theme.bitmap(kDialogPictureProgram));  // without the dialog bit
}

TEST_P(ThemeTest, ToolbarBackgroundFillsTheBar) {
  window.resize(300, theme.metric(kMetricToolbarHeight));
  const QImage bar = render(window.size(), [&](QPainter& p, QRect) { theme.drawToolbarBackground(&window, p); });
  // Every pixel of the bar must be inked; a gap anywhere fails.
  EXPECT_EQ(inkOf(bar), bar.width() * bar.height());
}

// Three instances; the lambda names each one by its name field, for example
// Themes/ThemeTest.ToolbarBackgroundFillsTheBar/CarbonMedium.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeTest,
                         ::testing::Values(ThemeCase{"", false, "BuiltIn"},
                                           ThemeCase{"THEME_Carbon Medium.dll", true, "CarbonMedium"},
                                           ThemeCase{"THEME_Carbon Compact.dll", true, "CarbonCompact"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThemeLoadTest, NamesAreFilesInTheThemeFolderOnly) {
  // With an empty name, the number picks the file: 800 gives Compact and 1024 gives Medium.
  EXPECT_EQ(themeFileName("", 800), QStringLiteral("THEME_Carbon Compact.so"));
  EXPECT_EQ(themeFileName("", 1024), QStringLiteral("THEME_Carbon Medium.so"));
  // A ".DLL" ending in any case becomes ".so".
  EXPECT_EQ(themeFileName("THEME_Mine.DLL", 1920), QStringLiteral("THEME_Mine.so"));
  // Any name with a folder part, in either slash style, or one that is only "..", gives an empty
  // file name.
  for (const char* bad : {"../THEME_X.dll", "/usr/lib/x.so", "sub\\x.dll", ".."})
    EXPECT_TRUE(themeFileName(bad, 1920).isEmpty()) << bad;

  Theme medium, compact, missing;
  ASSERT_TRUE(medium.load("THEME_Carbon Medium.dll", 1920, QStringLiteral(TSL_BIN_DIR), {}));
  ASSERT_TRUE(compact.load("THEME_Carbon Compact.dll", 1920, QStringLiteral(TSL_BIN_DIR), {}));
  // The two libraries really differ, so the Compact case does not just repeat the Medium one.
  EXPECT_GT(medium.metric(kMetricToolHeight), compact.metric(kMetricToolHeight));
  // Loading from a folder without the library fails and leaves the theme built-in.
  EXPECT_FALSE(missing.load("THEME_Carbon Medium.dll", 1920, QStringLiteral("/nonexistent"), {}));
  EXPECT_TRUE(missing.builtIn());
  // A file that is not a library falls back too.
  EXPECT_FALSE(missing.load("TESSAL.EXE", 1920, QStringLiteral(TSL_BIN_DIR) + "/..", {}));

  // Loading opens by path: a FIFO there must fall back at once, not block.
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("theme")));
  // The FIFO sits where load looks for the file: a "theme" folder under the given path, named
  // after the ".so" form of the configured name.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("theme/THEME_Carbon Medium.so"))).constData(), 0600), 0);
  EXPECT_FALSE(missing.load("THEME_Carbon Medium.dll", 1920, dir.path(), {}));
  EXPECT_TRUE(missing.builtIn());
}

TEST(CursorTest, EveryProgramCursorIsDrawnAroundItsHotSpot) {
  for (int id = kFirstCursor; id <= kLastCursor; ++id) {
    const QCursor cursor = programCursor(id);
    const QPixmap pixmap = cursor.pixmap();
    ASSERT_FALSE(pixmap.isNull()) << id;
    const QImage image = pixmap.toImage();
    const QPoint hot = cursor.hotSpot();
    ASSERT_TRUE(image.rect().contains(hot)) << id;
    // Something is drawn within a few pixels of the hot spot.
    int near = 0;
    // Scans a 9 x 9 square around the hot spot, skipping points outside the image.
    for (int y = hot.y() - 4; y <= hot.y() + 4; ++y)
      for (int x = hot.x() - 4; x <= hot.x() + 4; ++x)
        near += image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(near, 0) << id;
  }
  // An id outside the program's cursors gives the standard arrow.
  EXPECT_EQ(programCursor(5999).shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace tsl
