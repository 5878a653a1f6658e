#pragma once
// The program's own settings file: read once at start-up, written once at close. Two editors
// may run at once, so the close writes only what its own run changed over the file as it is
// then.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/config_keys.h"
#include "config/preferences.h"

namespace tsl {

// Reading stops here; a genuine file is a few kilobytes.
inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

// Applies every recognised line of a settings file's text to `prefs`; anything else is
// ignored, so any bytes at all leave a usable record. Values outside what their controls offer
// are then held to their ranges (holdToRanges).
void applySettingsText(std::string_view text, Preferences& prefs);

// The whole file as it is written, stamped with `now` in local time. A text value that cannot
// be written whole (too long, or holding a line break) has no line.
std::string formatSettingsText(const Preferences& prefs, std::time_t now);

// The value as its line holds it; none for a text that cannot be written whole.
std::optional<std::string> valueText(const ConfigEntry& entry, const Preferences& prefs);

// The file `onDisk` with this run's changes over it: the keys whose values differ between
// `atStart` (as start-up left them, filled and clamped) and `now` get their lines, every other
// line stays as the file has it. Without a file, the whole file.
std::string mergeSettingsText(std::string_view onDisk, const Preferences& atStart, const Preferences& now,
                              std::time_t when);

// A missing or unreadable file leaves `prefs` as it is.
void loadSettings(Preferences& prefs, const std::filesystem::path& file);

// Creates the folder when missing, then, holding `lockFile`, merges this run's changes into
// the file as it is now and replaces it only once the new one is complete. False when nothing
// could be written; callers carry on silently either way.
bool saveSettings(const Preferences& atStart, const Preferences& now, const std::filesystem::path& file,
                  const std::filesystem::path& lockFile);

// The same on the settings file in the data folder.
void loadSettings(Preferences& prefs);
bool saveSettings(const Preferences& atStart, const Preferences& now);

}  // namespace tsl
