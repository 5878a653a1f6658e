#pragma once
// Where the settings file, the family's preference file and the colour tables live.
#include <filesystem>

#include "platform/special_folders.h"

namespace tsl {

// The application data folder + "/Velmara/"; empty when this platform gives no such folder,
// and then every open of the files fails.
std::filesystem::path dataFolder(const EnvironmentLookup& env = processEnvironment);

// The product's own folder inside it, dataFolder() + "Tessaline 11/"; empty like dataFolder().
std::filesystem::path productFolder(const EnvironmentLookup& env = processEnvironment);

std::filesystem::path settingsFilePath(const EnvironmentLookup& env = processEnvironment);
std::filesystem::path familySettingsFilePath(const EnvironmentLookup& env = processEnvironment);
// The lock two editors take turns on while writing the settings and the recent-file list.
std::filesystem::path settingsLockPath(const EnvironmentLookup& env = processEnvironment);

}  // namespace tsl
