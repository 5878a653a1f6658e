#include "app/side_windows.h"

#include <QScrollBar>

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

}  // namespace tsl
