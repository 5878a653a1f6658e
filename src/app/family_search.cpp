#include "app/family_search.h"

#include "platform/small_file.h"

namespace tsl {

std::vector<std::filesystem::path> familyBundleFolders(std::string_view applicationPath,
                                                       const std::filesystem::path& programFolder,
                                                       const std::filesystem::path& dataFolder) {
  std::vector<std::filesystem::path> folders;
  const std::filesystem::path configured(applicationPath);
  if (configured.is_absolute()) folders.push_back(configured);
  for (const std::filesystem::path& folder : {programFolder, dataFolder})
    if (folder.is_absolute()) folders.push_back(folder);
  return folders;
}

std::filesystem::path findFamilyBundle(std::string_view applicationPath, const std::filesystem::path& programFolder,
                                       const std::filesystem::path& dataFolder) {
  for (const std::filesystem::path& folder : familyBundleFolders(applicationPath, programFolder, dataFolder)) {
    const std::filesystem::path file = folder / kFamilyProgram;
    if (isRegularFile(file)) return file;
  }
  return {};
}

}  // namespace tsl
