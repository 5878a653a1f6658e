#include "ui/clipboard.h"

#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "icon/picture_limits.h"
#include "icon/clipboard_bitmap.h"
#include "icon/png_codec.h"

namespace tsl {

namespace {

std::span<const std::uint8_t> bytesOf(const QByteArray& a) {
  return {reinterpret_cast<const std::uint8_t*>(a.constData()), static_cast<std::size_t>(a.size())};
}

// Any other picture Qt can decode, split into planes straight from its rows.
std::optional<PicturePlanes> fromImage(const QImage& picture) {
  if (picture.isNull() || !clipboardPictureFits(picture.width(), picture.height())) return {};
  // Straight alpha, B G R A bytes; no copy when the picture is in that form already.
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  auto out = createPlanes(image.width(), image.height());
  if (!out) return {};
  for (int y = 0; y < image.height(); ++y) putRow(*out, y, image.constScanLine(y));
  return out;
}

}  // namespace

bool clipboardOffersPicture(const QMimeData* data) {
  return data && (data->hasFormat(QLatin1String(kPngMime)) || data->hasFormat(QLatin1String(kBmpMime)) ||
                  data->hasImage());
}

bool clipboardOffersPicture() { return clipboardOffersPicture(QGuiApplication::clipboard()->mimeData()); }

bool putOnClipboard(std::span<const std::uint8_t> dib) {
  auto bitmap = readClipboardBitmap(dib);
  if (!bitmap) return false;
  auto png = encodePng(*bitmap);
  if (!png) return false;
  const auto bmp = bmpFileOf(dib);
  auto data = std::make_unique<QMimeData>();
  data->setData(QLatin1String(kBmpMime), QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size())));
  data->setData(QLatin1String(kPngMime), QByteArray(reinterpret_cast<const char*>(png->data()), static_cast<qsizetype>(png->size())));
  QGuiApplication::clipboard()->setMimeData(data.release());  // the clipboard owns it from here
  return true;
}

std::optional<PicturePlanes> pictureFrom(const QMimeData* data, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  if (!data) return {};
  // Judged from the header, before a byte of it is decoded.
  const auto refused = [tooLarge](bool large) {
    if (large && tooLarge) *tooLarge = true;
    return large;
  };
  // PNG first: other programs' bitmaps often drop the alpha that their PNG keeps.
  if (data->hasFormat(QLatin1String(kPngMime))) {
    const QByteArray bytes = data->data(QLatin1String(kPngMime));
    if (refused(pictureTooLarge(bytesOf(bytes)))) return {};
    if (auto planes = readClipboardPng(bytesOf(bytes))) return planes;
  }
  if (data->hasFormat(QLatin1String(kBmpMime))) {
    const QByteArray bytes = data->data(QLatin1String(kBmpMime));
    if (refused(pictureTooLarge(bytesOf(bytes)))) return {};
    if (auto planes = readClipboardPlanes(bytesOf(bytes))) return planes;
  }
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (refused(pictureTooLarge(static_cast<std::uint64_t>(image.width()), static_cast<std::uint64_t>(image.height()))))
      return {};
    return fromImage(image);
  }
  return {};
}

std::optional<PicturePlanes> takeFromClipboard(bool* tooLarge) {
  return pictureFrom(QGuiApplication::clipboard()->mimeData(), tooLarge);
}

}  // namespace tsl
