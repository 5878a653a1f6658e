#include "app/side_windows.h"

#include <QPainter>
#include <QScrollBar>

#include "document/open_document.h"

namespace tsl {

EditorWindow::EditorWindow(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(kEditorClassName);
  setControlId(this, wid::kEditor);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
  viewport()->setBackgroundRole(QPalette::Mid);
  viewport()->setAutoFillBackground(true);
}

std::intptr_t EditorWindow::onMessage(const Message& m) {
  if (m.id == msg::kEditorRedraw || m.id == msg::kEditorNewImage) viewport()->update();
  return 0;
}

// With no document the canvas says how to get one.
void EditorWindow::paintEvent(QPaintEvent*) {
  const auto* doc = reinterpret_cast<const OpenDocument*>(sendMessage(window(), msg::kGetDocument, 0));
  if (doc && doc->isOpen()) return;
  QPainter p(viewport());
  p.setPen(viewport()->palette().color(QPalette::WindowText));
  p.drawText(viewport()->rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
             QLatin1String(kEmptyCanvasText));
}

}  // namespace tsl
