#include "editor/tool_window.h"

#include <QMouseEvent>

#include "common/cursors.h"
#include "document/working_undo.h"
#include "editor/editor_window.h"
#include "editor/tool_table.h"

namespace tsl {

int keyFlagsOf(const QMouseEvent* e) {
  int flags = 0;
  const Qt::MouseButtons b = e->buttons() | e->button();
  if (b & Qt::LeftButton) flags |= keyflag::kLeft;
  if (b & Qt::RightButton) flags |= keyflag::kRight;
  if (b & Qt::MiddleButton) flags |= keyflag::kMiddle;
  if (e->modifiers() & Qt::ShiftModifier) flags |= keyflag::kShift;
  if (e->modifiers() & Qt::ControlModifier) flags |= keyflag::kControl;
  return flags;
}

ToolWindow::ToolWindow(EditorWindow& editor, int type)
    : QWidget(editor.viewport()), editor_(editor), type_(type) {
  if (validTool(type)) {
    setObjectName(QString::fromLatin1(kTools[type].className));
    if (kTools[type].classCursor) setCursor(programCursor(kTools[type].classCursor));
  }
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);  // the canvas shows through
}

ToolWindow::~ToolWindow() = default;

OpenDocument& ToolWindow::document() const { return editor_.document(); }
const ToolSettings& ToolWindow::settings() const { return editor_.settings(); }
CanvasView ToolWindow::view() const { return editor_.view(); }

std::intptr_t ToolWindow::onMessage(const Message& m) {
  if (finished_) return 0;
  switch (m.id) {
    case msg::kToolStart:
      startFlags_ = static_cast<int>(m.wParam);
      fitToImageArea();
      start(startFlags_);
      break;
    case msg::kZoomChanged: zoomChanged(static_cast<int>(m.wParam), static_cast<int>(m.lParam)); break;
    case msg::kRefit: fitToImageArea(); break;
    case msg::kEditorScrolled: scrolled(); break;
    case msg::kToolSettingsChanged: settingsChanged(); break;
    case msg::kColourPicked: colourPicked(static_cast<int>(m.wParam), static_cast<std::uint32_t>(m.lParam)); break;
    case msg::kFloatingReplaced: floatingReplaced(); break;
    case msg::kPutSelectionDown: putSelectionDown(); break;
    case msg::kRebuildBrush: rebuildBrush(); break;
    case msg::kAfterRebuildBrush: brushRebuilt(); break;
    default: break;
  }
  return 0;
}

void ToolWindow::finish() {
  if (finished_) return;
  finished_ = true;
  releaseMouse();
  clipToImage(false);
  commit();
  showStatus(QString());
  sendMessage(editor_.mainWindow(), msg::kUpdateCommands);
  sendMessage(&editor_, msg::kEditorRedraw, 0);
  // Only a tool that changed something writes back: choosing another tool is no edit.
  if (changed_ && editor_.hasImage()) editor_.hooks.storeBack();
}

void ToolWindow::fitToImageArea() {
  if (isContinuous(type_)) setGeometry(editor_.imageArea().isEmpty() ? QRect(0, 0, 1, 1) : editor_.imageArea());
}

void ToolWindow::clipToImage(bool on) {
  clipped_ = on;
  if (on) setMask(QRegion(editor_.imageArea().translated(-pos())));
  else clearMask();
}

void ToolWindow::setBand(const QRect& viewportRect) {
  setGeometry(viewportRect.normalized());
  if (clipped_) clipToImage(true);
}

ToolMouse ToolWindow::mouseAt(QPoint window, Qt::MouseButton button, int keyFlags) const {
  const QPoint inViewport = window + pos();
  ToolMouse m;
  m.window = window;
  m.image = view().imagePoint(inViewport.x(), inViewport.y());
  m.insideImage = editor_.hasImage() && editor_.imageArea().contains(inViewport) &&
                  m.image.x < editor_.document().colourPlane()->width() &&
                  m.image.y < editor_.document().colourPlane()->height();
  m.button = button;
  m.keyFlags = keyFlags;
  return m;
}

QPoint ToolWindow::snapped(QPoint p) const {
  const ToolSettings& s = settings();
  if (!s.settingsGridActive) return p;
  const CanvasView v = view();
  return {snapToGrid(p.x(), v.scrollX, s.settingsGridHorizontal, v.factor),
          snapToGrid(p.y(), v.scrollY, s.settingsGridVertical, v.factor)};
}

void ToolWindow::showStatus(const QString& text) { editor_.showStatus(text); }

void ToolWindow::showCursorPosition(ImagePoint at) {
  showStatus(QString::asprintf(kCursorStatusFormat, at.x, at.y));
}

void ToolWindow::pushUndo() {
  tsl::pushUndo(document());
  changed_ = true;
  sendMessage(editor_.mainWindow(), msg::kUpdateCommands);
}

void ToolWindow::imageChanged(const QRect& imageBox) {
  changed_ = true;
  editor_.imageChanged(imageBox);
}

void ToolWindow::chooseTool(int tool) { sendMessage(editor_.toolbox(), msg::kChooseTool, tool); }

void ToolWindow::mousePressEvent(QMouseEvent* e) {
  if (finished_) return;
  press(mouseAt(e->position().toPoint(), e->button(), keyFlagsOf(e)));
}

void ToolWindow::mouseMoveEvent(QMouseEvent* e) {
  if (finished_) return;
  const ToolMouse m = mouseAt(e->position().toPoint(), Qt::NoButton, keyFlagsOf(e));
  if (isContinuous(type_)) showCursorPosition(m.image);
  if (e->buttons() != Qt::NoButton) drag(m);
}

void ToolWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (finished_) return;
  release(mouseAt(e->position().toPoint(), e->button(), keyFlagsOf(e)));
}

}  // namespace tsl
