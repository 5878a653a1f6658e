// Any bytes as an icon file: the strict checker, both passes of opening, then writing the
// result back.
#include <cstddef>
#include <cstdint>
#include <span>

#include "icon/ico_checker.h"
#include "icon/ico_reader.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  tsl::checkIconBytes(file);
  tsl::IconDocument doc;
  int possible = 0, read = 0;
  if (tsl::readIconBytes(file, [&](const tsl::IconImage& r) { return tsl::storeImage(doc, r); }, &possible,
                         &read) != tsl::GraphicError::Ok)
    return 0;
  tsl::readIconBytes(file, [&](const tsl::IconImage& r) { return tsl::promoteImage(doc, r); });
  tsl::encodeIconFile(tsl::DocumentImageSource(doc), false);
  return 0;
}
