#pragma once
// The bar across the top: the zoom drop-down and five buttons drawn by the theme.
#include <array>

#include <QAbstractButton>
#include <QWidget>

#include "editor/canvas_mapping.h"
#include "ui/messages.h"

class QComboBox;

namespace tsl {

struct ShellContext;

// An owner-drawn button: the theme draws its face and picture in the button's state.
class ThemeButton : public QAbstractButton {
 public:
  ThemeButton(const ShellContext& shell, int picture, QWidget* parent);
  int picture() const { return picture_; }
  int themeState() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const ShellContext& shell_;
  int picture_;
};

inline constexpr char kToolbarClassName[] = "VelmaraReziVadiorBar";

class ToolbarWindow : public QWidget {
 public:
  // Clicks and drop-down choices are posted to `commandTarget` as commands.
  ToolbarWindow(ShellContext& shell, QObject* commandTarget, QWidget* parent);

  QComboBox* zoomBox() const { return zoom_; }
  ThemeButton* button(int command) const;  // nullptr for a command without a button

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ShellContext& shell_;
  QComboBox* zoom_;
  std::array<ThemeButton*, 5> buttons_{};
};

}  // namespace tsl
