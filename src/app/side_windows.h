#pragma once
// The tool settings panel and the editor canvas, as the main window lays them out. Their
// controls and drawing are filled in by the settings and editor subsystems.
#include <QAbstractScrollArea>
#include <QFrame>
#include <QPointer>

#include "platform/messages.h"

class QLabel;

namespace tsl {

inline constexpr char kSettingsClassName[] = "VelmaraReziVadiorSettings";
inline constexpr char kEditorClassName[] = "VelmaraReziVadiorEditor";
inline constexpr char kEmptyCanvasText[] = "Open an icon (Ctrl+O) or make a new one (File > New)";

class SettingsWindow : public QFrame, public MessageReceiver {
 public:
  explicit SettingsWindow(QWidget* parent);
  std::intptr_t onMessage(const Message& message) override;
  void setStatusText(const QString& text);

 private:
  QLabel* status_;
};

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
