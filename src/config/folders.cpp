#include "config/folders.h"

#include "platform/special_folders.h"

namespace tsl {
namespace {

std::string withSeparator(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  return out;
}

}  // namespace

void fillEmptyFolders(Preferences& prefs, std::string_view pictures, std::string_view documents) {
  if (prefs.savePath.empty()) prefs.savePath = withSeparator(pictures);
  if (prefs.openPath.empty()) prefs.openPath = withSeparator(pictures);
  if (prefs.openImportPath.empty()) prefs.openImportPath = withSeparator(documents);
}

void fillEmptyFolders(Preferences& prefs) {
  fillEmptyFolders(prefs, picturesFolder(), documentsFolder());
}

std::string openFolder(const Preferences& prefs) { return withSeparator(prefs.openPath); }

void setOpenFolderFromFile(Preferences& prefs, std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  prefs.openPath = slash == std::string_view::npos ? std::string()
                                                   : std::string(fileName.substr(0, slash + 1));
}

}  // namespace tsl
