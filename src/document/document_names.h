#pragma once
// The names a document goes by: its file name in the title, the untitled path of a new icon.
#include <string>
#include <string_view>

namespace tsl {

inline constexpr const char* kUntitledName = "untitled.ico";

// Everything after the last '/'.
std::string_view fileNameOf(std::string_view path);

// True when the file name is "untitled.ico" in any letter case: such a document is saved
// through Save as.
bool isUntitled(std::string_view path);

// The folder (OpenPath, or the documents folder when that is empty) with a separator, then
// "untitled.ico".
std::string untitledPath(std::string_view openPath, std::string_view documentsFolder);

// A path as it came from a command line or a message: every double quote removed.
std::string withoutQuotes(std::string_view path);

}  // namespace tsl
