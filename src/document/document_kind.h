#pragma once
// Icon or cursor, as a file's name says and as the user is told when a cursor's hotspots go.
#include <string>
#include <string_view>

#include "icon/resolution_table.h"

namespace tsl {

// Cursor for a name ending in ".cur", icon for ".ico" (in any letter case), else `otherwise`.
DocumentKind kindOfName(std::string_view path, DocumentKind otherwise);

// The suffix a file of this kind takes: ".cur" or ".ico".
const char* kindSuffix(DocumentKind kind);

// "cursor" or "icon", for titles and the status bar.
const char* kindWord(DocumentKind kind);

// Said when a cursor is written as an icon: "NAME is saved as an icon: the cursor's hotspots are dropped."
std::string hotspotsDroppedText(std::string_view name);

}  // namespace tsl
