#pragma once
// The column of thirteen tool buttons at the left of the main window. Choosing a tool here
// keeps the current tool; the tool windows themselves belong to the editor.
#include <array>
#include <functional>

#include <QAbstractButton>
#include <QFrame>

#include "editor/tool_table.h"
#include "platform/messages.h"

namespace tsl {

struct ShellContext;

inline constexpr char kToolboxClassName[] = "VelmaraReziVadiorToolbox";

class ToolButton : public QAbstractButton {
 public:
  ToolButton(const ShellContext& shell, int tool, QWidget* parent);
  int themeState() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  const ShellContext& shell_;
  int tool_;
};

class ToolboxWindow : public QFrame, public MessageReceiver {
 public:
  ToolboxWindow(ShellContext& shell, QObject* mainWindow, QWidget* parent);
  std::intptr_t onMessage(const Message& message) override;

  // Every button is enabled exactly while a document is open.
  void setDocumentOpen(bool open);
  int currentTool() const { return current_; }
  ToolButton* button(int tool) const { return buttons_.at(tool); }
  QObject* mainWindow() const { return main_; }

  // Another tool was chosen: the editor closes and opens the tool windows.
  std::function<void(int from, int to)> toolChanged = [](int, int) {};

 private:
  void chooseTool(int tool);

  ShellContext& shell_;
  QObject* main_;
  std::array<ToolButton*, kToolCount> buttons_{};
  int current_ = -1;
  bool documentOpen_ = false;
};

}  // namespace tsl
