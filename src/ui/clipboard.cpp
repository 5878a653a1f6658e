#include "ui/clipboard.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include "icon/picture_limits.h"
#include "icon/clipboard_bitmap.h"
#include "icon/png_codec.h"
#include "ui/clipboard_transfer.h"
#include "ui/wait_cursor.h"
#include "ui/x11_selection_reader.h"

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

// The other picture types Qt decodes here, as the clipboard names them.
const std::vector<std::string>& decodableTypes() {
  static const std::vector<std::string> types = [] {
    std::vector<std::string> out;
    for (const QByteArray& type : QImageReader::supportedMimeTypes()) out.push_back(type.toStdString());
    return out;
  }();
  return types;
}

// One for the program, on X11 only; it goes with the application.
X11SelectionReader* selectionReader() {
  static QPointer<X11SelectionReader> reader;
  static bool tried = false;
  if (!tried && qApp) {
    tried = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      reader = X11SelectionReader::open(qgetenv("DISPLAY"), {}, qApp).release();
  }
  return reader;
}

// Our own data is answered from memory; another program's is never asked for on this thread.
bool readLocally(X11SelectionReader* reader) { return !reader || QGuiApplication::clipboard()->ownsClipboard(); }

}  // namespace

std::optional<PicturePlanes> pictureOfType(std::string_view type, std::span<const std::uint8_t> bytes, bool& tooLarge) {
  tooLarge = pictureTooLarge(bytes);
  if (tooLarge) return {};
  if (type == kPngMime) return readClipboardPng(bytes);
  if (type == kBmpMime) return readClipboardPlanes(bytes);
  QByteArray raw = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&raw);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  tooLarge = size.isValid() && pictureTooLarge(static_cast<std::uint64_t>(size.width()), static_cast<std::uint64_t>(size.height()));
  if (tooLarge || !size.isValid()) return {};
  // Qt's own cap is lower than ours; ours was checked above, from the header.
  reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  QImage image;
  if (!reader.read(&image)) return {};
  return fromImage(image);
}

bool clipboardOffersPicture(const QMimeData* data) {
  return data && (data->hasFormat(QLatin1String(kPngMime)) || data->hasFormat(QLatin1String(kBmpMime)) ||
                  data->hasImage());
}

bool clipboardOffersPicture() { return clipboardOffersPicture(QGuiApplication::clipboard()->mimeData()); }

ClipboardWatch::ClipboardWatch(QObject* parent, std::function<void()> changed)
    : QObject(parent), changed_(std::move(changed)) {
  if (X11SelectionReader* reader = selectionReader())
    reader->setTargetsListener([this](const X11SelectionReader::Targets& targets) {
      if (QGuiApplication::clipboard()->ownsClipboard()) return;  // an answer about the owner before us
      offers_ = !targets.answered || !choosePictureTarget(targets.names, decodableTypes()).empty();
      changed_();
    });
  // Qt tells of a change without asking the owner anything.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    look();
    changed_();
  });
  look();
}

ClipboardWatch::~ClipboardWatch() {
  if (X11SelectionReader* reader = selectionReader()) reader->setTargetsListener({});
}

void ClipboardWatch::look() {
  X11SelectionReader* reader = selectionReader();
  if (readLocally(reader)) {
    offers_ = clipboardOffersPicture();
    return;
  }
  offers_ = false;
  reader->askTargets();
}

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
  bool large = false;
  const auto refused = [&large, tooLarge] {
    if (large && tooLarge) *tooLarge = true;
    return large;
  };
  // PNG first: other programs' bitmaps often drop the alpha that their PNG keeps.
  for (const char* type : {kPngMime, kBmpMime}) {
    if (!data->hasFormat(QLatin1String(type))) continue;
    const QByteArray bytes = data->data(QLatin1String(type));
    auto planes = pictureOfType(type, bytesOf(bytes), large);
    if (refused()) return {};
    if (planes) return planes;
  }
  if (data->hasImage()) {
    const QImage image = qvariant_cast<QImage>(data->imageData());
    large = pictureTooLarge(static_cast<std::uint64_t>(image.width()), static_cast<std::uint64_t>(image.height()));
    if (refused()) return {};
    return fromImage(image);
  }
  return {};
}

std::optional<PicturePlanes> takeFromClipboard(ClipboardProblem* problem) {
  ClipboardProblem ignored = ClipboardProblem::None;
  ClipboardProblem& why = problem ? *problem : ignored;
  why = ClipboardProblem::None;
  X11SelectionReader* reader = selectionReader();
  if (readLocally(reader)) {
    bool tooLarge = false;
    auto planes = pictureFrom(QGuiApplication::clipboard()->mimeData(), &tooLarge);
    if (!planes) why = tooLarge ? ClipboardProblem::TooLarge : ClipboardProblem::NoPicture;
    return planes;
  }

  static bool waiting = false;
  if (waiting) {
    why = ClipboardProblem::Busy;
    return {};
  }
  waiting = true;
  const struct Done {
    ~Done() { waiting = false; }
  } done;
  const WaitCursor cursor;
  auto answer = std::make_shared<std::optional<X11SelectionReader::Picture>>();
  QEventLoop loop;
  reader->fetchPicture(decodableTypes(), [answer, loop = QPointer<QEventLoop>(&loop)](X11SelectionReader::Picture p) {
    *answer = std::move(p);
    if (loop) loop->quit();
  });
  // The reader answers within its own limits; this only guards the window against a fault in it.
  QTimer::singleShot(X11SelectionReader::Limits{}.transfer + std::chrono::seconds(2), &loop, &QEventLoop::quit);
  // Repaints go on; keys and clicks wait, so that nothing acts on the document meanwhile.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!*answer) {
    why = ClipboardProblem::NoAnswer;
    return {};
  }
  X11SelectionReader::Picture& picture = **answer;
  switch (picture.outcome) {
    case X11SelectionReader::Outcome::NoAnswer: why = ClipboardProblem::NoAnswer; return {};
    case X11SelectionReader::Outcome::TooLarge: why = ClipboardProblem::TooLarge; return {};
    case X11SelectionReader::Outcome::NoPicture: why = ClipboardProblem::NoPicture; return {};
    case X11SelectionReader::Outcome::Read: break;
  }
  bool tooLarge = false;
  auto planes = pictureOfType(picture.type, picture.bytes, tooLarge);
  if (!planes) why = tooLarge ? ClipboardProblem::TooLarge : ClipboardProblem::NoPicture;
  return planes;
}

}  // namespace tsl
