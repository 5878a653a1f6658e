#pragma once
// Playing a configured sound: asynchronous, never blocking or failing the caller, silent when
// the sound or a player program is missing.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/special_folders.h"

namespace tsl {

struct SoundSources {
  std::filesystem::path resourceFolder;  // the program's own wave resources, "<number>.wav"
  std::vector<std::filesystem::path> themeRoots;  // folders holding sound themes
};

// The program's "sounds" folder beside its executable, and the XDG data folders' "sounds".
SoundSources systemSoundSources(const EnvironmentLookup& env = processEnvironment);

// The file a sound name plays, when it exists:
// - "~~~DEFAULT~~~": the desktop sound theme's information sound;
// - "::RSRC::<number>[,<module>]": the program's own resource of that number; the module part
//   is ignored, as a handle read from a file means nothing to this process;
// - anything else: a sound file, relative names against the current folder.
std::optional<std::filesystem::path> resolveSoundName(std::string_view name,
                                                      const SoundSources& sources);

// The argument vector that plays `file` with the first suitable player found in `searchPath`.
std::optional<std::vector<std::string>> playerCommand(
    const std::filesystem::path& file, const std::vector<std::filesystem::path>& searchPath);

// Starts argv[0] (an absolute path) with the argument vector as given, no shell, and returns at
// once; the child is reaped in the background. False when it could not be started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;
bool launchDetached(const std::vector<std::string>& argv);

class SoundPlayer {
 public:
  // This system's sounds, players on $PATH, real processes.
  SoundPlayer();
  SoundPlayer(SoundSources sources, std::vector<std::filesystem::path> searchPath,
              ProcessLauncher launch);

  // Returns at once whatever happens.
  void play(std::string_view name) const noexcept;

 private:
  SoundSources sources_;
  std::vector<std::filesystem::path> searchPath_;
  ProcessLauncher launch_;
};

}  // namespace tsl
