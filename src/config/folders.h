#pragma once
// The folder preferences: filling the empty ones at start-up, and the open folder accessors.
#include <string>
#include <string_view>

#include "config/preferences.h"

namespace tsl {

// Empty SavePath and OpenPath become the pictures folder, an empty OpenImportPath the documents
// folder, each with a trailing separator. An empty folder argument leaves its values empty.
void fillEmptyFolders(Preferences& prefs, std::string_view pictures, std::string_view documents);

// The same with this platform's folders.
void fillEmptyFolders(Preferences& prefs);

// The folder Open and Save as start in: OpenPath with a trailing separator, or empty.
std::string openFolder(const Preferences& prefs);

// Remembers the folder of `fileName` (everything up to its last separator) as OpenPath; a bare
// name leaves OpenPath empty.
void setOpenFolderFromFile(Preferences& prefs, std::string_view fileName);

}  // namespace tsl
