#include "ui/clipboard_transfer.h"

#include <algorithm>

namespace tsl {

bool clipboardDataTooLarge(std::span<const std::uint8_t> head, std::uint64_t announced) {
  return announced > kMaxClipboardPictureBytes || pictureTooLarge(head);
}

std::string choosePictureTarget(const std::vector<std::string>& offered, const std::vector<std::string>& decodable) {
  const auto has = [&offered](const std::string& type) {
    return std::find(offered.begin(), offered.end(), type) != offered.end();
  };
  for (const char* preferred : {"image/png", "image/bmp"})
    if (has(preferred)) return preferred;
  for (const std::string& type : offered)
    if (std::find(decodable.begin(), decodable.end(), type) != decodable.end()) return type;
  return {};
}

}  // namespace tsl
