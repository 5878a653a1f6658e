#pragma once
// One icon image as one self-contained record: six 32-bit header words (width, height,
// depth, reserved, colour size, mask size), the colour bitmap, then an optional 1-bit mask.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "icon/packed_bitmap.h"

namespace tsl {

// How an entry is kept in the file: a bitmap (header, colour rows, mask) or a PNG stream.
enum class EntryStorage : std::uint8_t { Bitmap, Png };

// The pixel a cursor points with, from the image's top left corner.
struct Hotspot {
  std::uint16_t x = 0, y = 0;
  friend bool operator==(const Hotspot&, const Hotspot&) = default;
};

class IconImage {
 public:
  static constexpr std::size_t kHeaderSize = 24;

  // With an alpha bitmap the colour is merged with it into 32 bits; otherwise it is copied.
  static std::optional<IconImage> build(const PackedBitmap& colour, const PackedBitmap* alpha,
                                        const PackedBitmap* mask, int width, int height, int depth,
                                        std::uint32_t reserved = 0);
  // A 32-bit record of a 32-bit bitmap: the document's form.
  static std::optional<IconImage> fromBitmap32(const PackedBitmap& colour32);
  // Copies a record block; none when its sizes do not hold well-formed bitmaps.
  static std::optional<IconImage> fromBytes(std::span<const std::uint8_t> bytes);

  int width() const { return word(0); }
  int height() const { return word(1); }
  int depth() const { return word(2); }
  std::uint32_t reserved() const { return static_cast<std::uint32_t>(word(3)); }
  int colourSize() const { return word(4); }
  int maskSize() const { return word(5); }

  std::span<const std::uint8_t> bytes() const { return block_; }
  std::span<const std::uint8_t> colourBytes() const {
    return {block_.data() + kHeaderSize, static_cast<std::size_t>(colourSize())};
  }
  std::span<const std::uint8_t> maskBytes() const {
    return {block_.data() + kHeaderSize + colourSize(), static_cast<std::size_t>(maskSize())};
  }

  // The colour and mask bitmaps lifted out as bitmaps of their own.
  PackedBitmap colourBitmap() const;
  std::optional<PackedBitmap> maskBitmap() const;

  // How the entry was read, or is to be written; not part of the record's bytes. A record
  // made afresh is a bitmap until told otherwise.
  EntryStorage storage() const { return storage_; }
  void setStorage(EntryStorage storage) { storage_ = storage; }
  // A cursor's hotspot for this image (an icon's entries keep (0, 0)); not part of the bytes.
  Hotspot hotspot() const { return hotspot_; }
  void setHotspot(Hotspot h) { hotspot_ = h; }
  // What a record keeps beside its bytes, taken from another made of the same pixels.
  void keepTraitsOf(const IconImage& other) {
    storage_ = other.storage_;
    hotspot_ = other.hotspot_;
  }

  friend bool operator==(const IconImage& a, const IconImage& b) {
    return a.block_ == b.block_ && a.storage_ == b.storage_ && a.hotspot_ == b.hotspot_;
  }

 private:
  IconImage() = default;
  int word(int i) const;
  std::vector<std::uint8_t> block_;
  EntryStorage storage_ = EntryStorage::Bitmap;
  Hotspot hotspot_;
};

}  // namespace tsl
