#pragma once
// Writes the images of an icon as one .ico file, in slot order.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "icon/graphic_error.h"
#include "icon/icon_image.h"
#include "icon/resolution_table.h"
#include "platform/atomic_file.h"

namespace tsl {

// Where the writer takes its images from; the images stay owned by the source.
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  virtual int slotCount() const = 0;
  virtual int imageCount() const = 0;
  virtual const IconImage* image(int slot) const = 0;  // null for an empty slot
  // Entries written back unchanged after the images.
  virtual std::span<const ForeignEntry> others() const { return {}; }
  // A cursor file carries each image's hotspot in its directory; an icon file drops them.
  virtual DocumentKind kind() const { return DocumentKind::Icon; }
};

class DocumentImageSource final : public ImageSource {
 public:
  explicit DocumentImageSource(const IconDocument& doc) : doc_(doc), kind_(doc.kind) {}
  // The document written as the other kind (Save as a cursor, convert to an icon).
  DocumentImageSource(const IconDocument& doc, DocumentKind kind) : doc_(doc), kind_(kind) {}
  int slotCount() const override { return kSlotCount; }
  int imageCount() const override { return doc_.imageCount(); }
  const IconImage* image(int slot) const override {
    return doc_.occupied(slot) ? &*doc_.slots[slot] : nullptr;
  }
  std::span<const ForeignEntry> others() const override { return doc_.others; }
  DocumentKind kind() const override { return kind_; }

 private:
  const IconDocument& doc_;
  DocumentKind kind_;
};

// Which entries are stored as PNG: none, all, those of 256 x 256 and larger (where PNG saves
// most and every reader that shows such sizes reads it; bitmaps below), or each as it is kept.
enum class PngEntries { None, All, Large, AsStored };
constexpr PngEntries pngEntries(bool compress) { return compress ? PngEntries::All : PngEntries::None; }
// The storage a policy gives an entry of this size; AsStored keeps `kept`.
EntryStorage storageFor(PngEntries png, int width, int height, EntryStorage kept = EntryStorage::Bitmap);

// The whole file in memory: uncompressed bitmap entries (colour rows, then the AND mask
// with a bit set where alpha is 0) or PNG entries as `png` asks, then the source's other
// entries as they were (entries that shared their bytes share them again).
struct EncodedIcon {
  GraphicError error = GraphicError::Ok;
  std::vector<std::uint8_t> bytes;
};
EncodedIcon encodeIconFile(const ImageSource& source, PngEntries png);
inline EncodedIcon encodeIconFile(const ImageSource& source, bool compress) {
  return encodeIconFile(source, pngEntries(compress));
}

// Replaces the file at `path` with encoded bytes only once the new one is complete; on failure
// the previous file is untouched.
GraphicError writeEncodedIcon(const std::filesystem::path& path, const EncodedIcon& icon,
                              Flush flush = Flush::Always);

// Encodes, then writes as writeEncodedIcon does.
GraphicError writeIconFile(const std::filesystem::path& path, const ImageSource& source, PngEntries png,
                           Flush flush = Flush::Always);
inline GraphicError writeIconFile(const std::filesystem::path& path, const ImageSource& source, bool compress) {
  return writeIconFile(path, source, pngEntries(compress));
}

}  // namespace tsl
