#pragma once
// Pictures from files for the editor: a PNG through the project's checked reader, every other
// format Qt reads (BMP, JPEG, GIF, WebP where its plug-in is installed) through Qt, its size
// held to the picture cap from its header before anything is decoded.
#include <optional>
#include <string>

#include "icon/graphic_error.h"
#include "icon/packed_bitmap.h"

class QImage;

namespace tsl {

// A 32-bit picture with straight alpha, or none and `error`: UnsupportedFormat when neither
// the PNG reader nor Qt knows the bytes, PictureTooLarge past the cap, CorruptedFile when
// the decoding fails, ErrorOpeningFile when the file cannot be read.
std::optional<PackedBitmap> readPictureFile(const std::string& path, GraphicError& error);

// Whether the file is an icon, a cursor or a picture the editor opens (by its bytes).
bool opensAsIconOrPicture(const std::string& path);

// A Qt image as a 32-bit packed bitmap with straight alpha; none when memory runs out.
std::optional<PackedBitmap> bitmapOfImage(const QImage& image);

}  // namespace tsl
