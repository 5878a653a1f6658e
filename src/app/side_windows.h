#pragma once
// The tool settings panel beside the editor canvas, as the main window lays them out. Its
// controls are filled in by the settings subsystem.
#include <QFrame>

#include "config/tool_settings.h"
#include "editor/editor_window.h"
#include "platform/messages.h"

class QLabel;

namespace tsl {

inline constexpr char kSettingsClassName[] = "VelmaraReziVadiorSettings";

class SettingsWindow : public QFrame, public MessageReceiver {
 public:
  SettingsWindow(ToolSettings& settings, QObject* mainWindow, QWidget* parent);
  std::intptr_t onMessage(const Message& message) override;
  void setStatusText(const QString& text);

 private:
  ToolSettings& settings_;
  QLabel* status_;
};

}  // namespace tsl
