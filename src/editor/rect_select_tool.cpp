// The rectangle selector: drag out a box and lift it into the document's floating selection;
// from then on the selector's window is the selection, moved and placed as SelectorWindow does.
#include <algorithm>
#include <cstdlib>

#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "document/edit_verbs.h"
#include "document/open_document.h"
#include "editor/tool_host.h"
#include "ui/message_numbers.h"
#include "editor/selector_window.h"
#include "editor/tool_table.h"
#include "editor/tool_windows.h"
#include "paint/shape_geometry.h"
#include "ui/qt_geometry.h"

namespace tsl {
namespace {

class RectSelector final : public SelectorWindow {
 public:
  explicit RectSelector(ToolHost& host) : SelectorWindow(host, tool::kRectSelect) {}

 protected:
  void start(int flags) override {
    cutOut_ = !(flags & keyflag::kAlt);
    if (document().hasSelection()) {  // a pasted picture: it floats from the start
      lifted();
      return;
    }
    const PackedBitmap* plane = document().colourPlane();
    if (!plane) return;
    if (flags & kSelectAllFlag) {
      if (verbs().selectAll(cutOut_)) lifted();
      return;
    }
    anchor_ = snapped(pos());
    setBand(QRect(anchor_, QSize(0, 0)));
    clipToImage(true);
    host().limitToImage(true);
    dragging_ = true;
    grabMouse();
  }

  void press(const ToolMouse& m) override {
    if (!document().hasSelection()) return;
    if (m.button == Qt::RightButton) showMenu(mapToGlobal(m.window));
    else if (m.button == Qt::LeftButton) beginMove(m.window);
  }

  void drag(const ToolMouse& m) override {
    if (dragging_) dragOut(snapped(m.window + pos()), m.keyFlags & keyflag::kControl);
    else moveTo(m.window);
  }

  void release(const ToolMouse& m) override {
    if (dragging_) {
      dragging_ = false;
      releaseMouse();
      clipToImage(false);
      host().limitToImage(false);
      const QRect band = geometry();
      const CanvasView v = view();
      const Rect box{toImage(band.left(), v.factor) + v.scrollX, toImage(band.top(), v.factor) + v.scrollY,
                             toImage(band.width(), v.factor), toImage(band.height(), v.factor)};
      if (!box.empty() && verbs().liftRect(box, cutOut_)) lifted();
      else showStatus(QString());
    } else if (moving() && m.button == Qt::LeftButton) {
      endMove();
    }
  }

  // The window is the selection: it follows it.
  void selectionChanged() override {
    const auto& s = document().selection();
    if (!s) return;
    const Rect b = s->box();
    setGeometry(host().windowRectOf(qRectOf(b)));
    update();
  }

  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    paintSelection(p, event->rect());
    if (document().hasSelection()) {
      p.setPen(QPen(Qt::white, 1));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  // The box from the anchor to `at`, square with Control, never outside the image area.
  void dragOut(QPoint at, bool square) {
    if (at == lastCursor_) return;
    lastCursor_ = at;
    int dx = at.x() - anchor_.x(), dy = at.y() - anchor_.y();
    if (square) {
      const int side = std::max(std::abs(dx), std::abs(dy));
      dx = dx < 0 ? -side : side;
      dy = dy < 0 ? -side : side;
    }
    const QRect area = host().imageArea();
    const int x = std::clamp(anchor_.x() + dx, area.left(), area.left() + area.width());
    const int y = std::clamp(anchor_.y() + dy, area.top(), area.top() + area.height());
    const QRect band(QPoint(std::min(anchor_.x(), x), std::min(anchor_.y(), y)),
                     QSize(std::abs(x - anchor_.x()), std::abs(y - anchor_.y())));
    setBand(band);
    const CanvasView v = view();
    const int l = toImage(band.left(), v.factor) + v.scrollX, t = toImage(band.top(), v.factor) + v.scrollY;
    const int w = toImage(band.width(), v.factor), h = toImage(band.height(), v.factor);
    showStatus(QString::fromStdString(bandStatus(l, t, l + w, t + h)));
  }

  void showMenu(QPoint global) {
    QMenu menu(this);
    ToolHost& h = host();
    const auto item = [&menu, &h](const QString& text, int command) {
      QObject::connect(menu.addAction(text), &QAction::triggered, h.canvas(), [&h, command] { h.runCommand(command); });
    };
    item(QStringLiteral("&Cut"), cmd::kCut);
    item(QStringLiteral("C&opy"), cmd::kCopy);
    menu.addSeparator();
    item(QStringLiteral("Flip &horizontal"), cmd::kFlipHorizontal);
    item(QStringLiteral("Flip &vertical"), cmd::kFlipVertical);
    item(QStringLiteral("&Rotate 90"), cmd::kRotate90);
    item(QStringLiteral("R&otate 180"), cmd::kRotate180);
    item(QStringLiteral("Ro&tate 270"), cmd::kRotate270);
    item(QStringLiteral("Re&size"), cmd::kResize);
    menu.exec(global);
  }

  bool cutOut_ = true;
  bool dragging_ = false;
  QPoint anchor_, lastCursor_{-1, -1};
};

}  // namespace

std::unique_ptr<ToolWindow> makeRectSelector(ToolHost& host) { return std::make_unique<RectSelector>(host); }

}  // namespace tsl
