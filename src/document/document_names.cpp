#include "document/document_names.h"

#include <algorithm>

namespace tsl {

std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool isUntitled(std::string_view path) {
  const std::string_view name = fileNameOf(path);
  const std::string_view untitled = kUntitledName;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  return name.size() == untitled.size() &&
         std::equal(name.begin(), name.end(), untitled.begin(),
                    [&](char a, char b) { return lower(a) == b; });
}

std::string untitledPath(std::string_view openPath, std::string_view documentsFolder) {
  std::string out(openPath.empty() ? documentsFolder : openPath);
  if (!out.empty() && out.back() != '/') out.push_back('/');
  return out + kUntitledName;
}

std::string withoutQuotes(std::string_view path) {
  std::string out(path);
  out.erase(std::remove(out.begin(), out.end(), '"'), out.end());
  return out;
}

}  // namespace tsl
