#include "app/shell_context.h"

#include "ui/manual_launcher.h"

namespace tsl {

void openManual(QWidget* parent, const ShellContext& shell, const QString& anchor) {
  openDocument(parent, shell.manualPath(), anchor, shell.prefs.family.documentBrowserPath,
               shell.prefs.family.documentBrowserFlags, shell.browser);
}

}  // namespace tsl
