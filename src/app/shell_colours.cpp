#include "app/shell_colours.h"

#include <QFile>

#include "app/shell_context.h"

namespace tsl {

ColourChooserServices shellColourServices(ShellContext& shell, QWidget* owner) {
  ColourChooserServices services;
  services.prefs = &shell.prefs;
  services.shippedTable =
      QFile::encodeName(shell.appFolder + QLatin1String(kDefaultColourTableFile)).toStdString();
  services.openHelp = [&shell, owner] { openManual(owner, shell, QStringLiteral("#COLORS")); };
  // The folder-change sound is this platform's navigation sound.
  services.playNavigationSound = [&shell] { shell.playConfirmationSound(); };
  return services;
}

ColourChooser shellColourChooser(ShellContext& shell, QWidget* owner) {
  return colourChooser(shellColourServices(shell, owner));
}

}  // namespace tsl
