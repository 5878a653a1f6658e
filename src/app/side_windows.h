#pragma once
// The editor canvas as the main window lays it out (its drawing is filled in by the editor
// subsystem), beside the settings window.
#include <QAbstractScrollArea>
#include <QFrame>

#include "editor/settings_window.h"
#include "platform/messages.h"

namespace tsl {

inline constexpr char kEditorClassName[] = "VelmaraReziVadiorEditor";

class EditorWindow : public QAbstractScrollArea, public MessageReceiver {
 public:
  explicit EditorWindow(QWidget* parent);
  std::intptr_t onMessage(const Message& message) override;
};

}  // namespace tsl
