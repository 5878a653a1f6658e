// Any bytes as the settings file, as the family file and as a sound name: nothing may crash,
// and whatever the settings file yields must survive a save and a reload: numbers unchanged,
// texts kept whole or dropped, never cut, and the file written again the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/config_keys.h"
#include "config/family_settings.h"
#include "config/settings_file.h"
#include "platform/profile_file.h"
#include "platform/sound_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  tsl::Preferences read;
  tsl::applySettingsText(text, read);
  const std::string written = tsl::formatSettingsText(read, 0);
  tsl::Preferences reread;
  tsl::applySettingsText(written, reread);
  for (const tsl::ConfigEntry& e : tsl::configKeyTable()) {
    if (e.kind == tsl::ConfigKind::Text) {
      if (e.text(read).substr(0, e.text(reread).size()) != e.text(reread)) __builtin_trap();
    } else if (e.number(read) != e.number(reread)) {
      __builtin_trap();
    }
  }
  if (tsl::formatSettingsText(reread, 0) != written) __builtin_trap();

  tsl::Preferences family;
  tsl::readFamilySettings(tsl::ProfileFile::parse(text), family);
  if (family.family.undoLevels < tsl::kMinUndoLevels || family.family.undoLevels > tsl::kMaxUndoLevels)
    __builtin_trap();
  if (family.family.changeFolderSound.empty() || family.family.changeFolderSound.size() > tsl::ProfileFile::kMaxValueBytes)
    __builtin_trap();

  // Resolving touches only lookups of files; nothing is played.
  static const tsl::SoundSources sources{"/nonexistent/sounds", {"/nonexistent/share/sounds"}};
  (void)tsl::resolveSoundName(text.substr(0, 512), sources);
  return 0;
}
