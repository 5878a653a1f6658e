#pragma once
// One-line tips that appear after the pointer rests on a button, and hover feedback that lets
// a button draw itself lit while the pointer is over it.
#include <QString>

class QWidget;

namespace tsl {

inline constexpr char kTipClassName[] = "VelmaraReziVadiorTip";

struct TipSettings {
  int tipWait = 250;    // milliseconds; 0 turns tips off
  int tipFontSize = 8;  // points
  int liveButtons = 1;  // 0 turns hover feedback off
};

// Gives `control` a tip owned by `owner`. Nothing when tips are off or the text is empty.
void attachTip(QWidget* owner, QWidget* control, const QString& text, const TipSettings& settings);
// Removes every tip window of `owner`.
void destroyTips(QWidget* owner);

// Lets `control` know when the pointer is over it; it repaints on entering and leaving.
void attachHover(QWidget* control, const TipSettings& settings);
bool isHot(const QWidget* control);

}  // namespace tsl
