#pragma once
// X cursor files, the form Linux desktops load cursors from (libXcursor): a header, a table of
// contents and one image chunk per size, each with its nominal size, hotspot and pixels as
// premultiplied ARGB words.
#include <cstdint>
#include <vector>

#include "icon/resolution_table.h"

namespace tsl {

// Every image of the document, largest first, with its hotspot (an icon's are (0, 0)); empty
// when it holds none or memory runs out.
std::vector<std::uint8_t> encodeXcursor(const IconDocument& doc);

}  // namespace tsl
