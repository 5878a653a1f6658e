#pragma once
// The two passes that fill an icon document's slots from a file.
#include <filesystem>
#include <functional>
#include <vector>

#include "icon/graphic_error.h"
#include "icon/icon_image.h"
#include "icon/resolution_table.h"

namespace tsl {

// First pass: keeps 32-bit images of a slot size; a later one of the same size wins.
bool storeImage(IconDocument& doc, const IconImage& record);
bool storeImage(IconDocument& doc, IconImage&& record);
// Second pass: turns a lower-depth image into 32 bits with alpha from its mask, for a slot
// still empty.
bool promoteImage(IconDocument& doc, const IconImage& record);
// The promoted form of a record: colour at 24 bits (1 bit as black and white) merged with
// alpha 255 where the mask is clear and 0 where it is set.
std::optional<IconImage> promotedRecord(const IconImage& record);

struct LoadOutcome {
  GraphicError error = GraphicError::Ok;
  int possible = 0;
  int read = 0;
  bool asked = false;  // the promotion question was put
};

// Asked with (read, possible) when a lower-depth image could fill a slot the first pass left
// empty; true runs the promote pass.
using PromoteQuestion = std::function<bool(int read, int possible)>;

// Clears the document, runs the store pass and, when the question says yes, the promote pass;
// every entry of the file that fills no slot goes to the document's others.
LoadOutcome loadIconDocument(const std::filesystem::path& path, IconDocument& doc,
                             const PromoteQuestion& askPromote);

}  // namespace tsl
