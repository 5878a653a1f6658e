#pragma once
// Writes the images of an icon as one .ico file, in slot order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "icon/graphic_error.h"
#include "icon/icon_image.h"
#include "icon/resolution_table.h"

namespace tsl {

// Where the writer takes its images from; the images stay owned by the source.
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual int slotCount() const = 0;
  virtual int imageCount() const = 0;
  virtual const IconImage* image(int slot) const = 0;  // null for an empty slot
};

class DocumentImageSource final : public ImageSource {
 public:
  explicit DocumentImageSource(const IconDocument& doc) : doc_(doc) {}
  int slotCount() const override { return kSlotCount; }
  int imageCount() const override { return doc_.imageCount(); }
  const IconImage* image(int slot) const override {
    return doc_.occupied(slot) ? &*doc_.slots[slot] : nullptr;
  }

 private:
  const IconDocument& doc_;
};

// The whole file in memory: uncompressed bitmap entries (colour rows, then the AND mask
// with a bit set where alpha is 0) or, with `compress`, PNG entries.
struct EncodedIcon {
  GraphicError error = GraphicError::Ok;
  std::vector<std::uint8_t> bytes;
};
EncodedIcon encodeIconFile(const ImageSource& source, bool compress);

// Encodes, then replaces the file at `path` only once the new one is complete; on failure
// the previous file is untouched.
GraphicError writeIconFile(const std::filesystem::path& path, const ImageSource& source, bool compress);

}  // namespace tsl
