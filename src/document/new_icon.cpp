#include "document/new_icon.h"

#include <algorithm>

#include "icon/resolution_table.h"

namespace tsl {

NewIconRequest newIconRequestFrom(const Preferences& prefs) {
  return NewIconRequest{static_cast<std::uint32_t>(prefs.newObjectResolutions) & 0xFFu,
                        std::clamp(prefs.newObjectAlphaLevel, 0, 255),
                        prefs.newObjectFillColor & 0xFFFFFFu};
}

void rememberNewIconRequest(const NewIconRequest& request, Preferences& prefs) {
  prefs.newObjectResolutions = static_cast<std::int32_t>(request.resolutions & 0xFFu);
  prefs.newObjectAlphaLevel = std::clamp(request.alphaLevel, 0, 255);
  prefs.newObjectFillColor = request.fillColour & 0xFFFFFFu;
}

int buildNewIconImages(const NewIconRequest& request, const ImageSink& accept) {
  // A colour word with a top byte set would otherwise spill into the alpha.
  const PixelValue fill = makePixel(request.fillColour & 0xFF, request.fillColour >> 8 & 0xFF,
                                    request.fillColour >> 16 & 0xFF,
                                    static_cast<unsigned>(std::clamp(request.alphaLevel, 0, 255)));
  int accepted = 0;
  for (int row = 0; row < kSlotCount; ++row) {
    if (!(request.resolutions >> row & 1u)) continue;
    const ResolutionSlot& slot = kResolutionSlots[row];
    auto bitmap = PackedBitmap::create(slot.width, slot.height, 32);
    if (!bitmap) continue;
    for (int y = 0; y < slot.height; ++y)
      for (int x = 0; x < slot.width; ++x) bitmap->setPixel(x, y, fill);
    auto image = IconImage::fromBitmap32(*bitmap);
    if (image && accept && accept(*image)) ++accepted;
  }
  return accepted;
}

}  // namespace tsl
