#pragma once
// Where the family's resource bundle is looked for. Only where the user or the installation
// put it: a program started from a folder of downloads must not take what lies there.
#include <filesystem>
#include <string_view>
#include <vector>

namespace tsl {

inline constexpr char kFamilyProgram[] = "TESSAL.EXE";

// The folders in the order they are tried: the ApplicationPath of the family file when it is
// absolute, the program's own folder, then the installed data folder (when given). Never the
// current folder; an empty or relative ApplicationPath names no folder.
std::vector<std::filesystem::path> familyBundleFolders(std::string_view applicationPath,
                                                       const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& dataFolder = {});

// The first regular file named TESSAL.EXE in those folders; empty when there is none. A FIFO
// or a folder of that name is passed over.
std::filesystem::path findFamilyBundle(std::string_view applicationPath, const std::filesystem::path& programFolder,
                                       const std::filesystem::path& dataFolder = {});

}  // namespace tsl
