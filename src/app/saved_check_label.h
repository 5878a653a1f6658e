#pragma once
// The last save in the status bar, "Saved NAME (N KB): clean" or "...: 2 warnings", until the
// next change; a click on it opens the check window on the bytes that were saved.
#include <optional>

#include <QLabel>

#include "icon/check_summary.h"

namespace tsl {

struct ShellContext;

class SavedCheckLabel : public QLabel {
 public:
  // While it shows a save it stands in the place of `standsIn` (the tool's status text), which
  // comes back when the save is cleared.
  SavedCheckLabel(const ShellContext& shell, QWidget* standsIn, QWidget* parent);

  void showSaved(const QString& name, const IconCheck& check);
  void clearSaved();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const ShellContext& shell_;
  QWidget* standsIn_;
  QString name_;
  std::optional<IconCheck> check_;
};

}  // namespace tsl
