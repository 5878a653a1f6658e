#include "config/config_paths.h"

#include "config/preferences.h"

namespace tsl {

std::filesystem::path dataFolder(const EnvironmentLookup& env) {
  const std::string base = applicationDataFolder(env);
  if (base.empty()) return {};
  return std::filesystem::path(base) / "Velmara" / "";
}

std::filesystem::path productFolder(const EnvironmentLookup& env) {
  const auto folder = dataFolder(env);
  return folder.empty() ? folder : folder / kProductFolderName / "";
}

std::filesystem::path settingsFilePath(const EnvironmentLookup& env) {
  const auto folder = dataFolder(env);
  return folder.empty() ? folder : folder / kSettingsFileName;
}

std::filesystem::path familySettingsFilePath(const EnvironmentLookup& env) {
  const auto folder = dataFolder(env);
  return folder.empty() ? folder : folder / kFamilySettingsFileName;
}

std::filesystem::path settingsLockPath(const EnvironmentLookup& env) {
  const auto folder = dataFolder(env);
  return folder.empty() ? folder : folder / kSettingsLockFileName;
}

}  // namespace tsl
