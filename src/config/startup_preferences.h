#pragma once
// Everything start-up reads before any window exists, in its order.
#include "config/preferences.h"

namespace tsl {

// The settings file, then the family file, then the empty folder values filled in.
void loadStartupPreferences(Preferences& prefs);

}  // namespace tsl
