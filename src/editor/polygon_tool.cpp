// The polygon: each left press adds a corner, an inverted rubber line follows the mouse from
// the last corner, and a double click closes the polygon and commits it with the rectangle's
// outline and fill rules. A right press picks the paint colour.
#include <vector>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "document/open_document.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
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
    if (corners_.empty()) beginEdit();
    corners_.push_back(cornerAt(m.window));
    cursor_ = m.window;
    update();
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    ToolWindow::mouseMoveEvent(e);
    if (corners_.empty()) return;
    cursor_ = e->position().toPoint();
    update();
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || corners_.empty()) return;
    const Point last = cornerAt(e->position().toPoint());
    if (!(last == corners_.back())) corners_.push_back(last);
    closePolygon();
  }

  void paintEvent(QPaintEvent*) override {
    if (corners_.empty()) return;
    QPainterPath path(centreOf(corners_.front()));
    for (std::size_t i = 1; i < corners_.size(); ++i) path.lineTo(centreOf(corners_[i]));
    path.lineTo(cursor_);
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Difference);  // inverts what lies under it
    p.setPen(Qt::white);
    p.drawPath(path);
  }

  void zoomChanged(int, int) override { update(); }
  void scrolled() override { update(); }

  // A polygon in progress has drawn nothing yet: it is dropped, and with it its undo record.
  void putDown() override {
    if (corners_.empty()) return;
    corners_.clear();
    update();
    endEdit();
  }

 private:
  Point cornerAt(QPoint window) const {
    const QPoint at = snapped(window + pos());
    return view().imagePoint(at.x(), at.y());
  }

  // The middle of the corner's pixel in this window.
  QPointF centreOf(Point p) const {
    const CanvasView v = view();
    const double half = v.factor / 200.0;
    return QPointF(toWindow(p.x - v.scrollX, v.factor) + half, toWindow(p.y - v.scrollY, v.factor) + half) - pos();
  }

  void closePolygon() {
    std::vector<Point> corners;
    corners.reserve(corners_.size());
    ImageBox box{corners_[0].x, corners_[0].y, corners_[0].x, corners_[0].y};
    for (const Point& c : corners_) {
      corners.push_back({c.x, c.y});
      box.left = std::min(box.left, c.x), box.top = std::min(box.top, c.y);
      box.right = std::max(box.right, c.x), box.bottom = std::max(box.bottom, c.y);
    }
    corners_.clear();
    update();
    ShapeRenderer* renderer = host().shapeRenderer();
    OpenDocument& doc = document();
    bool drawn = false;
    if (renderer && doc.colourPlane() && doc.alphaPlane()) {
      const WaitCursor wait;
      drawn = commitPolygon(*renderer, corners, settings(), *doc.colourPlane(), *doc.alphaPlane());
    }
    if (drawn) {
      const int reach = std::clamp(settings().settingsLineThickness, 1, 64) + 1;
      imageChanged(QRect(QPoint(box.left - reach, box.top - reach), QPoint(box.right + reach, box.bottom + reach)));
    }
    endEdit();  // a polygon that drew nothing leaves no record
  }

  std::vector<Point> corners_;  // image pixels; none while idle
  QPoint cursor_;                    // the rubber line's free end, in this window
};

}  // namespace

std::unique_ptr<ToolWindow> makePolygonTool(ToolHost& host) { return std::make_unique<PolygonTool>(host); }

}  // namespace tsl
