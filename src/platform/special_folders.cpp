/*
 * Finds the user's configuration, pictures and documents folders from environment variables. The
 * variables are read through a caller-supplied lookup function, so tests can supply their own.
 * homeFolder and applicationDataFolder accept only absolute paths. userDir reads user-dirs.dirs in
 * the configuration folder and uses the last matching entry when it names an existing folder.
 * Otherwise it falls back to a standard folder under home, then to home itself.
 */
#include "platform/special_folders.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/small_file.h"

namespace tsl {
namespace {

// Only an absolute $HOME counts. Trailing slashes are stripped but a lone "/" stays, so
// "/home/u//" gives "/home/u".
std::string homeFolder(const EnvironmentLookup& env) {
  auto home = env("HOME");
  if (!home || home->empty() || home->front() != '/') return {};
  while (home->size() > 1 && home->back() == '/') home->pop_back();
  return *home;
}

bool isFolder(const std::string& path) {
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable path from throwing; such a path simply
  // counts as no folder.
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

// One value of user-dirs.dirs: a double-quoted shell word that is "$HOME/..." or absolute.
std::string userDirsValue(std::string_view raw, const std::string& home) {
  // A backslash takes the next character literally, and a value with no closing quote is rejected
  // whole. Example: "\"$HOME/My Pics\"" with home "/home/u" gives "/home/u/My Pics".
  if (raw.size() < 2 || raw.front() != '"') return {};
  std::string value;
  bool closed = false;
  for (std::size_t i = 1; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      value.push_back(raw[++i]);
    } else if (raw[i] == '"') {
      closed = true;
      break;
    } else {
      value.push_back(raw[i]);
    }
  }
  if (!closed) return {};
  constexpr std::string_view kHome = "$HOME";
  if (value.compare(0, kHome.size(), kHome) == 0) {
    const std::string_view rest = std::string_view(value).substr(kHome.size());
    // After "$HOME" must come a slash or nothing, so "$HOMEX/a" is refused rather than read as a
    // sibling of home.
    if (!rest.empty() && rest.front() != '/') return {};
    // "$HOME/" alone is how the file says the folder is switched off.
    if (rest.find_first_not_of('/') == std::string_view::npos || home.empty()) return {};
    return home + std::string(rest);
  }
  // A value not under $HOME must already be absolute.
  return value.front() == '/' ? value : std::string();
}

std::string userDir(const EnvironmentLookup& env, std::string_view variable,
                    const char* fallbackName) {
  const std::string home = homeFolder(env);
  const std::string config = applicationDataFolder(env);
  if (!config.empty()) {
    // If the file cannot be read, the code falls through to the standard folder below.
    if (const auto text = readSmallFile(config + "/user-dirs.dirs", 64 * 1024)) {
      std::string found;
      std::string_view rest = *text;
      while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The '=' check keeps a longer name that shares the prefix, such as XDG_PICTURES_DIRS,
        // from matching.
        if (line.size() > variable.size() && line.substr(0, variable.size()) == variable &&
            line[variable.size()] == '=')
          found = userDirsValue(line.substr(variable.size() + 1), home);  // the last one holds
      }
      while (found.size() > 1 && found.back() == '/') found.pop_back();
      // An entry that names a folder which does not exist is treated as if there were no entry.
      if (isFolder(found)) return found;
    }
  }
  if (home.empty()) return {};
  const std::string standard = home + "/" + fallbackName;
  // Example: home "/home/u" with no Pictures folder in it yields "/home/u" itself.
  return isFolder(standard) ? standard : home;
}

}  // namespace

std::optional<std::string> processEnvironment(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

std::string applicationDataFolder(const EnvironmentLookup& env) {
  // A relative $XDG_CONFIG_HOME is ignored in favour of $HOME/.config.
  if (auto config = env("XDG_CONFIG_HOME"); config && !config->empty() && config->front() == '/') {
    while (config->size() > 1 && config->back() == '/') config->pop_back();
    return *config;
  }
  const std::string home = homeFolder(env);
  return home.empty() ? std::string() : home + "/.config";
}

std::string picturesFolder(const EnvironmentLookup& env) {
  return userDir(env, "XDG_PICTURES_DIR", "Pictures");
}

std::string documentsFolder(const EnvironmentLookup& env) {
  return userDir(env, "XDG_DOCUMENTS_DIR", "Documents");
}

}  // namespace tsl
