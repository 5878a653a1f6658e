#pragma once
// What the shell's windows share for the life of the process: the preferences, the theme, the
// program's folder, the fonts, and the outside services they call.
#include <functional>

#include <QFont>
#include <QString>

#include "common/manual_launch.h"
#include "common/theme.h"
#include "common/tips.h"
#include "config/preferences.h"

namespace tsl {

struct ShellContext {
  Preferences prefs;
  QString appFolder;  // where the program's own files (the manual) lie, ending in '/'
  Theme theme;
  QFont normalFont, boldFont, smallFont;
  bool launchedWithFile = false;
  BrowserActions browser;
  std::function<void(const Preferences&)> saveSettings = [](const Preferences&) {};
  std::function<void()> playConfirmationSound = [] {};

  TipSettings tipSettings() const {
    return TipSettings{prefs.family.tipWait, prefs.family.tipFontSize, prefs.family.liveButtons};
  }
  QString manualPath() const { return appFolder + QString::fromLatin1(kManualFile); }
};

}  // namespace tsl
