// Any bytes as the settings file, as the family file and as a sound name: nothing may crash,
// and whatever the settings file yields must survive a save and a reload unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/family_settings.h"
#include "config/settings_file.h"
#include "platform/profile_file.h"
#include "platform/sound_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  tsl::Preferences read;
  tsl::applySettingsText(text, read);
  tsl::Preferences reread;
  tsl::applySettingsText(tsl::formatSettingsText(read, 0), reread);
  if (!(reread == read)) __builtin_trap();

  tsl::Preferences family;
  tsl::readFamilySettings(tsl::ProfileFile::parse(text), family, "/current");
  if (family.family.undoLevels < tsl::kMinUndoLevels || family.family.undoLevels > tsl::kMaxUndoLevels)
    __builtin_trap();
  if (family.family.changeFolderSound.empty() || family.family.applicationPath.empty() ||
      family.family.changeFolderSound.size() > 259)
    __builtin_trap();

  // Resolving touches only lookups of files; nothing is played.
  static const tsl::SoundSources sources{"/nonexistent/sounds", {"/nonexistent/share/sounds"}};
  (void)tsl::resolveSoundName(text.substr(0, 512), sources);
  return 0;
}
