#pragma once
// The column of thirteen tool buttons at the left of the main window. Choosing a tool here
// keeps the current tool; the tool windows themselves belong to the editor.
#include <array>

#include <QAbstractButton>
#include <QFrame>

#include "platform/messages.h"

namespace tsl {

struct ShellContext;

inline constexpr char kToolboxClassName[] = "VelmaraReziVadiorToolbox";
inline constexpr int kToolCount = 13;

struct ToolInfo {
  const char* name;  // string 3900 + index
  int picture;
  int editorCursor;  // 0 for none
};
inline constexpr std::array<ToolInfo, kToolCount> kTools = {{
    {"Rectangle selector", 0, 6008},
    {"Irregular selector", 1, 6022},
    {"Eraser", 4, 0},
    {"Eyedropper", 5, 0},
    {"Zoom", 6, 0},
    {"Pen", 7, 0},
    {"Soft brush", 8, 0},
    {"Line", 11, 6013},
    {"Rectangle", 12, 6012},
    {"Ellipse", 13, 6011},
    {"Polygon", 14, 0},
    {"Flood fill", 15, 0},
    {"Text", 16, 6010},
}};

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

 private:
  void chooseTool(int tool);

  ShellContext& shell_;
  QObject* main_;
  std::array<ToolButton*, kToolCount> buttons_{};
  int current_ = -1;
  bool documentOpen_ = false;
};

}  // namespace tsl
