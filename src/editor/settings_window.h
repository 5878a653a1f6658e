#pragma once
// The settings window (VelmaraReziVadiorSettings, id 502): the panel where every tool setting
// is edited. A fixed common block on top, below it only the controls of the current tool.
// Values are stored the moment they change; the editor and the active tool window hear of the
// changes that alter what they show.
#include <cstdint>
#include <functional>

#include <QFrame>
#include <QTimer>

#include "config/tool_settings.h"
#include "editor/settings_controls.h"
#include "platform/messages.h"
#include "common/colour_button.h"
#include "common/colour_chooser.h"

class QLabel;
class QScrollBar;

namespace tsl {

class OpenDocument;

inline constexpr char kSettingsClassName[] = "VelmaraReziVadiorSettings";
inline constexpr const char* kPenClassName = kTools[tool::kPen].className;
inline constexpr int kBrushTimerId = 11, kGridTimerId = 10;
inline constexpr int kSettingsTimerMs = 250;

class SettingsWindow : public QFrame, public MessageReceiver {
 public:
  // `mainWindow` answers message 1120 with the open document; the editor is the sibling with
  // the editor's id. Both may be missing: then nobody is told anything.
  SettingsWindow(ToolSettings& settings, QObject* mainWindow, QWidget* parent);

  std::intptr_t onMessage(const Message& message) override;
  void setStatusText(const QString& text);

  // The toolbox's current tool, kNoTool before one is chosen.
  std::function<int()> currentTool = [] { return kNoTool; };
  // The editor's active tool window, if any.
  std::function<QWidget*()> activeTool = [] { return nullptr; };
  ColourChooser chooseColour = choosePlainColour;

  QWidget* control(int id) const { return findControl(this, id); }
  QTimer& brushTimer() { return brushTimer_; }
  QTimer& gridTimer() { return gridTimer_; }

  // The document the main window answers with, or none.
  const OpenDocument* document() const;
  // The active tool window, when there is a document and a tool.
  QWidget* activeToolWindow() const;

 private:
  void buildCommonBlock();
  void buildToolBlock();
  QScrollBar* addSlider(const SliderBinding& slider);
  void addList(const ListBinding& list);
  void sliderMoved(const SliderBinding& slider, QScrollBar* bar, int position);
  void colourClicked(int id, std::uint32_t ToolSettings::*field);
  void refresh();
  void syncControls();
  void showToolControls();
  void applyToleranceRule();
  void pickColour(unsigned mask, std::uint32_t value);
  void notifyEditor();
  void notifyTool();
  void brushTimerExpired();

  ToolSettings& settings_;
  QObject* main_;
  QLabel* status_ = nullptr;
  QTimer brushTimer_, gridTimer_;
};

}  // namespace tsl
