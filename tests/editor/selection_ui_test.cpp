// The rectangle and irregular selectors and the selection commands (Cut, Copy, Paste, Clear, Select all) on
// the real main window with the platform clipboard.
#include <gtest/gtest.h>

#include <array>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

#include "app/toolbar_window.h"
#include "editor/resize_box.h"
#include "support/main_window_fixture.h"
#include "editor/tool_table.h"
#include "icon/icon_sinks.h"
#include "paint/canvas_picture.h"
#include "ui/clipboard.h"
#include "ui/qt_geometry.h"

namespace tsl {
namespace {

class Selection : public test::OnMainWindow {
 protected:
  void SetUp() override {
    answer = MessageAnswer::Ok;
    makeWindow();
    // A 32 x 32 icon whose pixel (x, y) has red x, green y, blue 7 and alpha 100 + 4x + y.
    PackedBitmap b = *PackedBitmap::create(32, 32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) b.setPixel(x, y, makePixel(x, y, 7, 100 + 4 * x + y));
    IconDocument icon;
    icon.slots[5] = *IconImage::fromBitmap32(b);
    open(icon, "selection.ico");
    ASSERT_TRUE(doc().colourPlane());
    settings().settingsPaperColor = 0x00C0B0A0;
  }

  void zoom(int index) {
    auto* box = qobject_cast<QComboBox*>(findControl(window.get(), wid::kZoomBox));
    box->setCurrentIndex(index);
    sendMessage(window.get(), msg::kCommand, commandParam(cmd::kZoomBox, cmd::kSelectionConfirmed));
    settle();
  }
  void key(int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(tool(), &press);
    settle();
  }
  PixelValue at(int x, int y) {
    return (doc().colourPlane()->pixel(x, y) & 0xFFFFFFu) | doc().alphaPlane()->pixel(x, y) << 24;
  }
  static PixelValue original(int x, int y) { return makePixel(x, y, 7, 100 + 4 * x + y); }
};

TEST_F(Selection, CopyThenPasteGivesBackThePixelsAndAlpha) {
  EXPECT_FALSE(window->commandEnabled(cmd::kCopy));
  EXPECT_FALSE(window->commandEnabled(cmd::kCut));
  EXPECT_FALSE(window->commandEnabled(cmd::kClear));
  dragOnEditor({3, 4}, {9, 8});
  ASSERT_TRUE(doc().hasSelection());
  const Rect box = doc().selection()->box();
  EXPECT_EQ(box.x, 3);
  EXPECT_EQ(box.y, 4);
  EXPECT_EQ(box.width, 6);
  EXPECT_EQ(box.height, 4);
  EXPECT_TRUE(window->commandEnabled(cmd::kCopy));
  EXPECT_TRUE(window->commandEnabled(cmd::kClear));
  command(cmd::kCopy);
  ASSERT_TRUE(clipboardOffersPicture());
  const PackedBitmap colour = doc().selection()->colour(), alpha = doc().selection()->alpha();

  choose(tool::kEyedropper);  // the selection is put down where it was: nothing changes
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_FALSE(window->commandEnabled(cmd::kCopy));
  EXPECT_EQ(at(5, 5), original(5, 5));
  command(cmd::kPaste);
  ASSERT_TRUE(doc().hasSelection());
  EXPECT_EQ(doc().selection()->colour(), colour);
  EXPECT_EQ(doc().selection()->alpha(), alpha);
  EXPECT_EQ(doc().selection()->box().x, 0);
  EXPECT_EQ(editor().currentTool(), tool::kRectSelect);
}

TEST_F(Selection, EmptyClipboardSaysUnableToPasteAndChangesNothing) {
  QGuiApplication::clipboard()->clear();
  const PackedBitmap before = *doc().colourPlane();
  const int undo = doc().undo().undoCount();
  command(cmd::kPaste);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], QStringLiteral("Unable to paste"));
  EXPECT_EQ(*doc().colourPlane(), before);
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_EQ(doc().undo().undoCount(), undo) << "no step that changes nothing";
}

TEST_F(Selection, PngFromAnotherProgramPastesWithItsAlphaAndMayBeLargerThanTheImage) {
  QImage image(40, 36, QImage::Format_ARGB32);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgba(x, y, 200, 5 * x));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  auto* data = new QMimeData;
  data->setData(QStringLiteral("image/png"), png);
  QGuiApplication::clipboard()->setMimeData(data);
  command(cmd::kPaste);
  ASSERT_TRUE(doc().hasSelection());
  EXPECT_EQ(doc().selection()->box().width, 40);
  EXPECT_EQ(doc().selection()->box().height, 36);
  EXPECT_EQ(doc().selection()->alpha().pixel(10, 3), 50u);
  choose(tool::kEyedropper);  // placed at (0, 0) with the maximum rule for alpha
  EXPECT_EQ(alphaOf(at(31, 0)), std::max<unsigned>(155, alphaOf(original(31, 0))));
  EXPECT_EQ(at(0, 0) & 0xFFFFFF, original(0, 0) & 0xFFFFFF) << "alpha 0 changes no colour";
}

TEST_F(Selection, SelectAllAndArrowNudgesMoveOneImagePixelAtEveryZoom) {
  for (int index : {0, 3}) {
    zoom(index);
    command(cmd::kSelectAll);
    ASSERT_TRUE(doc().hasSelection());
    EXPECT_EQ(doc().selection()->box().width, 32);
    const int x = tool()->x();
    key(Qt::Key_Right);
    EXPECT_EQ(doc().selection()->box().x, 1) << index;
    EXPECT_EQ(tool()->x() - x, index == 0 ? 1 : 8) << index;
    key(Qt::Key_Left);
    EXPECT_EQ(doc().selection()->box().x, 0);
    choose(tool::kEyedropper);
  }
}

TEST_F(Selection, DraggingACutOutLeavesThePaperColourBehind) {
  dragOnEditor({2, 2}, {6, 6});
  ASSERT_TRUE(doc().hasSelection());
  // A press inside the selection and a drag 10 pixels to the right moves it.
  dragTool({{3, 3}, {13, 3}});
  EXPECT_EQ(doc().selection()->box().x, 12);
  choose(tool::kEyedropper);
  EXPECT_EQ(at(3, 3), makePixel(0xA0, 0xB0, 0xC0, 255));
  EXPECT_EQ(at(12, 2), test::laidOver(original(12, 2), original(2, 2)));
  EXPECT_TRUE(doc().modified());
  // One undo brings back the image from before the lift.
  command(cmd::kUndo);
  EXPECT_EQ(at(3, 3), original(3, 3));
}

TEST_F(Selection, SelectAllThenClearIsOneUndoStep) {
  const int undo = doc().undo().undoCount();
  command(cmd::kSelectAll);
  command(cmd::kClear);
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_EQ(at(7, 9), makePixel(0xA0, 0xB0, 0xC0, 0));
  EXPECT_EQ(doc().undo().undoCount(), undo + 1);
  EXPECT_FALSE(window->commandEnabled(cmd::kClear));
  command(cmd::kUndo);
  EXPECT_EQ(at(7, 9), original(7, 9));
  EXPECT_EQ(doc().undo().undoCount(), undo) << "no second record of the same pixels";
}

TEST_F(Selection, IrregularSelectorLiftsThroughItsOutlineMovesAndPlaces) {
  zoom(3);  // 800 %: corners are picked to the nearest pixel edge
  choose(tool::kLasso);
  dragTool({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  ASSERT_TRUE(doc().hasSelection());
  const Rect b = doc().selection()->box();
  EXPECT_EQ((std::array{b.x, b.y, b.width, b.height}), (std::array{2, 2, 6, 6}));
  EXPECT_TRUE(window->commandEnabled(cmd::kCopy));
  // Cut out at once: the paper colour under the whole coverage.
  EXPECT_EQ(at(3, 3), makePixel(0xA0, 0xB0, 0xC0, 255));
  // Dragged 10 pixels to the right and placed when the tool changes.
  dragTool({{4, 4}, {14, 4}});
  EXPECT_EQ(doc().selection()->box().x, 12);
  choose(tool::kEyedropper);
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_EQ(at(3, 3), makePixel(0xA0, 0xB0, 0xC0, 255));
  EXPECT_EQ(at(13, 3), test::laidOver(original(13, 3), original(3, 3)));
  EXPECT_EQ(at(11, 3), original(11, 3)) << "outside the outline nothing moved";
  command(cmd::kUndo);
  EXPECT_EQ(at(3, 3), original(3, 3));
  EXPECT_EQ(at(13, 3), original(13, 3));
}

TEST_F(Selection, IrregularSelectionUnmovedComesBackAndClearKeepsTheTool) {
  choose(tool::kLasso);
  // A press beside an unmoved selection puts it down (its pixels come back) and starts anew.
  dragTool({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  ASSERT_TRUE(doc().hasSelection());
  dragTool({{20, 20}});
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_EQ(at(3, 3), original(3, 3));
  // Clear through the main menu; the tool stays ready for the next outline.
  dragTool({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  command(cmd::kClear);
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_EQ(at(3, 3), makePixel(0xA0, 0xB0, 0xC0, 0));
  EXPECT_EQ(at(9, 3), original(9, 3));
  ASSERT_TRUE(tool());
  EXPECT_EQ(tool()->type(), tool::kLasso);
  dragTool({{10, 10}, {14, 10}, {14, 14}});
  EXPECT_TRUE(doc().hasSelection());
}

TEST_F(Selection, IrregularSelectionBesideTheImageStaysInItsWindowAtEveryZoom) {
  choose(tool::kLasso);
  dragTool({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  dragTool({{4, 4}, {44, 4}});
  ASSERT_EQ(doc().selection()->box().x, 42);  // wholly right of the 32-pixel image
  const auto covered = [&] {
    const Rect b = doc().selection()->box();
    return tool()->geometry().contains(editor().windowRectOf(QRect(b.x, b.y, b.width, b.height)));
  };
  EXPECT_TRUE(covered());
  for (int index : {1, 0}) {
    zoom(index);
    EXPECT_TRUE(covered()) << index;
  }
  // A click on the image beside it puts it down; the window covers the image area again.
  dragTool({{20, 20}});
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_EQ(tool()->geometry(), editor().imageArea());
}

TEST_F(Selection, SavingPutsTheFloatingSelectionDownFirst) {
  choose(tool::kLasso);
  dragTool({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  dragTool({{4, 4}, {14, 4}});
  command(cmd::kSave);
  EXPECT_FALSE(doc().hasSelection());
  EXPECT_FALSE(doc().modified());
  IconDocument saved;
  ASSERT_EQ(loadIconDocument(dir / "selection.ico", saved, {}).error, GraphicError::Ok);
  const PackedBitmap b = saved.slots[5]->colourBitmap();
  EXPECT_EQ(b.pixel(3, 3), makePixel(0xA0, 0xB0, 0xC0, 255));
  EXPECT_EQ(b.pixel(13, 3), at(13, 3));
  EXPECT_NE(b.pixel(13, 3), original(13, 3));
}

// A pasted picture larger than the canvas is composed only where the canvas shows it: at every
// zoom and scroll the window pixels are those of the whole selection composed as placing would
// leave it, repeated by the zoom, across the image's edges and in a part exposed alone.
TEST_F(Selection, PastedPictureShowsItsWholeCompositionAtEveryZoomAndScroll) {
  IconDocument icon;
  icon.slots[0] = test::patternImage(0);  // 256 x 256, every pixel its own colour and alpha
  open(icon, "large.ico");
  settings().settingsAlphabackColor = 0x001EC80A;  // red 10, green 200, blue 30
  // An odd-sized picture in mid colours and partial alpha, vivid where its alpha is 0.
  QImage image(301, 271, QImage::Format_ARGB32);
  for (int y = 0; y < 271; ++y)
    for (int x = 0; x < 301; ++x)
      image.setPixel(x, y, (x * 3 + y) % 7 == 0 ? qRgba(255, 0, 255, 0) : qRgba(10 + x % 90, 200 - y % 80, 30, (x + 2 * y) % 256));
  auto* data = new QMimeData;
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
  command(cmd::kPaste);
  ASSERT_TRUE(doc().hasSelection());
  shell.prefs.nudgeSize = 13;
  for (int i = 0; i < 3; ++i) key(Qt::Key_Left);
  for (int i = 0; i < 15; ++i) key(Qt::Key_Down);
  const Rect box = doc().selection()->box();
  ASSERT_EQ((std::array{box.x, box.y}), (std::array{-39, 195}));  // across the left and bottom edges
  const auto whole = doc().selection()->preview(*doc().colourPlane(), *doc().alphaPlane(), 3, box);
  const auto expected = composeCanvas(whole->colour, whole->alpha, settings().settingsAlphabackColor);

  struct Case {
    int zoom, scrollX, scrollY;
  } cases[] = {{0, 0, 0}, {2, 40, 100}, {3, 13, 150}, {4, 77, 200}, {kLastZoom, 230, 240}};
  for (const Case& c : cases) {
    zoom(c.zoom);
    editor().setScrollPositions(c.scrollX, c.scrollY);
    settle();
    const CanvasView v = editor().view();
    const QRect inside = editor().windowRectOf(qRectOf(box)).adjusted(1, 1, -1, -1);  // the border aside
    const auto wanted = [&](QPoint window) {
      const Point at = v.imagePoint(window.x(), window.y());
      return expected->at(at.x - box.x, at.y - box.y);
    };
    const QImage canvas = editor().grabCanvas();
    int shown = 0, differing = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        if (!inside.contains(x, y)) continue;
        ++shown;
        differing += canvas.pixel(x, y) != wanted({x, y});
      }
    EXPECT_GT(shown, 1000) << "zoom " << c.zoom;
    EXPECT_EQ(differing, 0) << "zoom " << c.zoom << " scroll " << v.scrollX << "," << v.scrollY;
    // A part exposed alone, off the zoom's grid: the same pixels.
    const QRect seen = inside & editor().viewport()->rect();
    const QRect part = QRect(seen.topLeft() + QPoint(5, 3), QSize(97, 61)) & seen;
    ASSERT_FALSE(part.isEmpty());
    const QImage alone = tool()->grab(part.translated(-tool()->pos())).toImage().convertToFormat(QImage::Format_RGB32);
    differing = 0;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x) differing += alone.pixel(x, y) != wanted(part.topLeft() + QPoint(x, y));
    EXPECT_EQ(differing, 0) << "part alone, zoom " << c.zoom;
  }
}

// Resize (72) through its dialog, answered as a user would: OK scales the floating selection in
// one undo record and its window follows; Cancel leaves it as it was.
TEST_F(Selection, ResizeScalesTheFloatingSelectionOnOkOnly) {
  dragOnEditor({2, 2}, {6, 6});
  ASSERT_TRUE(doc().hasSelection());
  ASSERT_EQ(doc().selection()->box().width, 4);
  shell.prefs.resizeByDim = 0;
  shell.prefs.resizeConstant = 1;
  const auto answer = [](int percent, bool ok) {
    QTimer::singleShot(0, [percent, ok] {
      auto* box = dynamic_cast<ResizeBox*>(QApplication::activeModalWidget());
      ASSERT_TRUE(box);
      box->horizontal()->setValue(percent);
      ok ? box->accept() : box->reject();
    });
  };
  const int undo = doc().undo().undoCount();
  answer(50, false);
  command(cmd::kResize);
  EXPECT_EQ(doc().selection()->box().width, 4);
  EXPECT_EQ(doc().undo().undoCount(), undo);
  EXPECT_EQ(shell.prefs.resizeX, 50);  // kept though cancelled

  answer(200, true);
  command(cmd::kResize);
  const Rect b = doc().selection()->box();
  EXPECT_EQ(b.width, 8);
  EXPECT_EQ(b.height, 8);
  EXPECT_EQ(doc().selection()->alpha().width(), 8);
  EXPECT_EQ(doc().undo().undoCount(), undo) << "part of the selection's step, which placing it ends";
  EXPECT_EQ(tool()->width(), viewportPoint(8, 0).x() - viewportPoint(0, 0).x());
}

}  // namespace
}  // namespace tsl
