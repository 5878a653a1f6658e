#pragma once
// What the shell's windows share for the life of the process: the preferences, the theme, the
// program's folder, the fonts, and the outside services they call.
#include <functional>

#include <QFont>
#include <QString>

class QWidget;

#include "app/family_bundle.h"
#include "ui/manual_launch.h"
#include "theme/theme.h"
#include "theme/tips.h"
#include "config/preferences.h"
#include "ui/shape_mask_renderer.h"

namespace tsl {

struct ShellContext {
  Preferences prefs;
  QString appFolder;  // where the program's own files (the manual) lie, ending in '/'
  QString themeFolder;  // where the theme libraries lie (theme/ inside it), ending in '/'
  Theme theme;
  QFont normalFont, boldFont, smallFont;
  bool launchedWithFile = false;
  BrowserActions browser;
  // The preferences as start-up left them (read, filled in, clamped): what differs from them at
  // close is what this run changed, and only that is written over the file.
  Preferences prefsAtStart;
  std::function<void(const Preferences& atStart, const Preferences& now)> saveSettings =
      [](const Preferences&, const Preferences&) {};
  std::function<void()> playConfirmationSound = [] {};
  // A sound by its name or file, as the folder sound is played (Setup's Test button).
  std::function<void(const std::string& sound)> playSound = [](const std::string&) {};
  // Started first and shut down last by the shell; the shape and text tools draw through it.
  PainterShapeRenderer shapeRenderer;
  FamilyBundle family;  // the About box's and the start-up notice's texts and pictures

  TipSettings tipSettings() const {
    return TipSettings{prefs.family.tipWait, prefs.family.tipFontSize, prefs.family.liveButtons};
  }
  QString manualPath() const { return appFolder + QString::fromLatin1(kManualFile); }
};

// The manual at `anchor` ("#NEW"), in the browser the settings choose.
void openManual(QWidget* parent, const ShellContext& shell, const QString& anchor);

}  // namespace tsl
