#pragma once
// The editor canvas as the main window lays it out (its drawing is filled in by the editor
// subsystem), beside the settings window.
#include <QAbstractScrollArea>
#include <QFrame>
#include <QPointer>

#include "editor/settings_window.h"
#include "platform/messages.h"

namespace tsl {

inline constexpr char kEditorClassName[] = "VelmaraReziVadiorEditor";
inline constexpr char kEmptyCanvasText[] = "Open an icon (Ctrl+O) or make a new one (File > New)";

class EditorWindow : public QAbstractScrollArea, public MessageReceiver {
 public:
  explicit EditorWindow(QWidget* parent);
  std::intptr_t onMessage(const Message& message) override;

  // 0..3: 100, 200, 400, 800 percent.
  int zoomIndex() const { return zoomIndex_; }
  void setZoomIndex(int index) { zoomIndex_ = index; }
  // The tool window at work on the canvas, if any; it is forgotten when it goes away.
  QWidget* activeToolWindow() const { return activeTool_; }
  void setActiveToolWindow(QWidget* tool) { activeTool_ = tool; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int zoomIndex_ = 0;
  QPointer<QWidget> activeTool_;
};

}  // namespace tsl
