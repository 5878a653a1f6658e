#include "icon/graphic_error.h"

#include <array>

#include "icon/picture_limits.h"

namespace tsl {

const char* graphicErrorText(GraphicError code) {
  static constexpr std::array<const char*, 17> kTexts = {
      "Ok",
      "Error opening file",
      "Corrupted file",
      "Error reading file",
      "Function cancelled",
      "Unsupported function",
      "Memory error",
      "Information error",
      "Unsupported format",
      "Error renaming file",
      "Error creating file",
      "Error writing file",
      "Too many colors",
      "Unsuitable image",
      "Resource error",
      "Library error",
      kPictureTooLargeText,
  };
  const auto i = static_cast<unsigned>(code);
  return i < kTexts.size() ? kTexts[i] : "";
}

}  // namespace tsl
