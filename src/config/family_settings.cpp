#include "config/family_settings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "config/config_paths.h"

namespace tsl {

void readFamilySettings(const ProfileFile& file, Preferences& prefs) {
  FamilySettings& f = prefs.family;
  const auto number = [&file](const char* key, std::int32_t fallback) {
    return file.readInt(kFamilySection, key, fallback);
  };
  // A text read that yields nothing takes the default, present or not.
  const auto text = [&file](const char* key, std::string_view fallback) {
    std::string value = file.readString(kFamilySection, key, fallback);
    return value.empty() ? std::string(fallback) : value;
  };

  f.showStartupWindow = number("ShowStartupWindow", 1);
  f.softButtons = number("SoftButtons", f.softButtons);
  f.fileWindowX = number("FileWindowX", 0);
  f.fileWindowY = number("FileWindowY", 0);
  f.documentBrowserFlags = number("DocumentBrowserFlags", 127);
  f.documentBrowserPath = text("DocumentBrowserPath", "");
  f.changeFolderSound = text("ChangeFolderSound", kDefaultSoundName);
  f.rememberFileHistoryCount = number("RememberFileHistoryCount", f.rememberFileHistoryCount);
  f.archiveHistoryMax = number("ArchiveHistoryMax", f.archiveHistoryMax);
  f.paintbrushMaximize = number("PaintbrushMaximize", f.paintbrushMaximize);
  f.liveButtons = number("LiveButtons", f.liveButtons);
  f.tipWait = number("TipWait", f.tipWait);
  f.tipFontSize = number("TipFontSize", f.tipFontSize);
  f.antiAliasControlFonts = number("AntiAliasControlFonts", f.antiAliasControlFonts);
  f.fileTipDelay = number("FileTipDelay", 500);
  // The undo table has room for 33 records; any other depth would overrun or disable it.
  f.undoLevels = std::clamp(number("UndoLevels", 10), kMinUndoLevels, kMaxUndoLevels);
  prefs.createBackups = number("CreateBackups", 1);
  f.themeCurrent = text("ThemeCurrent", "");
  f.applicationPath = text("ApplicationPath", "");
}

void loadFamilySettings(Preferences& prefs) {
  readFamilySettings(ProfileFile::load(familySettingsFilePath()), prefs);
}

}  // namespace tsl
