/*
 * Keeps a table of theme entry points, filled either from the built-in theme or from a shared
 * library found by load. The built-in entries forward to the art drawing functions. The
 * constructor installs and initialises the built-in table. load resolves and initialises the
 * library's entries on the side, and swaps them in only when every entry is present and
 * initialisation succeeds, so a failed load leaves the built-in theme running. Drawing calls hand
 * the painter to the entry between save and restore. Pictures come from getBitmap, first as a size
 * query and then as a fill.
 */
#include "theme/theme.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QPainter>
#include <QWidget>

#include "theme/picture_blend.h"
#include "theme/theme_entries.h"
#include "platform/small_file.h"

namespace tsl {
namespace {

// The built-in theme's entry points.
extern "C" {
// The built-in theme reports support for every version and always initialises. Its small-button
// and de-initialise entries do nothing.
int builtInGetSupport(int) { return 1; }
int builtInInit(int, int, int, int) { return 1; }
int builtInGetMetric(int metric) { return art::themeMetric(art::builtInThemeStyle(), metric); }
void builtInDrawButton(void* w, void* p, const ThemeRect* r, int picture, int state) {
  art::themeDrawButton(art::builtInThemeStyle(), w, p, r, picture, state);
}
void builtInDrawSmallButton(void*, void*, const ThemeRect*, int, int) {}
void builtInDrawTool(void* w, void* p, const ThemeRect* r, int picture, int state) {
  art::themeDrawTool(art::builtInThemeStyle(), w, p, r, picture, state);
}
void builtInDrawToolbarBackground(void* w, void* p) {
  art::themeDrawToolbarBackground(art::builtInThemeStyle(), w, p);
}
std::size_t builtInGetBitmap(int picture, unsigned char* out, std::size_t capacity) {
  return art::themeGetBitmap(art::builtInThemeStyle(), picture, out, capacity);
}
void builtInDeInit() {}
}

constexpr Theme::Entries kBuiltIn{builtInGetSupport,    builtInInit,     builtInGetMetric,
                                  builtInDrawButton,    builtInDrawSmallButton,
                                  builtInDrawTool,      builtInDrawToolbarBackground,
                                  builtInGetBitmap,     builtInDeInit};

// Largest dialog picture we accept from a library: 1024 x 1024 at 32 bits plus its header.
constexpr std::size_t kMaxPictureBytes = 40 + 1024 * 1024 * 4;

// Right and bottom are taken one past the last pixel, as left + width and top + height, unlike
// QRect::right(). Example: QRect(10, 20, 30, 40) gives 10, 20, 40, 60.
ThemeRect toThemeRect(const QRect& r) {
  return ThemeRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

QString themeFileName(const std::string& configured, int screenWidth) {
  QString name = QString::fromStdString(configured);
  // An empty name picks the compact theme below a screen width of 1024 and the medium one at 1024
  // or more.
  if (name.isEmpty())
    name = screenWidth < 1024 ? QStringLiteral("THEME_Carbon Compact.dll")
                              : QStringLiteral("THEME_Carbon Medium.dll");
  // A name containing a separator, or one of the dot folders, is refused, so a library can only
  // come from the two theme folders.
  if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
    return {};
  // The suffix test ignores case: "Blue.DLL" becomes "Blue.so".
  if (name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
    name = name.left(name.size() - 4) + QStringLiteral(".so");
  return name;
}

Theme::Theme() { useBuiltIn(); }

Theme::~Theme() { release(); }

void Theme::useBuiltIn() {
  entries_ = kBuiltIn;
  // The built-in table is initialised with the same arguments that a library gets.
  entries_.init(kThemeVersion, kThemeProgram, kThemeFlags, kThemeBits);
}

void Theme::release() {
  // Ends the current theme's use before its entries are cleared. For the built-in theme this calls
  // its empty de-initialise.
  if (entries_.deInit) entries_.deInit();
  entries_ = {};
  if (library_) {
    library_->unload();
    library_.reset();
  }
}

bool Theme::load(const std::string& configured, int screenWidth, const QString& appFolder,
                 const QString& programFilesFolder) {
  const QString file = themeFileName(configured, screenWidth);
  QString path;
  if (!file.isEmpty()) {
    // The program's own theme folder is tried first. When that file does not exist, the second
    // folder is used without any existence check here.
    path = QDir(appFolder).filePath(QStringLiteral("theme/") + file);
    if (!QFileInfo::exists(path))
      path = QDir(programFilesFolder).filePath(QStringLiteral("Velmara/theme/") + file);
  }
  // Loading opens the file by path, and a FIFO there would block start-up.
  const bool regular = !path.isEmpty() && isRegularFile(path.toStdString());
  // A refused name leaves path empty. A library object is still made, but it is never loaded
  // because regular is false.
  auto library = std::make_unique<QLibrary>(path);
  // Unmapping a library whose code another theme instance still calls would crash it; the
  // library stays mapped until the process ends, and release() only ends its use.
  library->setLoadHints(QLibrary::PreventUnloadHint);
  Entries e;
  bool usable = regular && library->load();
  if (usable) {
    auto resolve = [&](const char* name) { return library->resolve(name); };
    e.getSupport = reinterpret_cast<ThemeGetSupportFn>(resolve("THEMEGetSupport"));
    e.init = reinterpret_cast<ThemeInitFn>(resolve("THEMEInit"));
    e.deInit = reinterpret_cast<ThemeDeInitFn>(resolve("THEMEDeInit"));
    // Support and init are checked before any other entry is resolved, so a library that rejects
    // this version is never asked for more.
    usable = e.getSupport && e.init && e.getSupport(kThemeVersion) != 0 &&
             e.init(kThemeVersion, kThemeProgram, kThemeFlags, kThemeBits) != 0;
    if (usable) {
      e.getMetric = reinterpret_cast<ThemeGetMetricFn>(resolve("THEMEGetMetric"));
      e.drawButton = reinterpret_cast<ThemeDrawButtonFn>(resolve("THEMEDrawButton"));
      e.drawSmallButton = reinterpret_cast<ThemeDrawSmallButtonFn>(resolve("THEMEDrawSmallButton"));
      e.drawTool = reinterpret_cast<ThemeDrawToolFn>(resolve("THEMEDrawTool"));
      e.drawToolbarBackground =
          reinterpret_cast<ThemeDrawToolbarBackgroundFn>(resolve("THEMEDrawToolbarBackground"));
      e.getBitmap = reinterpret_cast<ThemeGetBitmapFn>(resolve("THEMEGetBitmap"));
      // deInit is required as well, so release always has an entry to call for a loaded library.
      usable = e.getMetric && e.drawButton && e.drawSmallButton && e.drawTool &&
               e.drawToolbarBackground && e.getBitmap && e.deInit;
    }
  }
  if (!usable) {
    // De-initialise is called whenever it was resolved, even if init failed. The built-in entries
    // were never touched, so they stay active.
    if (library->isLoaded()) {
      if (e.deInit) e.deInit();
      library->unload();
    }
    return false;
  }
  // Only now, with the new entries initialised, does the built-in theme end.
  release();  // the built-in theme
  entries_ = e;
  library_ = std::move(library);
  return true;
}

QString Theme::libraryPath() const { return library_ ? library_->fileName() : QString(); }

// With no metric entry installed, every metric reads as 0.
int Theme::metric(int n) const { return entries_.getMetric ? entries_.getMetric(n) : 0; }

void Theme::drawButton(QWidget* window, QPainter& painter, const QRect& rect, int picture,
                       int state) const {
  const ThemeRect r = toThemeRect(rect);
  // save and restore undo any pen, brush or transform that the theme leaves on the painter.
  painter.save();
  entries_.drawButton(window, &painter, &r, picture, state);
  painter.restore();
}

void Theme::drawTool(QWidget* window, QPainter& painter, const QRect& rect, int picture,
                     int state) const {
  const ThemeRect r = toThemeRect(rect);
  painter.save();
  entries_.drawTool(window, &painter, &r, picture, state);
  painter.restore();
}

void Theme::drawToolbarBackground(QWidget* window, QPainter& painter) const {
  painter.save();
  entries_.drawToolbarBackground(window, &painter);
  painter.restore();
}

std::optional<PackedBitmap> Theme::bitmap(int picture) const {
  // A first call with no buffer asks for the size, and 0 means the theme has no such picture. The
  // cap is 40 + 1024 * 1024 * 4 = 4194344 bytes.
  const std::size_t size = entries_.getBitmap(picture, nullptr, 0);
  if (size == 0 || size > kMaxPictureBytes) return std::nullopt;
  std::vector<std::uint8_t> block(size);
  // The second call must report exactly the size the first one gave, or the picture is dropped.
  if (entries_.getBitmap(picture, block.data(), block.size()) != size) return std::nullopt;
  return PackedBitmap::wrap(block);
}

void Theme::drawDialogPicture(QPainter& painter, const QRect& rect, int picture,
                              const QColor& face) const {
  // Dialog pictures are requested with kDialogPictureBit set on the picture number.
  const auto source = bitmap(picture | kDialogPictureBit);
  if (!source) return;
  const auto blended = blendOverFace(
      *source, Rgb{static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                   static_cast<std::uint8_t>(face.blue())});
  if (!blended) return;
  // The blended bitmap has no alpha left, so an opaque RGB32 image is enough to carry it.
  QImage image(blended->width(), blended->height(), QImage::Format_RGB32);
  for (int y = 0; y < blended->height(); ++y)
    for (int x = 0; x < blended->width(); ++x) {
      const PixelValue p = blended->pixel(x, y);
      image.setPixel(x, y, qRgb(redOf(p), greenOf(p), blueOf(p)));
    }
  painter.save();
  // Smooth scaling is used because the picture is stretched to fill rect.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect, image);
  painter.restore();
}

}  // namespace tsl
