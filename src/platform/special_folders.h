#pragma once
// This platform's standard folders: application data, pictures, documents.
#include <functional>
#include <optional>
#include <string>

namespace tsl {

// Reads one environment variable; tests pass their own.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> processEnvironment(const char* name);

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; empty when neither is known.
// No trailing separator.
std::string applicationDataFolder(const EnvironmentLookup& env = processEnvironment);

// The user's pictures and documents folders: the XDG user-dirs entry when it names an existing
// folder, else ~/Pictures or ~/Documents when they exist, else the home folder; empty without a
// home folder. No trailing separator.
std::string picturesFolder(const EnvironmentLookup& env = processEnvironment);
std::string documentsFolder(const EnvironmentLookup& env = processEnvironment);

}  // namespace tsl
