#pragma once
// A new icon: which resolutions it gets and the colour and alpha its pixels start with.
#include <cstdint>

#include "config/preferences.h"
#include "icon/ico_reader.h"
#include "icon/resolution_table.h"

namespace tsl {

struct NewIconRequest {
  std::uint32_t resolutions = 255;  // bit i = row i of the resolution table
  int alphaLevel = 255;
  std::uint32_t fillColour = 0xA0A0A0;  // 0x00BBGGRR
  DocumentKind kind = DocumentKind::Icon;  // a cursor's images all point from their top left pixel

  bool operator==(const NewIconRequest&) const = default;
};

NewIconRequest newIconRequestFrom(const Preferences& prefs);
void rememberNewIconRequest(const NewIconRequest& request, Preferences& prefs);

// One uniformly filled 32-bit image per requested resolution, largest first, each handed to
// `accept`; answers how many it took. A size that cannot be built is skipped.
int buildNewIconImages(const NewIconRequest& request, const ImageSink& accept);

}  // namespace tsl
