#include "app/side_windows.h"

#include <QLabel>

namespace tsl {

SettingsWindow::SettingsWindow(ToolSettings& settings, QObject*, QWidget* parent)
    : QFrame(parent), settings_(settings) {
  setObjectName(kSettingsClassName);
  setControlId(this, wid::kSettings);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
  status_ = new QLabel(this);
  setControlId(status_, 25);
  status_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  status_->setGeometry(8, 4, 224, 18);
}

std::intptr_t SettingsWindow::onMessage(const Message& m) {
  if (m.id == msg::kRefreshSettings) update();
  if (m.id == msg::kColourPicked) {
    // Mask bit 8: the alpha level; 0 or bits 1, 2, 4: the paint, fill and paper colours.
    const int mask = static_cast<int>(m.wParam);
    const auto value = static_cast<std::uint32_t>(m.lParam);
    if (mask & 8) settings_.settingsAlphaLevel = static_cast<std::int32_t>(value & 0xFFu);
    if (mask == 0 || mask & 1) settings_.settingsForegroundColor = value & 0x00FFFFFFu;
    if (mask == 0 || mask & 2) settings_.settingsBackgroundColor = value & 0x00FFFFFFu;
    if (mask == 0 || mask & 4) settings_.settingsPaperColor = value & 0x00FFFFFFu;
    update();
  }
  return 0;
}

void SettingsWindow::setStatusText(const QString& text) { status_->setText(text); }

}  // namespace tsl
