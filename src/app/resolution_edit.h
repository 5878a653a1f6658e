#pragma once
// What the resolution list does to the document: editing a row through the working planes,
// storing them back, and deleting, creating and completing resolutions.
#include <optional>

#include "app/shell_document.h"
#include "icon/packed_bitmap.h"
#include "icon/resolution_table.h"

namespace tsl {

// Puts the working planes back into the edited row, when there are both. Leaves the modified
// flag alone: this is the quiet half of switching rows and of saving.
void putWorkingImageBack(ShellDocument& doc);

// Makes row `row` the edited one: the planes are its colour (24 bits) and alpha (8 bits).
// False, with nothing edited, when the row is out of range, empty or cannot be split.
bool editRow(ShellDocument& doc, int row);

// After a tool changed the planes: sets the modified flag and replaces the edited row's image.
// False when there was nothing to store or the image could not be built.
bool storeBack(ShellDocument& doc);

// The first row at or after `from` holding an image, or -1.
int firstImageRow(const IconDocument& icon, int from = 0);

// The enabling rules of the list's context menu. Delete needs an image on the row that is not
// the edited one nor the last.
bool canDeleteResolution(const IconDocument& icon, int contextRow, int editedRow);
// Complete all and Create resolution work from the context row's image: grayed on an empty row.
bool canCompleteResolutions(const IconDocument& icon, int contextRow);
bool canCreateResolution(const IconDocument& icon, int contextRow);

// The three commands of the list's menu set the modified flag when they change a row.
bool deleteResolution(IconDocument& icon, int row);
// Resamples the source row's image to the target row's size, colour weighted by alpha; the
// target keeps what it had when that fails.
bool createResolution(IconDocument& icon, int sourceRow, int targetRow);
// Fills every empty row after the source row (the smaller sizes); answers how many.
int completeResolutions(IconDocument& icon, int sourceRow);

// The row's image as a 32-bit bitmap (straight alpha), whatever depth the record has.
std::optional<PackedBitmap> bitmap32(const IconImage& image);

// The image as it looks over a plain background: 24 bits, the background blended in by
// alpha, or shown where the mask is set for an image without alpha.
std::optional<PackedBitmap> composeOver(const IconImage& image, Rgb background);

}  // namespace tsl
