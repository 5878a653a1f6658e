// The pen, the soft brush and the eraser in their windows on the real main window: strokes with
// the mouse, repainting only the dabs' boxes, the write-back, Undo, the right-button pick, the
// tip rebuild and the failure path. The pixel rules themselves are held by the core tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>

#include "app/side_windows.h"
#include "support/main_window_fixture.h"
#include "editor/tool_table.h"
#include "support/ui_helpers.h"

namespace tsl {
namespace {

// Every rectangle the canvas is asked to paint.
class PaintLog : public QObject {
 public:
  std::vector<QRect> rects;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

class Freehand : public test::OnMainWindow {
 protected:
  void SetUp() override {
    makeWindow();
    settings().settingsBrushThickness = 1;  // one pixel: the path is exactly the walk's points
  }

  // A 32 x 32 icon (row 5), one colour, opaque.
  void open(PixelValue colour = makePixel(10, 200, 30, 255)) {
    OnMainWindow::open(test::documentWith({{5, colour}}), "freehand.ico");
  }
  PixelValue colourAt(int x, int y) { return doc().colourPlane()->pixel(x, y) & 0xFFFFFFu; }

  // The middle of image pixel (x, y) in the active tool window.
  QPointF pointOf(int x, int y) { return middleOf(x, y) - tool()->pos(); }
  // By hand: QTest reads the point (0, 0) as "the middle of the widget".
  void mouse(QEvent::Type type, QPointF local, Qt::MouseButton button, Qt::MouseButtons held) {
    QPointer<ToolWindow> target = tool();
    ASSERT_TRUE(target);
    QMouseEvent e(type, local, target->mapToGlobal(local), button, held, {});
    QApplication::sendEvent(target, &e);
    settle();
  }
  // A left drag through the image pixels of `path`.
  void stroke(const std::vector<QPoint>& path) {
    mouse(QEvent::MouseButtonPress, pointOf(path.front().x(), path.front().y()), Qt::LeftButton, Qt::LeftButton);
    for (std::size_t i = 1; i < path.size(); ++i)
      mouse(QEvent::MouseMove, pointOf(path[i].x(), path[i].y()), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, pointOf(path.back().x(), path.back().y()), Qt::LeftButton, {});
  }
};

TEST_F(Freehand, EachToolPaintsItsColourAlongTheDragAndWritesBack) {
  const PixelValue background = makePixel(10, 200, 30);
  struct Case {
    int tool;
    const char* className;
    PixelValue laid;
  } cases[] = {
      {tool::kPen, "VelmaraReziVadiorPen", makePixel(200, 0, 0)},
      {tool::kSoftBrush, "VelmaraReziVadiorBrush", makePixel(200, 0, 0)},
      {tool::kEraser, "VelmaraReziVadiorEraser", makePixel(250, 240, 230)},
  };
  for (const Case& c : cases) {
    open(background | 0xFF000000u);
    settings().settingsForegroundColor = makePixel(200, 0, 0);
    settings().settingsPaperColor = makePixel(250, 240, 230);
    choose(c.tool);
    ASSERT_TRUE(tool());
    EXPECT_EQ(tool()->objectName(), QLatin1String(c.className));
    stroke({{3, 4}, {12, 4}, {12, 9}});
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool onPath = (y == 4 && x >= 3 && x <= 12) || (x == 12 && y >= 4 && y <= 9);
        ASSERT_EQ(colourAt(x, y), onPath ? c.laid : background) << c.className << " at " << x << "," << y;
      }
    EXPECT_TRUE(doc().modified());
    EXPECT_EQ(doc().icon().slots[5]->colourBitmap().pixel(12, 9), c.laid | 0xFF000000u) << "written back";
    EXPECT_TRUE(window->commandEnabled(cmd::kUndo));
    choose(tool::kRectSelect);
    doc().setModified(false);  // the next open asks nothing
  }
}

TEST_F(Freehand, DuringAStrokeOnlyTheDabsAreRepaintedAndTheCanvasShowsThem) {
  open();
  settings().settingsBrushThickness = 4;  // an 8 x 8 tip
  settings().settingsForegroundColor = makePixel(0, 0, 250);
  choose(tool::kPen);
  PaintLog log;
  editor().viewport()->installEventFilter(&log);
  // The image fills the centred viewport at 100 %: only what the moves paint is looked at.
  const QRect whole = editor().viewport()->rect();
  mouse(QEvent::MouseButtonPress, pointOf(5, 5), Qt::LeftButton, Qt::LeftButton);
  settle();
  log.rects.clear();
  mouse(QEvent::MouseMove, pointOf(9, 6), Qt::NoButton, Qt::LeftButton);
  ASSERT_FALSE(log.rects.empty()) << "the dabs were not shown";
  for (const QRect& r : log.rects) {
    EXPECT_NE(r, whole);
    EXPECT_TRUE(QRect(0, 0, 32, 32).contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  }
  const auto frame = editor().currentFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->at(9, 6) & 0xFFFFFFu, 0x0000FAu) << "the cached picture took the dab";
  EXPECT_FALSE(doc().modified()) << "the write-back waits for the release";

  log.rects.clear();
  mouse(QEvent::MouseButtonRelease, pointOf(9, 6), Qt::LeftButton, {});
  EXPECT_TRUE(doc().modified());
  EXPECT_NE(std::find(log.rects.begin(), log.rects.end(), whole), log.rects.end())
      << "the end of the stroke repaints everything";
  editor().viewport()->removeEventFilter(&log);
}

TEST_F(Freehand, UndoAfterAStrokeGivesBackTheImageExactly) {
  IconDocument icon;
  icon.slots[5] = test::patternImage(5);
  test::writeDocument(dir / "pattern.ico", icon);
  sendMessage(window.get(), msg::kOpenFile, 0, 0, QByteArray::fromStdString((dir / "pattern.ico").string()));
  settle();
  const PackedBitmap colour = *doc().colourPlane(), alpha = *doc().alphaPlane();
  settings().settingsBrushThickness = 16;
  choose(tool::kSoftBrush);
  stroke({{0, 0}, {31, 20}, {5, 31}});
  ASSERT_NE(*doc().colourPlane(), colour);
  ASSERT_NE(*doc().alphaPlane(), alpha);
  postCommand(window.get(), cmd::kUndo);
  settle();
  EXPECT_EQ(*doc().colourPlane(), colour);
  EXPECT_EQ(*doc().alphaPlane(), alpha);
  EXPECT_EQ(*doc().icon().slots[5], *icon.slots[5]);
  EXPECT_FALSE(window->commandEnabled(cmd::kUndo)) << "one stroke, one undo record";
}

TEST_F(Freehand, TheRightButtonPicksThePaintColourInsideTheImageOnly) {
  open(makePixel(1, 2, 3, 255));
  doc().colourPlane()->setPixel(7, 8, makePixel(40, 50, 60));
  settings().settingsForegroundColor = makePixel(9, 9, 9);
  choose(tool::kEraser);
  const ToolSettings before = settings();
  mouse(QEvent::MouseButtonPress, pointOf(7, 8), Qt::RightButton, Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, pointOf(7, 8), Qt::RightButton, {});
  ToolSettings expected = before;
  expected.settingsForegroundColor = makePixel(40, 50, 60);
  EXPECT_EQ(settings(), expected) << "only the paint colour changes";
  EXPECT_FALSE(doc().modified());

  // Outside the image: left of the tool window and beyond the image's end.
  for (QPointF outside : {QPointF(-3, 4), QPointF(40, 4)}) {
    mouse(QEvent::MouseButtonPress, outside, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, outside, Qt::RightButton, {});
  }
  EXPECT_EQ(settings(), expected);
}

TEST_F(Freehand, TheTipIsRebuiltOnRequestWithTheNewSettings) {
  open(makePixel(255, 255, 255, 255));
  choose(tool::kPen);
  settings().settingsBrushThickness = 3;
  settings().settingsBrushShape = 1;  // a 3 x 3 square
  settings().settingsForegroundColor = 0;
  stroke({{10, 10}});
  EXPECT_EQ(colourAt(11, 10), 0xFFFFFFu) << "the one-pixel tip is still in use";
  tool()->notifyBrush();
  stroke({{20, 20}});
  for (int y = 19; y <= 21; ++y)
    for (int x = 19; x <= 21; ++x) EXPECT_EQ(colourAt(x, y), 0u) << x << "," << y;
  EXPECT_EQ(colourAt(22, 20), 0xFFFFFFu);
}

TEST_F(Freehand, WithoutItsStrokeBuffersTheToolSaysMemoryErrorAndGivesWayToTheSelector) {
  open();
  choose(tool::kPen);
  QPointer<ToolWindow> pen = tool();
  ASSERT_TRUE(pen);
  // Planes that do not fit together: the stroke buffers cannot be made for them.
  *doc().alphaPlane() = *PackedBitmap::create(8, 8, standardPalette(8), 8);
  auto seen = std::make_shared<test::SeenDialog>();
  test::answerNextDialog(QStringLiteral("ok"), seen);
  mouse(QEvent::MouseButtonPress, pointOf(3, 3), Qt::LeftButton, Qt::LeftButton);
  settle();
  EXPECT_EQ(seen->text, QStringLiteral("Memory error"));
  EXPECT_FALSE(pen) << "the window is gone";
  EXPECT_EQ(window->toolbox()->currentTool(), tool::kRectSelect);
  EXPECT_EQ(editor().currentTool(), tool::kRectSelect);
  EXPECT_EQ(doc().undo().undoCount(), 0) << "a stroke that drew nothing leaves no step";
}

}  // namespace
}  // namespace tsl
