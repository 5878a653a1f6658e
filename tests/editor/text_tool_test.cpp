// The text box on the real main window: where it opens, typing and its keys, moving it, the
// status line, following the settings, and the commit into the planes. Glyphs come from the
// core tests' stand-in renderer, so sizes are exact; the last test uses the real one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "document/document_load.h"
#include "document/open_document.h"
#include "editor/settings_window.h"
#include "support/main_window_fixture.h"
#include "editor/tool_table.h"
#include "paint/fake_glyphs.h"

namespace tsl {
namespace {

class TextBox : public test::OnMainWindow {
 protected:
  void SetUp() override {
    shell.prefs.nudgeSize = 3;
    makeWindow();
    ASSERT_TRUE(shell.shapeRenderer.startUp());
    editor().setShapeRenderer(&glyphs);
    settle();
    open(test::documentWith({{4, makePixel(255, 255, 255, 255)}}), "text.ico");  // 48 x 48, white and opaque
    settings().settingsBackgroundColor = 0x0000FF;  // red text
    choose(tool::kText);
  }
  // The window goes before the glyphs its tools draw with.
  void TearDown() override {
    shell.shapeRenderer.shutDown();
    window.reset();
  }

  const PackedBitmap& colour() { return *window->document().colourPlane(); }
  // A left press on the canvas over image pixel (x, y); the image is shown at 100 %.
  void pressCanvas(int x, int y) {
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, QPoint(x, y));
    settle();
  }
  // Characters as the keyboard delivers them, one key event each.
  void keys(const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(tool(), &press);
    }
    settle();
  }
  void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
    QTest::keyClick(tool(), k, m);
    settle();
  }
  QString status() {
    for (QLabel* label : window->settingsWindow()->findChildren<QLabel*>())
      if (label->text().startsWith(u'(')) return label->text();
    return {};
  }
  // The image pixels that are no longer white.
  QRect changedPixels() {
    QRect r;
    for (int y = 0; y < colour().height(); ++y)
      for (int x = 0; x < colour().width(); ++x)
        if ((colour().pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) r |= QRect(x, y, 1, 1);
    return r;
  }

  FakeGlyphs glyphs;  // letters 6 wide, lines 10 tall
};

TEST_F(TextBox, TypedTextGoesIntoTheImageInsideTheBoxWhenAnotherToolIsChosen) {
  pressCanvas(6, 8);
  QPointer<ToolWindow> box = tool();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->objectName(), QStringLiteral("VelmaraReziVadiorText"));
  EXPECT_TRUE(box->hasFocus());
  keys(QStringLiteral("Hi"));
  // 12 pixels of letters and the 2-pixel margin, one window pixel wider; one line.
  EXPECT_EQ(box->geometry(), QRect(6, 8, 15, 10));
  EXPECT_EQ(status(), QStringLiteral("(6,8) - (20,18) [ 14,10 ]"));
  EXPECT_TRUE(changedPixels().isEmpty()) << "nothing reaches the image before the commit";

  window->toolbox()->chooseTool(tool::kZoom);
  settle();
  EXPECT_FALSE(box);
  // The stand-in's glyphs: columns 6-11 and 12-17, rows 9-16.
  EXPECT_EQ(changedPixels(), QRect(6, 9, 12, 8));
  EXPECT_EQ(colour().pixel(7, 10), makePixel(255, 0, 0, 255));
  EXPECT_TRUE(window->document().modified());
}

// Ctrl+S while the box is open saves the text in it.
TEST_F(TextBox, SavingCommitsTheOpenBoxFirst) {
  pressCanvas(6, 8);
  keys(QStringLiteral("Hi"));
  window->menuAction(cmd::kSave)->trigger();
  settle();
  EXPECT_FALSE(window->document().modified());
  IconDocument saved;
  ASSERT_EQ(loadIconDocument(dir / "text.ico", saved, {}).error, GraphicError::Ok);
  EXPECT_EQ(test::rowPixel(saved, 4, 7, 10), makePixel(255, 0, 0, 255));
}

TEST_F(TextBox, KeysEditTheTextRefusedCharactersChangeNothing) {
  pressCanvas(1, 1);
  keys(QStringLiteral("ab"));
  key(Qt::Key_Return);
  EXPECT_EQ(tool()->height(), 20) << "a return at the end opens a second line";
  key(Qt::Key_Backspace);
  key(Qt::Key_Home);
  key(Qt::Key_Backspace);  // at the start: nothing
  EXPECT_EQ(tool()->geometry(), QRect(1, 1, 15, 10));
  keys(QStringLiteral("\u4e2d"));  // not in the character set
  EXPECT_EQ(tool()->width(), 15);
  key(Qt::Key_End);
  keys(QStringLiteral("\u00e9"));
  EXPECT_EQ(tool()->width(), 21);
}

TEST_F(TextBox, ControlArrowsMoveTheBoxByTheNudgeSizeAndKeepItOnTheImage) {
  pressCanvas(10, 10);
  keys(QStringLiteral("Hi"));
  key(Qt::Key_Right, Qt::ControlModifier);
  key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(tool()->pos(), QPoint(13, 13));
  EXPECT_TRUE(status().startsWith(QStringLiteral("(13,13) - "))) << status().toStdString();
  for (int i = 0; i < 20; ++i) key(Qt::Key_Left, Qt::ControlModifier);
  // The box (14 wide) may leave the image until only its last column is over it.
  EXPECT_TRUE(status().startsWith(QStringLiteral("(-11,13) - "))) << status().toStdString();
  EXPECT_EQ(tool()->pos(), QPoint(0, 13));
  window->toolbox()->chooseTool(tool::kZoom);
  settle();
  EXPECT_EQ(changedPixels(), QRect(0, 14, 1, 8)) << "only the part over the image is drawn";
}

TEST_F(TextBox, APressOutsideCommitsAndAnEmptyBoxChangesNothing) {
  pressCanvas(20, 20);
  QPointer<ToolWindow> empty = tool();
  pressCanvas(30, 30);
  EXPECT_FALSE(empty);
  EXPECT_EQ(tool(), nullptr) << "the press only closes the box";
  EXPECT_FALSE(window->document().modified());
  pressCanvas(2, 30);
  keys(QStringLiteral("H"));
  pressCanvas(40, 2);
  EXPECT_EQ(changedPixels(), QRect(2, 31, 6, 8));
}

TEST_F(TextBox, APressBesideTheImagePutsTheBoxOnItsNearestPixel) {
  pressCanvas(300, 20);  // the image is 48 pixels wide
  ASSERT_TRUE(tool());
  keys(QStringLiteral("H"));
  EXPECT_TRUE(status().startsWith(QStringLiteral("(47,20) - "))) << status().toStdString();
  EXPECT_EQ(tool()->geometry(), QRect(47, 20, 1, 10)) << "cut to the image";
}

// Spaces where a line wraps take no room: the box stays on the image, and right-justified
// lines end in the same column.
TEST_F(TextBox, SpacesAtAWrapNeitherWidenTheBoxNorShiftJustifiedLines) {
  QTest::mouseClick(window->settingsWindow()->control(ctl::kAlignRight), Qt::LeftButton);
  ASSERT_EQ(settings().settingsTextFontJust, 2);
  pressCanvas(1, 1);
  keys(QStringLiteral("ab") + QString(12, u' ') + QStringLiteral("c"));
  EXPECT_EQ(tool()->geometry(), QRect(1, 1, 15, 20)) << "two lines, as wide as \"ab\"";
  window->toolbox()->chooseTool(tool::kZoom);
  settle();
  EXPECT_EQ(changedPixels(), QRect(1, 2, 12, 18));
  const auto rowSpan = [this](int y) {
    int first = -1, last = -1;
    for (int x = 0; x < colour().width(); ++x)
      if ((colour().pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
        if (first < 0) first = x;
        last = x;
      }
    return std::pair{first, last};
  };
  EXPECT_EQ(rowSpan(4), (std::pair{1, 12}));   // "ab"
  EXPECT_EQ(rowSpan(14), (std::pair{7, 12}));  // "c", ending where "ab" ends
}

TEST_F(TextBox, ChangedSettingsLayTheTextOutAgain) {
  pressCanvas(1, 1);
  keys(QStringLiteral("Hi"));
  settings().settingsTextFontCharspace = 200;
  settings().settingsTextFontLinespace = 150;
  tool()->notifySettings();
  settle();
  EXPECT_EQ(tool()->geometry(), QRect(1, 1, 27, 15));
}

// A typeface that is not installed falls back to one that is: the box still measures and the
// text still reaches the image.
TEST_F(TextBox, AFontThatIsNotInstalledFallsBack) {
  editor().setShapeRenderer(&shell.shapeRenderer);
  settings().settingsTextFontName = "No Such Typeface Here 7";
  settings().settingsTextFontSize = 16;
  pressCanvas(4, 4);
  ASSERT_TRUE(tool());
  const int emptyWidth = tool()->width();
  keys(QStringLiteral("Hi"));
  EXPECT_GT(tool()->width(), emptyWidth + 8);
  EXPECT_GE(tool()->height(), 12);
  const QRect box = tool()->geometry();
  window->toolbox()->chooseTool(tool::kZoom);
  settle();
  const QRect changed = changedPixels();
  EXPECT_GT(changed.width(), 4);
  EXPECT_TRUE(box.contains(changed)) << "changed " << changed.x() << "," << changed.y() << " " << changed.width() << "x"
                                     << changed.height();
}

}  // namespace
}  // namespace tsl
