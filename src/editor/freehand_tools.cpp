// The pen, the soft brush and the eraser: one window class each over the one stroke engine.
// A left drag stamps the tool's tip along the mouse's path, repainting only each dab's box;
// a right press picks the colour under the mouse as the paint colour.
#include <optional>

#include "document/edit_verbs.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
#include "icon/graphic_error.h"
#include "paint/freehand_stroke.h"
#include "ui/message_dialog.h"
#include "ui/qt_geometry.h"

namespace tsl {
namespace {

class FreehandWindow final : public ToolWindow {
 public:
  FreehandWindow(ToolHost& host, int type, FreehandTool tool) : ToolWindow(host, type), tool_(tool) {}

 protected:
  void start(int) override { buildTips(); }
  void rebuildBrush() override { buildTips(); }

  void press(const ToolMouse& m) override {
    if (m.button == Qt::RightButton) {
      pick(m);
      return;
    }
    if (m.button != Qt::LeftButton) return;
    verbs().endStroke();  // its release went elsewhere (a dialog took the mouse)
    if (!tips_ || !host().hasImage()) return;
    setFocus();
    if (!verbs().startStroke(tool_, *tips_, m.image)) return fail();
    last_ = m.window;
  }

  // Each dab repaints its own box at once; the canvas is composed whole only at the end. Undo
  // in the middle of a stroke ends it: the drag draws nothing more.
  void drag(const ToolMouse& m) override {
    if (!verbs().stroking() || m.window == last_) return;
    const Point from = mouseAt(last_, Qt::NoButton, 0).image;
    last_ = m.window;
    verbs().strokeTo(from, m.image);
  }

  void release(const ToolMouse& m) override {
    if (m.button == Qt::LeftButton) verbs().endStroke();
  }

  void commit(int) override {
    verbs().endStroke();
    tips_.reset();
  }

 private:
  void buildTips() {
    tips_ = buildFreehandTips(tool_, settings());
    if (!tips_) fail();
  }

  void pick(const ToolMouse& m) {
    const auto* colour = document().colourPlane();
    if (!m.insideImage || !colour) return;
    if (const auto picked = pickedColour(*colour, {m.image.x, m.image.y}))
      host().pickColour(pick::kPaint, *picked);
  }

  // No memory for the tips or the stroke buffers: the tool gives way to the rectangle
  // selector. The choice is posted: this may run while the toolbox is still choosing this tool.
  void fail() {
    tips_.reset();
    tellUser(host().canvas()->window(), QString::fromLatin1(graphicErrorText(GraphicError::MemoryError)));
    host().chooseToolLater(tool::kRectSelect);
  }

  FreehandTool tool_;
  std::optional<FreehandTips> tips_;
  QPoint last_;
};

}  // namespace

std::unique_ptr<ToolWindow> makePen(ToolHost& host) {
  return std::make_unique<FreehandWindow>(host, tool::kPen, FreehandTool::Pen);
}
std::unique_ptr<ToolWindow> makeSoftBrush(ToolHost& host) {
  return std::make_unique<FreehandWindow>(host, tool::kSoftBrush, FreehandTool::SoftBrush);
}
std::unique_ptr<ToolWindow> makeEraser(ToolHost& host) {
  return std::make_unique<FreehandWindow>(host, tool::kEraser, FreehandTool::Eraser);
}

}  // namespace tsl
