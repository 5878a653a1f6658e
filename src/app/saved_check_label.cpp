#include "app/saved_check_label.h"

#include <QMouseEvent>

#include "app/check_window.h"

namespace tsl {

SavedCheckLabel::SavedCheckLabel(const ShellContext& shell, QWidget* standsIn, QWidget* parent)
    : QLabel(parent), shell_(shell), standsIn_(standsIn) {
  setObjectName(QStringLiteral("savedCheck"));
  setMinimumHeight(fontMetrics().height());  // the status bar keeps its height when the text comes
  setToolTip(QStringLiteral("Click to see what other programs will make of the saved file"));
  setCursor(Qt::PointingHandCursor);
  hide();
}

void SavedCheckLabel::showSaved(const QString& name, const IconCheck& check) {
  name_ = name;
  check_ = check;
  setText(QStringLiteral("Saved %1 (%2 KB): %3")
              .arg(name)
              .arg(kilobytesOf(check.fileBytes))
              .arg(QString::fromStdString(checkVerdict(check.report))));
  if (standsIn_) standsIn_->hide();
  show();
}

void SavedCheckLabel::clearSaved() {
  check_.reset();
  clear();
  hide();
  if (standsIn_) standsIn_->show();
}

void SavedCheckLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && check_ && rect().contains(event->position().toPoint()))
    showCheckWindow(this, shell_, *check_, QStringLiteral("%1 as saved").arg(name_));
  QLabel::mouseReleaseEvent(event);
}

}  // namespace tsl
