#include "config/startup_preferences.h"

#include "config/family_settings.h"
#include "config/folders.h"
#include "config/settings_file.h"

namespace tsl {

void loadStartupPreferences(Preferences& prefs) {
  loadSettings(prefs);
  loadFamilySettings(prefs);
  fillEmptyFolders(prefs);
}

}  // namespace tsl
