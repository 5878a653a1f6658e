// Tools driven on a small fake canvas, with no main window around them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "document/document_fixture.h"
#include "editor/fake_tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "paint/fake_glyphs.h"

namespace tsl {
namespace {

constexpr PixelValue kMid = 0x800AC81E;  // (30, 200, 10) at half alpha

class ToolsOnFakeHost : public ::testing::Test {
 protected:
  ToolsOnFakeHost() {
    host.doc.open(test::documentWith({{7, kMid}}), "/icons/a.ico", true, false);  // 16 x 16
    host.session().editRow(7);
  }

  std::unique_ptr<ToolWindow> start(int tool) {
    auto window = createToolWindow(tool, host);
    window->notifyStart(0);
    return window;
  }

  static void press(QWidget* w, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys = {}) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), button, button, keys);
    QApplication::sendEvent(w, &e);
  }

  test::FakeToolHost host;
};

TEST_F(ToolsOnFakeHost, EyedropperPicksByButtonAndKeyThenGivesThePreviousToolBack) {
  host.previous = tool::kPen;
  const struct {
    Qt::MouseButton button;
    Qt::KeyboardModifiers keys;
    int target;
    std::uint32_t value;
  } cases[] = {
      {Qt::LeftButton, {}, pick::kPaint, kMid & 0xFFFFFFu},
      {Qt::RightButton, {}, pick::kFill, kMid & 0xFFFFFFu},
      {Qt::LeftButton, Qt::ShiftModifier, pick::kPaper, kMid & 0xFFFFFFu},
      {Qt::MiddleButton, {}, pick::kPaper, kMid & 0xFFFFFFu},
      {Qt::LeftButton, Qt::ControlModifier, pick::kAlphaLevel, 0x80},
  };
  for (const auto& c : cases) {
    host.picks.clear();
    host.chosen.clear();
    auto eyedropper = start(tool::kEyedropper);
    press(eyedropper.get(), QPoint(3, 4), c.button, c.keys);
    ASSERT_EQ(host.picks.size(), 1u);
    EXPECT_EQ(host.picks[0].first, c.target);
    EXPECT_EQ(host.picks[0].second, c.value);
    EXPECT_EQ(host.chosen, std::vector<int>{tool::kPen});
  }
  EXPECT_FALSE(host.doc.modified());  // a pick is no edit
  EXPECT_FALSE(host.doc.undo().canUndo());
}

TEST_F(ToolsOnFakeHost, AFillIsOneEditOfTheSession) {
  host.prefs.toolSettings.settingsForegroundColor = 0x1EC80A;  // (10, 200, 30) as 0x00BBGGRR
  auto fill = start(tool::kFloodFill);
  press(fill.get(), QPoint(5, 5), Qt::LeftButton);
  EXPECT_EQ(host.doc.undo().undoCount(), 1);
  EXPECT_TRUE(host.doc.modified());
  // Written back into the row, not only into the working planes.
  EXPECT_EQ(test::rowPixel(host.doc.icon(), 7, 5, 5) & 0xFFFFFFu, host.doc.colourPlane()->pixel(5, 5) & 0xFFFFFFu);
  EXPECT_NE(host.doc.colourPlane()->pixel(5, 5) & 0xFFFFFFu, kMid & 0xFFFFFFu);
  fill->finish();
  ASSERT_TRUE(host.session().undo());
  EXPECT_EQ(test::rowPixel(host.doc.icon(), 7, 5, 5), kMid);
}

// Undo in the middle of a polygon: the corners are dropped, and the history holds only what
// was drawn.
TEST_F(ToolsOnFakeHost, APolygonPutDownUnfinishedLeavesNoStep) {
  auto polygon = start(tool::kPolygon);
  press(polygon.get(), QPoint(2, 2), Qt::LeftButton);
  press(polygon.get(), QPoint(9, 3), Qt::LeftButton);
  EXPECT_FALSE(host.session().editOpen()) << "corners are no edit until the polygon closes";
  polygon->notifyPutDown();
  EXPECT_EQ(host.doc.undo().undoCount(), 0);
  EXPECT_FALSE(host.doc.modified());
  polygon->finish();
  EXPECT_EQ(host.doc.undo().undoCount(), 0);
}

// A box dragged out to nothing and let go changes nothing and leaves no step.
TEST_F(ToolsOnFakeHost, AnUnusedDragBoxLeavesNoStep) {
  FakeGlyphs glyphs;
  host.renderer = &glyphs;
  for (int tool : {tool::kRectSelect, tool::kRectangle, tool::kText}) {
    auto box = start(tool);
    box->finish();
    EXPECT_EQ(host.doc.undo().undoCount(), 0) << tool;
    EXPECT_FALSE(host.doc.modified()) << tool;
  }
}

}  // namespace
}  // namespace tsl
