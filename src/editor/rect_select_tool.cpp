// The rectangle selector: drag out a box, lift it into the document's floating selection, move
// it with the mouse or the arrow keys; it is placed when the window goes. The pixel work is the
// floating selection's; this window only translates the mouse and keys.
#include <algorithm>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "editor/editor_window.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
#include "paint/canvas_picture.h"

namespace tsl {
namespace {

bool keyHeld(Qt::KeyboardModifier key) { return QGuiApplication::queryKeyboardModifiers() & key; }

class RectSelector final : public ToolWindow {
 public:
  explicit RectSelector(EditorWindow& editor) : ToolWindow(editor, tool::kRectSelect) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void start(int flags) override {
    cutOut_ = !keyHeld(Qt::AltModifier);
    if (document().hasSelection()) {  // a pasted picture: it floats from the start
      fitToSelection();
      lifted();
      return;
    }
    const PackedBitmap* plane = document().colourPlane();
    if (!plane) return;
    if (flags & kSelectAllFlag) {
      lift({0, 0, plane->width(), plane->height()});
      return;
    }
    anchor_ = snapped(pos());
    setBand(QRect(anchor_, QSize(0, 0)));
    clipToImage(true);
    editor().limitToImage(true);
    dragging_ = true;
    grabMouse();
  }

  void press(const ToolMouse& m) override {
    if (!document().hasSelection()) return;
    if (m.button == Qt::RightButton) {
      showMenu(mapToGlobal(m.window));
      return;
    }
    if (m.button != Qt::LeftButton) return;
    moving_ = true;
    last_ = imageAt(m.window + pos());
    grabMouse();
  }

  void drag(const ToolMouse& m) override {
    const QPoint at = snapped(m.window + pos());
    if (dragging_) dragOut(at, m.keyFlags & keyflag::kControl);
    else if (moving_) moveTo(at);
  }

  void release(const ToolMouse& m) override {
    if (dragging_) {
      dragging_ = false;
      releaseMouse();
      clipToImage(false);
      editor().limitToImage(false);
      const QRect band = geometry();
      const CanvasView v = view();
      const SelectionBox box{toImage(band.left(), v.factor) + v.scrollX, toImage(band.top(), v.factor) + v.scrollY,
                         toImage(band.width(), v.factor), toImage(band.height(), v.factor)};
      if (!box.empty()) lift(box);
      else showStatus(QString());
    } else if (moving_ && m.button == Qt::LeftButton) {
      moving_ = false;
      releaseMouse();
    }
  }

  void commit() override {
    auto& s = document().selection();
    if (!s || !document().colourPlane()) return;
    s->place(*document().colourPlane(), *document().alphaPlane(), settings(), keyHeld(Qt::ShiftModifier));
    const SelectionBox box = s->box();
    s.reset();
    imageChanged(QRect(box.left, box.top, box.width, box.height));
  }

  void floatingReplaced() override { fitToSelection(); }
  void zoomChanged(int, int) override { fitToSelection(); }
  void scrolled() override { fitToSelection(); }

  void mouseMoveEvent(QMouseEvent* e) override {
    ToolWindow::mouseMoveEvent(e);
    const auto& s = document().selection();
    if (e->buttons() != Qt::NoButton || !s) return;
    const ImagePoint at = imageAt(e->position().toPoint() + pos());
    const SelectionBox b = s->box();
    showStatus(QString::asprintf("(%d,%d) - (%d,%d) - (%d,%d) [ %d,%d ]", at.x, at.y, b.left, b.top,
                                 b.left + b.width, b.top + b.height, b.width, b.height));
  }

  void keyPressEvent(QKeyEvent* e) override {
    auto& s = document().selection();
    const PackedBitmap* plane = document().colourPlane();
    int dx = 0, dy = 0;
    switch (e->key()) {
      case Qt::Key_Left: dx = -1; break;
      case Qt::Key_Right: dx = 1; break;
      case Qt::Key_Up: dy = -1; break;
      case Qt::Key_Down: dy = 1; break;
      default: ToolWindow::keyPressEvent(e); return;
    }
    if (!s || !plane) return;
    if (s->nudge(dx, dy, editor().hooks.nudgeSize(), plane->width(), plane->height())) fitToSelection();
  }

  void paintEvent(QPaintEvent*) override {
    const auto& s = document().selection();
    if (!s) {
      QPainter p(this);
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
      return;
    }
    const auto picture = composeCanvas(s->colour(), s->alpha(), settings().settingsAlphabackColor);
    if (!picture) return;
    const QImage image(reinterpret_cast<const uchar*>(picture->pixels.data()), picture->width, picture->height,
                       picture->width * 4, QImage::Format_RGB32);
    const SelectionBox b = s->box();
    const QRect whole = editor().windowRectOf(QRect(b.left, b.top, b.width, b.height)).translated(-pos());
    QPainter p(this);
    p.drawImage(whole, image);  // no smoothing: whole pixels at the zoom
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  ImagePoint imageAt(QPoint viewportPoint) const { return view().imagePoint(viewportPoint.x(), viewportPoint.y()); }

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
    const QRect area = editor().imageArea();
    const int x = std::clamp(anchor_.x() + dx, area.left(), area.left() + area.width());
    const int y = std::clamp(anchor_.y() + dy, area.top(), area.top() + area.height());
    const QRect band(QPoint(std::min(anchor_.x(), x), std::min(anchor_.y(), y)),
                     QSize(std::abs(x - anchor_.x()), std::abs(y - anchor_.y())));
    setBand(band);
    const CanvasView v = view();
    const int l = toImage(band.left(), v.factor) + v.scrollX, t = toImage(band.top(), v.factor) + v.scrollY;
    const int w = toImage(band.width(), v.factor), h = toImage(band.height(), v.factor);
    showStatus(QString::asprintf("(%d,%d) - (%d,%d) [ %d,%d ]", l, t, l + w, t + h, w, h));
  }

  void moveTo(QPoint at) {
    auto& s = document().selection();
    if (!s) return;
    const ImagePoint now = imageAt(at);
    if (now == last_) return;
    s->moveBy(now.x - last_.x, now.y - last_.y);
    last_ = now;
    fitToSelection();
    const SelectionBox b = s->box();
    showStatus(QString::asprintf("(%d,%d) - (%d,%d) [ %d,%d ]", b.left, b.top, b.left + b.width, b.top + b.height,
                                 b.width, b.height));
  }

  void lift(const SelectionBox& box) {
    auto s = FloatingSelection::lift(*document().colourPlane(), *document().alphaPlane(), box, cutOut_);
    if (!s) return;
    document().selection() = std::move(*s);
    fitToSelection();
    lifted();
  }

  void lifted() {
    setFocus();
    sendMessage(editor().mainWindow(), msg::kUpdateCommands);
  }

  void fitToSelection() {
    const auto& s = document().selection();
    if (!s) return;
    const SelectionBox b = s->box();
    setGeometry(editor().windowRectOf(QRect(b.left, b.top, b.width, b.height)));
    update();
  }

  void showMenu(QPoint global) {
    QMenu menu(this);
    QObject* main = editor().mainWindow();
    const auto item = [&menu, main](const QString& text, int command) {
      QObject::connect(menu.addAction(text), &QAction::triggered, main,
                       [main, command] { postMessage(main, msg::kCommand, commandParam(command)); });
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
  bool dragging_ = false, moving_ = false;
  QPoint anchor_, lastCursor_{-1, -1};
  ImagePoint last_;
};

}  // namespace

std::unique_ptr<ToolWindow> makeRectSelector(EditorWindow& editor) { return std::make_unique<RectSelector>(editor); }

}  // namespace tsl
