// The polygon: each left press adds a corner, the canvas shows the polygon closed through the
// mouse in the pixels it would leave, and a double click closes the polygon and commits it with
// the rectangle's outline and fill rules. Escape drops it. A right press picks the paint colour.
#include <algorithm>
#include <span>
#include <vector>

#include <QKeyEvent>
#include <QMouseEvent>

#include "document/edit_verbs.h"
#include "document/open_document.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
#include "ui/qt_geometry.h"
#include "ui/wait_cursor.h"
#include "paint/shape_commit.h"

namespace tsl {
namespace {

class PolygonTool final : public ToolWindow {
 public:
  explicit PolygonTool(ToolHost& host) : ToolWindow(host, tool::kPolygon) {}

 protected:
  void press(const ToolMouse& m) override {
    if (m.button == Qt::RightButton) {
      if (m.insideImage)
        host().pickColour(pick::kPaint, document().colourPlane()->pixel(m.image.x, m.image.y) & 0xFFFFFFu);
      return;
    }
    if (m.button != Qt::LeftButton) return;
    if (corners_.empty()) setFocus();  // for Escape
    corners_.push_back(cornerAt(m.window));
    cursor_ = corners_.back();
    showShape();
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    ToolWindow::mouseMoveEvent(e);
    if (corners_.empty()) return;
    const Point at = cornerAt(e->position().toPoint());
    if (at == cursor_) return;
    cursor_ = at;
    showShape();
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && !corners_.empty()) return putDown();
    ToolWindow::keyPressEvent(e);
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || corners_.empty()) return;
    const Point last = cornerAt(e->position().toPoint());
    if (!(last == corners_.back())) corners_.push_back(last);
    closePolygon();
  }

  // A polygon in progress has drawn nothing yet: it is dropped.
  void putDown() override {
    if (corners_.empty()) return;
    corners_.clear();
    host().showPreview(std::nullopt);
  }

 private:
  Point cornerAt(QPoint window) const {
    const QPoint at = snapped(window + pos());
    return view().imagePoint(at.x(), at.y());
  }

  // `corners` into planes whose pixel (0, 0) is image pixel (-dx, -dy).
  bool drawInto(std::vector<Point> corners, PackedBitmap& colour, PackedBitmap& alpha, int dx, int dy) {
    ShapeRenderer* renderer = host().shapeRenderer();
    if (!renderer) return false;
    for (Point& c : corners) c = {c.x + dx, c.y + dy};
    return commitPolygon(*renderer, corners, settings(), colour, alpha);
  }

  // The polygon closed through the mouse, in the pixels putting it down there would leave.
  void showShape() {
    std::vector<Point> corners = corners_;
    if (!(cursor_ == corners.back())) corners.push_back(cursor_);
    const OpenDocument& doc = document();
    std::optional<PlanesCopy> copy;
    if (corners.size() >= 2 && doc.colourPlane() && doc.alphaPlane())
      copy = copyPlanes(*doc.colourPlane(), *doc.alphaPlane(), polygonReach(corners, settings()));
    if (copy && !drawInto(std::move(corners), copy->colour, copy->alpha, -copy->box.x, -copy->box.y)) copy.reset();
    host().showPreview(std::move(copy));
  }

  void closePolygon() {
    const std::vector<Point> corners = std::move(corners_);
    corners_.clear();
    host().showPreview(std::nullopt);
    const WaitCursor wait;
    verbs().drawPolygon(corners);  // a polygon that drew nothing leaves no step
  }

  std::vector<Point> corners_;  // image pixels; none while idle
  Point cursor_;                // the image pixel under the mouse
};

}  // namespace

std::unique_ptr<ToolWindow> makePolygonTool(ToolHost& host) { return std::make_unique<PolygonTool>(host); }

}  // namespace tsl
