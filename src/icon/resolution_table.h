#pragma once
// The eight fixed resolutions of an icon document, largest first, and the open icon.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "icon/icon_image.h"

namespace tsl {

struct ResolutionSlot {
  int width, height, depth;
};

inline constexpr std::array<ResolutionSlot, 8> kResolutionSlots = {{
    {256, 256, 32}, {128, 128, 32}, {96, 96, 32}, {64, 64, 32},
    {48, 48, 32},   {32, 32, 32},   {24, 24, 32}, {16, 16, 32},
}};
inline constexpr int kSlotCount = static_cast<int>(kResolutionSlots.size());

// Index of the slot with exactly this width, height and depth, or -1.
constexpr int slotLookup(int width, int height, int depth) {
  for (int i = 0; i < kSlotCount; ++i) {
    const auto& s = kResolutionSlots[i];
    if (s.width == width && s.height == height && s.depth == depth) return i;
  }
  return -1;
}

// An entry of the file that no row keeps (another size, another depth of a kept size, one that
// does not decode): its directory record and its bytes as the file held them, so that a save can
// write it back unchanged. The bytes are a range of the file's, which all such entries share.
struct ForeignEntry {
  int width = 0, height = 0, bits = 0;
  bool png = false;
  bool unreadable = false;
  std::array<std::uint8_t, 16> directory{};
  std::shared_ptr<const std::vector<std::uint8_t>> file;
  std::size_t offset = 0, size = 0;  // within the file, held to its end
};

// What a file holds: icons (type 1) or cursors (type 2, each entry with its hotspot).
enum class DocumentKind : std::uint8_t { Icon, Cursor };

struct IconDocument {
  std::array<std::optional<IconImage>, 8> slots;
  DocumentKind kind = DocumentKind::Icon;
  std::vector<ForeignEntry> others;  // in file order
  std::string fileName;
  bool modified = false;

  bool occupied(int index) const { return index >= 0 && index < kSlotCount && slots[index].has_value(); }
  int imageCount() const {
    int n = 0;
    for (const auto& s : slots) n += s.has_value();
    return n;
  }
  void clear() {
    slots = {};
    others.clear();
    kind = DocumentKind::Icon;
  }
};

}  // namespace tsl
