#pragma once
// The active theme: a theme library from the theme folder, or the built-in theme when that
// library cannot be used. Every drawing and metric request goes through here.
#include <memory>
#include <optional>
#include <string>

#include <QColor>
#include <QRect>
#include <QString>

#include "theme/theme_api.h"
#include "icon/packed_bitmap.h"

class QLibrary;
class QPainter;
class QWidget;

namespace tsl {

inline constexpr char kThemeErrorText[] =
    "There has been an error initializing the current theme for this application. The default "
    "theme will be used.";

// The file a theme name stands for: empty names choose a Carbon theme by the screen width,
// and the ".dll" of a configured name becomes this platform's library suffix. Empty when the
// name is not a plain file name (a folder in it could load a library from anywhere).
QString themeFileName(const std::string& configured, int screenWidth);

class Theme {
 public:
  Theme();  // the built-in theme, initialised
  ~Theme();
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  // Looks for the library in `appFolder`/theme, then in `programFilesFolder`/Velmara/theme.
  // False when it could not be used: the built-in theme is then active (the caller tells the
  // user). Call once.
  bool load(const std::string& configured, int screenWidth, const QString& appFolder,
            const QString& programFilesFolder);
  bool builtIn() const { return !library_; }
  QString libraryPath() const;

  int metric(int n) const;
  void drawButton(QWidget* window, QPainter& painter, const QRect& rect, int picture,
                  int state) const;
  void drawTool(QWidget* window, QPainter& painter, const QRect& rect, int picture,
                int state) const;
  void drawToolbarBackground(QWidget* window, QPainter& painter) const;
  std::optional<PackedBitmap> bitmap(int picture) const;
  // A dialog picture laid over `face`, scaled into `rect`; nothing when the theme has none.
  void drawDialogPicture(QPainter& painter, const QRect& rect, int picture,
                         const QColor& face) const;

  struct Entries {
    ThemeGetSupportFn getSupport = nullptr;
    ThemeInitFn init = nullptr;
    ThemeGetMetricFn getMetric = nullptr;
    ThemeDrawButtonFn drawButton = nullptr;
    ThemeDrawSmallButtonFn drawSmallButton = nullptr;
    ThemeDrawToolFn drawTool = nullptr;
    ThemeDrawToolbarBackgroundFn drawToolbarBackground = nullptr;
    ThemeGetBitmapFn getBitmap = nullptr;
    ThemeDeInitFn deInit = nullptr;
  };

 private:
  void useBuiltIn();
  void release();

  Entries entries_;
  std::unique_ptr<QLibrary> library_;
};

}  // namespace tsl
