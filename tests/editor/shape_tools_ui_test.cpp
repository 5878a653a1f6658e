// The line, rectangle, ellipse and polygon windows on the real main window: rubber bands,
// status text, commits through the renderer, and what a failing renderer leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include "support/main_window_fixture.h"
#include "editor/tool_table.h"

namespace tsl {
namespace {

constexpr PixelValue kBack = 0x101010, kPaint = 0x0000FF, kFill = 0x00FF00;

// Records the cursor shown while each mask is rendered, and can refuse every request.
class WatchedRenderer final : public ShapeRenderer {
 public:
  explicit WatchedRenderer(ShapeRenderer& real) : real_(real) {}
  bool fail = false;
  std::vector<Qt::CursorShape> cursors;

  bool startUp() override { return real_.startUp(); }
  void shutDown() override { real_.shutDown(); }
  std::optional<PackedBitmap> line(const LineRequest& r) override { return watch() ? real_.line(r) : std::nullopt; }
  std::optional<PackedBitmap> ellipse(const BoxShapeRequest& r) override {
    return watch() ? real_.ellipse(r) : std::nullopt;
  }
  std::optional<PackedBitmap> rectangle(const BoxShapeRequest& r) override {
    return watch() ? real_.rectangle(r) : std::nullopt;
  }
  std::optional<PackedBitmap> polygon(const PolygonRequest& r) override {
    return watch() ? real_.polygon(r) : std::nullopt;
  }
  std::optional<int> measureGlyph(const GlyphFont& f, std::uint8_t g) override { return real_.measureGlyph(f, g); }
  std::optional<int> fontHeight(const GlyphFont& f) override { return real_.fontHeight(f); }
  bool drawGlyph(const GlyphFont& f, std::uint8_t g, PackedBitmap& m, int x, int y, std::uint8_t grey) override {
    return real_.drawGlyph(f, g, m, x, y, grey);
  }

 private:
  bool watch() {
    const QCursor* c = QGuiApplication::overrideCursor();
    cursors.push_back(c ? c->shape() : Qt::ArrowCursor);
    return !fail;
  }
  ShapeRenderer& real_;
};

class ShapeTools : public test::OnMainWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell.shapeRenderer.startUp());
    ToolSettings& s = settings();
    s.settingsForegroundColor = kPaint, s.settingsBackgroundColor = kFill;
    s.fillMode = 1, s.settingsOutlineEnable = 1, s.settingsLineThickness = 1, s.settingsAntiAlias = 0;
    s.settingsFillOpacity = 255, s.settingsAlphaLevel = 255, s.settingsDrawOn = 3, s.settingsGridActive = 0;
    makeWindow();
    editor().setShapeRenderer(&renderer);
    open(test::documentWith({{5, kBack | 0xFF000000u}}), "shapes.ico");
    ASSERT_TRUE(doc().colourPlane());
  }
  // The window goes before the renderer its tools draw with.
  void TearDown() override {
    shell.shapeRenderer.shutDown();
    window.reset();
  }

  void send(QWidget* to, QEvent::Type type, QPoint viewport, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers keys) {
    const QPointF local = viewport - (to == editor().viewport() ? QPoint() : to->pos());
    QMouseEvent e(type, local, to->mapToGlobal(local), button, held, keys);
    QApplication::sendEvent(to, &e);
  }
  // A drag with the left button from image pixel `from` through `to`, as the canvas sees it:
  // the press on the editor makes the band, which then takes the mouse.
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}, bool releaseIt = true) {
    send(editor().viewport(), QEvent::MouseButtonPress, viewportPoint(from.x(), from.y()), Qt::LeftButton,
         Qt::LeftButton, keys);
    settle();
    ASSERT_TRUE(tool());
    band = tool();
    send(tool(), QEvent::MouseMove, viewportPoint(to.x(), to.y()), Qt::NoButton, Qt::LeftButton, keys);
    status = window->settingsWindow()->statusText();
    bandGeometry = tool()->geometry();
    if (releaseIt) {
      send(tool(), QEvent::MouseButtonRelease, viewportPoint(to.x(), to.y()), Qt::LeftButton, {}, keys);
      settle();
    }
  }
  void click(QPoint pixel, QEvent::Type type = QEvent::MouseButtonPress) {
    send(tool(), type, viewportPoint(pixel.x(), pixel.y()), Qt::LeftButton, Qt::LeftButton, {});
    send(tool(), QEvent::MouseButtonRelease, viewportPoint(pixel.x(), pixel.y()), Qt::LeftButton, {}, {});
    settle();
  }
  // The colour plane as text: '.' untouched, 'o' paint colour, 'f' fill colour.
  std::vector<std::string> rows(int x0, int y0, int x1, int y1) {
    std::vector<std::string> out;
    for (int y = y0; y <= y1; ++y) {
      std::string row;
      for (int x = x0; x <= x1; ++x) {
        const PixelValue c = doc().colourPlane()->pixel(x, y) & 0xFFFFFFu;
        row += c == kBack ? '.' : c == kPaint ? 'o' : c == kFill ? 'f' : '?';
      }
      out.push_back(row);
    }
    return out;
  }

  WatchedRenderer renderer{shell.shapeRenderer};
  QPointer<ToolWindow> band;
  QString status;
  QRect bandGeometry;
};

TEST_F(ShapeTools, RectangleDragShowsItsBoxAndCommitsOutlineAndFill) {
  choose(tool::kRectangle);
  const int undoBefore = doc().undo().undoCount();
  drag({2, 3}, {7, 7}, {}, false);
  const QLabel* bar = window->statusBar()->findChild<QLabel*>(QStringLiteral("toolStatus"));
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->text(), status) << "the status bar shows the band too";
  renderer.cursors.clear();  // the preview renders as the mouse moves, with no hourglass
  send(tool(), QEvent::MouseButtonRelease, viewportPoint(7, 7), Qt::LeftButton, {}, {});
  settle();
  EXPECT_EQ(status, QStringLiteral("(2,3) - (7,7) [ 5,4 ]"));
  EXPECT_FALSE(band) << "the band closes on release";
  EXPECT_EQ(rows(1, 2, 7, 7), (std::vector<std::string>{
                                  ".......",
                                  ".ooooo.",
                                  ".offfo.",
                                  ".offfo.",
                                  ".ooooo.",
                                  ".......",
                              }));
  EXPECT_EQ(doc().alphaPlane()->pixel(2, 3), 255u);
  EXPECT_EQ(doc().undo().undoCount(), undoBefore + 1);
  EXPECT_TRUE(doc().modified());
  // The committed masks were rendered under the hourglass, which is gone afterwards.
  ASSERT_FALSE(renderer.cursors.empty());
  for (Qt::CursorShape c : renderer.cursors) EXPECT_EQ(c, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ShapeTools, ControlMakesASquare) {
  choose(tool::kEllipse);
  drag({10, 10}, {30, 15}, Qt::ControlModifier, false);
  EXPECT_EQ(status, QStringLiteral("(10,10) - (30,30) [ 20,20 ]"));
  EXPECT_EQ(bandGeometry.size(), QSize(20, 20));
  EXPECT_TRUE(band->objectName() == QStringLiteral("VelmaraReziVadiorEllipse"));
}

TEST_F(ShapeTools, ControlOnALineKeepsItHorizontal) {
  choose(tool::kLine);
  drag({2, 2}, {12, 5}, Qt::ControlModifier);  // a = 352: horizontal
  EXPECT_EQ(rows(1, 1, 13, 5), (std::vector<std::string>{
                                   ".............",
                                   ".ooooooooooo.",
                                   ".............",
                                   ".............",
                                   ".............",
                               }));
}

TEST_F(ShapeTools, BandsKeepToWholeImagePixelsWhenZoomed) {
  editor().setZoomIndex(2);  // 400 %
  editor().redraw(true);
  settle();
  choose(tool::kRectangle);
  const QPoint start = viewportPoint(3, 3) + QPoint(1, 2), end = viewportPoint(9, 6) + QPoint(2, 1);
  send(editor().viewport(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, {});
  settle();
  ASSERT_TRUE(tool());
  send(tool(), QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, {});
  const QRect g = tool()->geometry();
  EXPECT_EQ(g.x() % 4, 0);
  EXPECT_EQ(g.y() % 4, 0);
  EXPECT_EQ(g.width() % 4, 0);
  EXPECT_EQ(g.height() % 4, 0);
  EXPECT_EQ(window->settingsWindow()->statusText(), QStringLiteral("(3,3) - (9,6) [ 6,3 ]"));
  send(tool(), QEvent::MouseButtonRelease, end, Qt::LeftButton, {}, {});
  settle();
  EXPECT_EQ(doc().colourPlane()->pixel(3, 3) & 0xFFFFFFu, kPaint);
  EXPECT_EQ(doc().colourPlane()->pixel(8, 5) & 0xFFFFFFu, kPaint);
  EXPECT_EQ(doc().colourPlane()->pixel(9, 6) & 0xFFFFFFu, kBack);
}

TEST_F(ShapeTools, RendererFailureLeavesTheImageAndNoStep) {
  renderer.fail = true;
  choose(tool::kEllipse);
  const PackedBitmap before = *doc().colourPlane();
  const int undoBefore = doc().undo().undoCount();
  drag({2, 2}, {20, 20});
  EXPECT_EQ(*doc().colourPlane(), before);
  EXPECT_EQ(doc().undo().undoCount(), undoBefore) << "a shape that drew nothing leaves no step";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is restored";
}

TEST_F(ShapeTools, PolygonCollectsCornersAndClosesOnDoubleClick) {
  choose(tool::kPolygon);
  QPointer<ToolWindow> polygon = tool();
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->objectName(), QStringLiteral("VelmaraReziVadiorPolygon"));
  const int undoBefore = doc().undo().undoCount();
  click({2, 2});
  click({8, 2});
  send(tool(), QEvent::MouseMove, viewportPoint(8, 8), Qt::NoButton, {}, {});
  polygon->repaint();  // the rubber line is drawn over the canvas
  click({8, 8});
  EXPECT_EQ(rows(1, 1, 9, 9)[4], ".........") << "nothing drawn before the double click";
  click({2, 8});
  click({2, 8}, QEvent::MouseButtonDblClick);
  EXPECT_EQ(rows(1, 1, 9, 9), (std::vector<std::string>{
                                  ".........",
                                  ".ooooooo.",
                                  ".offfffo.",
                                  ".offfffo.",
                                  ".offfffo.",
                                  ".offfffo.",
                                  ".offfffo.",
                                  ".ooooooo.",
                                  ".........",
                              }));
  EXPECT_EQ(doc().undo().undoCount(), undoBefore + 1) << "one step for the whole polygon";
  EXPECT_TRUE(polygon) << "the polygon tool stays for the next one";
  EXPECT_EQ(doc().undo().undoCount(), undoBefore + 1);
  EXPECT_TRUE(doc().modified());
}

// Undo while a polygon is under way drops the polygon (and its step) and then steps back over
// the pen stroke before it; the polygon drawn afterwards is one step of its own, and a new change
// leaves nothing to redo.
TEST_F(ShapeTools, UndoInTheMiddleOfAPolygonDropsItAndStepsBackOnce) {
  const PackedBitmap original = *doc().colourPlane();
  choose(tool::kPen);
  dragTool({{3, 12}, {20, 12}});
  ASSERT_NE(*doc().colourPlane(), original);
  choose(tool::kPolygon);
  click({2, 2});
  click({8, 2});
  window->menuAction(cmd::kUndo)->trigger();
  settle();
  EXPECT_EQ(*doc().colourPlane(), original) << "the polygon dropped, the stroke undone";
  EXPECT_EQ(doc().undo().undoCount(), 0);
  EXPECT_TRUE(window->commandEnabled(cmd::kRedo));

  click({2, 2});
  click({8, 2});
  click({8, 8});
  click({8, 8}, QEvent::MouseButtonDblClick);
  EXPECT_NE(*doc().colourPlane(), original);
  EXPECT_FALSE(window->commandEnabled(cmd::kRedo)) << "a new change ends the redo history";
  EXPECT_EQ(doc().undo().undoCount(), 1);
  window->menuAction(cmd::kUndo)->trigger();
  settle();
  EXPECT_EQ(*doc().colourPlane(), original);
}

// Undo while the pen is still held: the stroke so far is recorded and undone at once; the rest of
// the drag draws nothing, and Redo gives the stroke back.
TEST_F(ShapeTools, UndoInTheMiddleOfAStrokeEndsItThenUndoesIt) {
  const PackedBitmap original = *doc().colourPlane();
  choose(tool::kPen);
  QPointer<ToolWindow> pen = tool();
  ASSERT_TRUE(pen);
  mouse(pen, QEvent::MouseButtonPress, viewportPoint(3, 12), Qt::LeftButton);
  mouse(pen, QEvent::MouseMove, viewportPoint(12, 12), Qt::LeftButton);
  const PackedBitmap half = *doc().colourPlane();
  ASSERT_NE(half, original);
  window->menuAction(cmd::kUndo)->trigger();
  settle();
  EXPECT_EQ(*doc().colourPlane(), original);
  mouse(pen, QEvent::MouseMove, viewportPoint(20, 12), Qt::LeftButton);
  mouse(pen, QEvent::MouseButtonRelease, viewportPoint(20, 12), Qt::NoButton);
  settle();
  EXPECT_EQ(*doc().colourPlane(), original);
  EXPECT_EQ(doc().undo().undoCount(), 0);
  window->menuAction(cmd::kRedo)->trigger();
  settle();
  EXPECT_EQ(*doc().colourPlane(), half);
}

TEST_F(ShapeTools, PolygonRightPressPicksThePaintColour) {
  doc().colourPlane()->setPixel(4, 4, 0x123456);
  choose(tool::kPolygon);
  send(tool(), QEvent::MouseButtonPress, viewportPoint(4, 4), Qt::RightButton, Qt::RightButton, {});
  settle();
  EXPECT_EQ(shell.prefs.toolSettings.settingsForegroundColor, 0x123456u);
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

// While a shape is dragged the canvas shows the pixels putting it down will leave: the frame
// under the preview equals the frame after the release, for every shape, anti-aliased and half
// transparent, while the image itself is untouched until the release.
TEST_F(ShapeTools, ThePreviewShowsExactlyThePixelsTheShapeLeaves) {
  ToolSettings& s = settings();
  s.settingsAntiAlias = 1, s.settingsLineThickness = 3, s.settingsFillOpacity = 180, s.settingsAlphaLevel = 200;
  for (int shape : {tool::kLine, tool::kRectangle, tool::kEllipse}) {
    choose(shape);
    const PackedBitmap before = *doc().colourPlane();
    const auto untouched = editor().currentFrame();
    drag({3, 4}, {26, 19}, {}, false);
    const auto previewed = editor().currentFrame();
    ASSERT_TRUE(previewed && untouched);
    EXPECT_NE(*previewed, *untouched) << shape << ": nothing previewed";
    EXPECT_EQ(*doc().colourPlane(), before) << shape << ": the image changed before the release";
    send(tool(), QEvent::MouseButtonRelease, viewportPoint(26, 19), Qt::LeftButton, {}, {});
    settle();
    EXPECT_EQ(*editor().currentFrame(), *previewed) << shape;
    window->menuAction(cmd::kUndo)->trigger();
    settle();
  }

  choose(tool::kPolygon);
  click({2, 2});
  click({20, 5});
  send(tool(), QEvent::MouseMove, viewportPoint(9, 25), Qt::NoButton, {}, {});
  const auto previewed = editor().currentFrame();
  click({9, 25});
  click({9, 25}, QEvent::MouseButtonDblClick);
  EXPECT_EQ(*editor().currentFrame(), *previewed) << "polygon";
}

// Escape drops a shape being dragged, and a polygon under way: nothing drawn, no undo step, no
// preview left on the canvas.
TEST_F(ShapeTools, EscapeDropsTheShapeUnderWay) {
  const auto untouched = editor().currentFrame();
  const PackedBitmap before = *doc().colourPlane();
  const int undoBefore = doc().undo().undoCount();
  choose(tool::kEllipse);
  drag({3, 4}, {26, 19}, {}, false);
  ASSERT_TRUE(band);
  QTest::keyClick(band, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(band) << "the band closes";
  send(editor().viewport(), QEvent::MouseButtonRelease, viewportPoint(26, 19), Qt::LeftButton, {}, {});
  settle();
  choose(tool::kPolygon);
  click({2, 2});
  click({20, 5});
  QTest::keyClick(tool(), Qt::Key_Escape);
  settle();
  click({9, 25}, QEvent::MouseButtonDblClick);  // a fresh polygon of one corner: nothing
  EXPECT_EQ(*doc().colourPlane(), before);
  EXPECT_EQ(doc().undo().undoCount(), undoBefore);
  EXPECT_EQ(*editor().currentFrame(), *untouched);
}

}  // namespace
}  // namespace tsl
