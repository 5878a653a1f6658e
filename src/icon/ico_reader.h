#pragma once
// Reads a Windows icon (or cursor) file entry by entry into IconImage records.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "icon/graphic_error.h"
#include "icon/icon_image.h"

namespace tsl {

// Called with each decoded image; true when it took the image. The reader drops the record
// after the call, so a sink that keeps it may move it out.
using ImageSink = std::function<bool(IconImage&)>;

// What the directory and the image header say about one entry, before it is decoded.
struct IconEntryInfo {
  int index = 0;
  int width = 0, height = 0;
  int declaredBits = 0;  // biBitCount of a bitmap entry; the directory's bit count for PNG
  bool png = false;
  std::uint32_t offset = 0;
  std::uint32_t bytesInResource = 0;
  bool cursor = false;  // of a cursor file: `hotspot` is the directory's
  Hotspot hotspot;
};
using EntryObserver = std::function<void(const IconEntryInfo&)>;

// PNG entries declaring a larger picture can fill no slot and are skipped undecoded.
inline constexpr std::uint32_t kMaxPngEntrySide = 1024;

// `possible` is the directory's count once the header is accepted; `read` the number of
// images the sink took, set only when every entry was processed. Either may be null.
GraphicError readIconFile(const std::filesystem::path& path, const ImageSink& sink,
                          int* possible = nullptr, int* read = nullptr,
                          const EntryObserver& observer = {});
GraphicError readIconBytes(std::span<const std::uint8_t> file, const ImageSink& sink,
                           int* possible = nullptr, int* read = nullptr,
                           const EntryObserver& observer = {});

}  // namespace tsl
