// Any bytes as the recent-file list: nothing may crash, the list stays within its bounds, and
// what it writes reads back as the same list.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/recent_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto anyFile = [](const std::string&) { return true; };
  tsl::RecentFileList list(tsl::kMaxRecentFiles, anyFile);
  list.parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (list.entries().size() > static_cast<std::size_t>(tsl::kMaxRecentFiles)) __builtin_trap();
  for (const auto& e : list.entries())
    if (e.path.size() < 4 || e.path.size() > tsl::kMaxRecentPath) __builtin_trap();

  tsl::RecentFileList back(tsl::kMaxRecentFiles, anyFile);
  back.parse(list.format());
  if (back.format() != list.format()) __builtin_trap();
  return 0;
}
