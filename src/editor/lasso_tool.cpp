// The irregular selector: a press starts an outline, the drag draws it, the release closes it and
// lifts what it encloses through its coverage mask. The window covers the image area; a press on
// the floating selection moves it, a press beside it puts it down and starts a new outline.
#include <algorithm>
#include <vector>

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include "document/edit_verbs.h"
#include "document/open_document.h"
#include "editor/tool_host.h"
#include "editor/selector_window.h"
#include "editor/tool_table.h"
#include "editor/tool_windows.h"
#include "paint/lasso_mask.h"
#include "ui/qt_geometry.h"

namespace tsl {
namespace {

class LassoTool final : public SelectorWindow {
 public:
  explicit LassoTool(ToolHost& host) : SelectorWindow(host, tool::kLasso) {}

 protected:
  void press(const ToolMouse& m) override {
    if (m.button != Qt::LeftButton || !document().colourPlane()) return;
    if (document().hasSelection()) {
      if (onSelection(m.window)) {
        beginMove(m.window);
        return;
      }
      placeSelection(m.keyFlags);
      path_.clear();
    }
    cutOut_ = !(m.keyFlags & keyflag::kAlt);
    path_ = {cornerAt(m.window)};
    drawing_ = true;
    update();
  }

  void drag(const ToolMouse& m) override {
    if (!drawing_) {
      moveTo(m.window);
      return;
    }
    const Point p = cornerAt(m.window);
    if (p == path_.back()) return;
    path_.push_back(p);
    update();
  }

  void release(const ToolMouse& m) override {
    if (m.button != Qt::LeftButton) return;
    if (moving()) endMove();
    if (!drawing_) return;
    drawing_ = false;
    lift();
    update();
  }

  // The selection was put down (or cleared): the tool stays for the next outline.
  void putDown() override {
    path_.clear();
    drawing_ = false;
    selectionChanged();
  }

  // A selection dragged beside the image stays in the window at every zoom and scroll.
  void fitToImageArea() override {
    SelectorWindow::fitToImageArea();
    selectionChanged();
  }

  // The window covers the image area and wherever the selection was dragged beside it.
  void selectionChanged() override {
    QRect area = host().imageArea();
    if (const auto& s = document().selection()) {
      const Rect b = s->box();
      area |= host().windowRectOf(qRectOf(b));
    }
    if (area != geometry() && !area.isEmpty()) setGeometry(area);
    update();
  }

  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    if (drawing_) {
      p.setCompositionMode(QPainter::CompositionMode_Difference);  // inverts what lies under it
      p.setPen(Qt::white);
      p.drawPath(outline(0, 0, false));
      return;
    }
    const auto& s = document().selection();
    if (!s) return;
    // The outline moves with the selection until a flip, turn or resize makes it meaningless.
    const bool followsOutline = !s->transformed() && !path_.empty();
    const QPainterPath edge = followsOutline
                                  ? outline(s->box().x - s->origin().x, s->box().y - s->origin().y, true)
                                  : rectanglePath(selectionRect());
    // Beside the image only what the outline encloses shows, not the corners of its box.
    if (followsOutline)
      p.setClipRegion(QRegion(host().imageArea().translated(-pos())) | QRegion(edge.toFillPolygon().toPolygon()));
    paintSelection(p, event->rect());
    p.setClipping(false);
    p.setPen(QPen(Qt::white, 1));
    p.drawPath(edge);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawPath(edge);
  }

 private:
  // The pixel corner nearest the point, so the outline runs where it was drawn at any zoom.
  Point cornerAt(QPoint window) const {
    const QPoint at = window + pos();
    const int half = toWindow(1, view().factor) / 2;
    const Point p = view().imagePoint(at.x() + half, at.y() + half);
    return {p.x, p.y};
  }

  QPointF windowPointOf(Point p, int dx, int dy) const {
    const CanvasView v = view();
    return QPointF(toWindow(p.x + dx - v.scrollX, v.factor), toWindow(p.y + dy - v.scrollY, v.factor)) - pos();
  }

  QPainterPath outline(int dx, int dy, bool closed) const {
    QPainterPath path;
    if (path_.empty()) return path;
    path.moveTo(windowPointOf(path_.front(), dx, dy));
    for (std::size_t i = 1; i < path_.size(); ++i) path.lineTo(windowPointOf(path_[i], dx, dy));
    if (closed) path.closeSubpath();
    return path;
  }

  static QPainterPath rectanglePath(const QRect& r) {
    QPainterPath path;
    path.addRect(QRectF(r).adjusted(0, 0, -1, -1));
    return path;
  }

  // Closes the outline and lifts the pixels it encloses; an outline enclosing nothing is dropped.
  void lift() {
    if (verbs().liftOutline(path_, cutOut_)) lifted();
    else path_.clear();
  }

  std::vector<Point> path_;  // image pixel corners
  bool drawing_ = false;
  bool cutOut_ = true;
};

}  // namespace

std::unique_ptr<ToolWindow> makeLassoTool(ToolHost& host) { return std::make_unique<LassoTool>(host); }

}  // namespace tsl
