#include "app/picture_file.h"

#include <QImage>
#include <QImageReader>

#include "document/document_load.h"
#include "document/icon_builder.h"
#include "icon/picture_limits.h"
#include "platform/small_file.h"

namespace tsl {

std::optional<PackedBitmap> bitmapOfImage(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  if (argb.isNull()) return std::nullopt;
  auto out = PackedBitmap::create(argb.width(), argb.height(), 32);
  if (!out) return std::nullopt;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* s = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) out->setPixel(x, y, makePixel(qRed(s[x]), qGreen(s[x]), qBlue(s[x]), qAlpha(s[x])));
  }
  return out;
}

bool opensAsIconOrPicture(const std::string& path) {
  if (sniffFileKind(path) != FileKind::Other) return true;
  if (!isRegularFile(path)) return false;
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  return !reader.format().isEmpty();
}

std::optional<PackedBitmap> readPictureFile(const std::string& path, GraphicError& error) {
  if (!isRegularFile(path)) {
    error = GraphicError::ErrorOpeningFile;
    return std::nullopt;
  }
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);  // the bytes decide, not the name
  const QByteArray format = reader.format();
  if (format.isEmpty()) {
    error = GraphicError::UnsupportedFormat;
    return std::nullopt;
  }
  if (format == "png") {
    auto picture = loadPngPicture(path, error);
    if (picture && picture->bitCount() != 32) picture = to32Bits(*picture);
    return picture;
  }
  const QSize size = reader.size();
  if (size.isValid() && pictureTooLarge(static_cast<std::uint64_t>(size.width()), static_cast<std::uint64_t>(size.height()))) {
    error = GraphicError::PictureTooLarge;
    return std::nullopt;
  }
  // Qt's own cap is lower than ours; ours was checked above, from the header.
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  QImage image;
  if (!size.isValid() || !reader.read(&image) || image.isNull() ||
      pictureTooLarge(static_cast<std::uint64_t>(image.width()), static_cast<std::uint64_t>(image.height()))) {
    error = GraphicError::CorruptedFile;
    return std::nullopt;
  }
  auto out = bitmapOfImage(image);
  error = out ? GraphicError::Ok : GraphicError::MemoryError;
  return out;
}

}  // namespace tsl
