// The line, rectangle and ellipse: drag tools whose window is the rubber band. While the band
// is dragged the canvas shows the shape in the pixels putting it down will leave (drawn into a
// copy of what it covers); releasing the button closes the window, which commits the shape into
// the image through the shape-mask renderer. Escape drops it.
#include <QKeyEvent>

#include "theme/cursors.h"
#include "document/edit_verbs.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
#include "ui/wait_cursor.h"
#include "paint/shape_commit.h"
#include "paint/shape_geometry.h"

namespace tsl {
namespace {

constexpr int kBoxDragCursor = 6008, kLineDragCursor = 6013, kAfterDragCursor = 6003;

Point shapePoint(QPoint p) { return {p.x(), p.y()}; }

class DragShape final : public ToolWindow {
 public:
  DragShape(ToolHost& host, int type) : ToolWindow(host, type) {}

 protected:
  // The press that created the window: the drag starts at its (snapped) point.
  void start(int keyFlags) override {
    if (dragging_) return;
    dragging_ = true;
    anchor_ = snapped(pos());
    last_ = anchor_;
    lineStart_ = lineEnd_ = view().imagePoint(anchor_.x(), anchor_.y());
    setBand(QRect(anchor_, QSize(0, 0)));
    grabMouse();
    setFocus();  // for Escape
    setCursor(programCursor(isLine() ? kLineDragCursor : kBoxDragCursor));
    host().limitToImage(true);
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() != Qt::Key_Escape || !dragging_) return ToolWindow::keyPressEvent(e);
    dragging_ = false;  // commit() draws nothing now
    host().limitToImage(false);
    releaseMouse();
    host().closeActiveTool();
  }

  void drag(const ToolMouse& m) override {
    if (!dragging_) return;
    const QPoint c = snapped(m.window + pos());
    if (c == last_) return;
    last_ = c;
    const bool control = m.keyFlags & keyflag::kControl;
    if (isLine()) {
      const Point end = control ? constrainLine(shapePoint(anchor_), shapePoint(c)) : shapePoint(c);
      lineEnd_ = view().imagePoint(end.x, end.y);
      // The window holds both end pixels; the line runs between their centres.
      const QRect box = QRect(imageToWindow(lineStart_), imageToWindow(lineEnd_)).normalized();
      setBand(QRect(box.topLeft(), box.size() + QSize(view().factor / 100, view().factor / 100)));
      showStatus(QString::fromStdString(bandStatus(std::min(lineStart_.x, lineEnd_.x),
                                                   std::min(lineStart_.y, lineEnd_.y),
                                                   std::max(lineStart_.x, lineEnd_.x),
                                                   std::max(lineStart_.y, lineEnd_.y))));
    } else {
      Point d{c.x() - anchor_.x(), c.y() - anchor_.y()};
      if (control) d = squareOff(d);
      QRect band(QPoint(anchor_.x() + std::min(d.x, 0), anchor_.y() + std::min(d.y, 0)),
                 QSize(std::abs(d.x), std::abs(d.y)));
      setBand(wholePixels(band));
      const ImageBox b = imageBox();
      showStatus(QString::fromStdString(bandStatus(b.left, b.top, b.right, b.bottom)));
    }
    showShape();
  }

  void release(const ToolMouse& m) override {
    if (!dragging_ || m.button != Qt::LeftButton) return;
    host().limitToImage(false);
    releaseMouse();
    if (!isLine()) {
      const ImageBox b = imageBox();
      if (b.left != b.right && b.top != b.bottom)
        showStatus(QString::fromStdString(bandStatus(b.left, b.top, b.right, b.bottom)));
    }
    setCursor(programCursor(kAfterDragCursor));
    host().closeActiveTool();  // commits through commit()
  }

  void commit(int) override {
    if (!dragging_) return;
    const WaitCursor wait;
    if (isLine()) verbs().drawLine(lineStart_, lineEnd_);
    else verbs().drawBox(boxShape(), imageBox());
  }

 private:
  bool isLine() const { return type() == tool::kLine; }
  BoxShape boxShape() const { return type() == tool::kRectangle ? BoxShape::Rectangle : BoxShape::Ellipse; }

  // The image pixels the shape may change.
  Rect reach() const {
    return isLine() ? lineReach(lineStart_, lineEnd_, settings()) : boxReach(imageBox(), settings());
  }

  // The shape into a copy of the planes whose pixel (0, 0) is image pixel (-dx, -dy): the same
  // masks and blend as the commit.
  bool drawInto(PackedBitmap& colour, PackedBitmap& alpha, int dx, int dy) {
    ShapeRenderer* renderer = host().shapeRenderer();
    if (!renderer) return false;
    if (isLine())
      return commitLine(*renderer, {lineStart_.x + dx, lineStart_.y + dy}, {lineEnd_.x + dx, lineEnd_.y + dy},
                        settings(), colour, alpha);
    const ImageBox b = imageBox();
    if (b.left == b.right || b.top == b.bottom) return false;
    return commitBoxShape(*renderer, boxShape(), {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}, settings(),
                          colour, alpha);
  }

  // The canvas shows the shape as putting it down now would leave it.
  void showShape() {
    const OpenDocument& doc = document();
    std::optional<PlanesCopy> copy;
    if (doc.colourPlane() && doc.alphaPlane()) copy = copyPlanes(*doc.colourPlane(), *doc.alphaPlane(), reach());
    if (copy && !drawInto(copy->colour, copy->alpha, -copy->box.x, -copy->box.y)) copy.reset();
    host().showPreview(std::move(copy));
  }

  // Above 100 % a band edge falls on an image pixel's edge.
  QRect wholePixels(const QRect& r) const {
    const int f = view().factor;
    if (f <= 100) return r;
    auto whole = [f](int v) { return toWindow(toImage(v, f), f); };
    return QRect(QPoint(whole(r.left()), whole(r.top())),
                 QSize(whole(r.left() + r.width()) - whole(r.left()), whole(r.top() + r.height()) - whole(r.top())));
  }

  QPoint imageToWindow(Point p) const {
    const CanvasView v = view();
    return {toWindow(p.x - v.scrollX, v.factor), toWindow(p.y - v.scrollY, v.factor)};
  }

  // The window's rectangle in image pixels.
  ImageBox imageBox() const {
    const CanvasView v = view();
    const QRect g = geometry();
    return {toImage(g.left(), v.factor) + v.scrollX, toImage(g.top(), v.factor) + v.scrollY,
            toImage(g.left() + g.width(), v.factor) + v.scrollX, toImage(g.top() + g.height(), v.factor) + v.scrollY};
  }

  bool dragging_ = false;
  QPoint anchor_, last_;              // viewport points
  Point lineStart_, lineEnd_;    // the line's end pixels
};

}  // namespace

std::unique_ptr<ToolWindow> makeLineTool(ToolHost& host) { return std::make_unique<DragShape>(host, tool::kLine); }
std::unique_ptr<ToolWindow> makeRectangleTool(ToolHost& host) {
  return std::make_unique<DragShape>(host, tool::kRectangle);
}
std::unique_ptr<ToolWindow> makeEllipseTool(ToolHost& host) {
  return std::make_unique<DragShape>(host, tool::kEllipse);
}

}  // namespace tsl
