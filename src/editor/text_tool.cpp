// The text box: a drag tool whose window is the box itself. The user types into it; the text
// is laid out afresh on every key and shown over the image as the commit will lay it down,
// with a caret; closing the box lays the text into the image.
#include <algorithm>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include "ui/colour_ref.h"
#include "document/edit_session.h"
#include "document/open_document.h"
#include "editor/tool_host.h"
#include "editor/tool_table.h"
#include "editor/tool_window.h"
#include "editor/tool_windows.h"
#include "ui/wait_cursor.h"
#include "paint/shape_geometry.h"
#include "paint/text_edit.h"
#include "paint/text_layout.h"

namespace tsl {
namespace {

class TextTool final : public ToolWindow {
 public:
  TextTool(ToolHost& host, ShapeRenderer& renderer) : ToolWindow(host, tool::kText), renderer_(renderer) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
  }

 protected:
  void start(int) override {
    if (started_) return;  // a second start comes just before the box is closed
    started_ = true;
    const QPoint at = snapped(pos());
    const Point image = view().imagePoint(at.x(), at.y());
    // A press beside the image puts the box at the nearest pixel, where it can be seen.
    const QSize size = imageSize();
    box_ = {std::clamp(image.x, 0, std::max(0, size.width() - 1)), std::clamp(image.y, 0, std::max(0, size.height() - 1))};
    rebuild();
    setFocus(Qt::OtherFocusReason);
  }
  void settingsChanged() override { rebuild(); }
  void zoomChanged(int, int) override { place(); }
  void scrolled() override { place(); }

  void commit() override {
    PackedBitmap* colour = document().colourPlane();
    PackedBitmap* alpha = document().alphaPlane();
    if (edit_.text.empty() || !metrics_ || !colour || !alpha) return;
    const WaitCursor hourglass;
    if (commitText(renderer_, settings(), edit_.text, layout_, *metrics_, *colour, *alpha, box_)) {
      const QRect reach = reachRect();
      if (!reach.isEmpty()) imageChanged(reach);
    }
  }

  void keyPressEvent(QKeyEvent* e) override {
    const int key = e->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && (e->modifiers() & Qt::ControlModifier)) return nudge(key);
    switch (key) {
      case Qt::Key_Home: return caret(CaretKey::Home);
      case Qt::Key_End: return caret(CaretKey::End);
      case Qt::Key_Left: return caret(CaretKey::Left);
      case Qt::Key_Right: return caret(CaretKey::Right);
      default: break;
    }
    if (e->text().isEmpty()) return ToolWindow::keyPressEvent(e);
    type(e->text());
  }

  // Dead keys and composed characters arrive as input method text.
  void inputMethodEvent(QInputMethodEvent* e) override {
    if (!e->commitString().isEmpty()) type(e->commitString());
    e->accept();
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    ToolWindow::mouseMoveEvent(e);
    const QPoint inViewport = e->position().toPoint() + pos();
    const Point at = view().imagePoint(inViewport.x(), inViewport.y());
    const QRect r = boxRect();
    showStatus(QString::fromStdString(hoverStatus(at.x, at.y, r.left(), r.top(), r.x() + r.width(), r.y() + r.height())));
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!preview_.isNull()) p.drawImage(host().windowRectOf(previewRect_).translated(-pos()), preview_);
    if (metrics_ && hasFocus()) {
      const CaretBar bar = caretBar(layout_, edit_.text, *metrics_, edit_.caret);
      const QRect caretBox(box_.x + bar.x, box_.y + bar.y, kCaretWidth, bar.height);
      p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p.fillRect(host().windowRectOf(caretBox).translated(-pos()), Qt::white);
    }
  }
  void focusInEvent(QFocusEvent* e) override {
    update();
    ToolWindow::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    update();
    ToolWindow::focusOutEvent(e);
  }

 private:
  QRect boxRect() const { return QRect(box_.x, box_.y, layout_.width, layout_.height); }
  QSize imageSize() const {
    const PackedBitmap* colour = document().colourPlane();
    return colour ? QSize(colour->width(), colour->height()) : QSize();
  }
  // The image pixels the text may reach, within the image.
  QRect reachRect() const {
    const QSize image = imageSize();
    const ImageBox r = textReach(layout_, box_, image.width(), image.height());
    return r.right > r.left ? QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) : QRect();
  }

  void caret(CaretKey key) {
    moveCaret(edit_, key);
    update();
  }

  void type(const QString& text) {
    bool changed = false;
    for (const char32_t c : text.toUcs4()) {
      const Typed result = typeCharacter(edit_, c);
      if (result == Typed::Refused) QApplication::beep();
      changed |= result == Typed::Changed;
    }
    if (!changed) return;
    relayout();
    if (!edit_.text.empty()) session().markModified();  // typed text is work to keep
  }

  // A step is taken only when the box keeps at least one pixel over the image, so it can
  // always be seen and brought back.
  void nudge(int key) {
    const QSize image = imageSize();
    const int step = std::max(1, host().nudgeSize());
    const QRect r = boxRect();
    switch (key) {
      case Qt::Key_Left: if (r.x() - step + r.width() > 0) box_.x -= step; break;
      case Qt::Key_Up: if (r.y() - step + r.height() > 0) box_.y -= step; break;
      case Qt::Key_Right: if (r.x() + step < image.width()) box_.x += step; break;
      case Qt::Key_Down: if (r.y() + step < image.height()) box_.y += step; break;
      default: break;
    }
    relayout();
  }

  void rebuild() {
    metrics_ = measureText(renderer_, settings());
    relayout();
  }

  // Lays the text out in the room between the box and the image's right edge, draws the
  // preview exactly as the commit will, sizes the window and shows the box.
  void relayout() {
    if (!metrics_) {
      preview_ = QImage();
      return;
    }
    const ToolSettings& s = settings();
    layout_ = layOutText(edit_.text, *metrics_, imageSize().width() - box_.x, justificationOf(s.settingsTextFontJust));
    preview_ = QImage();
    previewRect_ = reachRect();
    if (!edit_.text.empty() && !previewRect_.isEmpty()) {
      const ImageBox part{previewRect_.left(), previewRect_.top(), previewRect_.right() + 1, previewRect_.bottom() + 1};
      const auto mask =
          textMask(renderer_, textFont(s), placeGlyphs(layout_, edit_.text, *metrics_), metrics_->cellHeight, part, box_);
      if (mask) preview_ = previewOf(*mask, s);
    }
    place();
    const QRect r = boxRect();
    showStatus(QString::fromStdString(bandStatus(r.left(), r.top(), r.x() + r.width(), r.y() + r.height())));
  }

  // The fill colour at the coverage the commit will lay on the colour plane.
  static QImage previewOf(const PackedBitmap& mask, const ToolSettings& s) {
    QImage out(mask.width(), mask.height(), QImage::Format_ARGB32);
    const std::uint32_t c = s.settingsBackgroundColor;
    const QRgb rgb = qColourOf(c).rgb() & 0x00FFFFFFu;
    const unsigned opacity = static_cast<unsigned>(std::clamp(s.settingsFillOpacity, 0, 255));
    for (int y = 0; y < mask.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
      const std::uint8_t* m = mask.row(y);
      for (int x = 0; x < mask.width(); ++x) row[x] = rgb | QRgb(m[x] * opacity / 255) << 24;
    }
    return out;
  }

  // The window covers the box (one window pixel wider), cut to the image area; the preview's
  // margin beyond the box shows where it overlaps the window.
  void place() {
    const QRect box = host().windowRectOf(boxRect());
    setGeometry(box.adjusted(0, 0, 1, 0) & host().imageArea());
    update();
  }

  ShapeRenderer& renderer_;
  TextEdit edit_;
  std::optional<TextMetrics> metrics_;
  TextLayout layout_;
  Point box_;  // the box's top-left image pixel
  QImage preview_;
  QRect previewRect_;  // the image pixels the preview covers
  bool started_ = false;
};

}  // namespace

std::unique_ptr<ToolWindow> makeTextTool(ToolHost& host) {
  ShapeRenderer* renderer = host.shapeRenderer();
  if (!renderer) return nullptr;
  return std::make_unique<TextTool>(host, *renderer);
}

}  // namespace tsl
