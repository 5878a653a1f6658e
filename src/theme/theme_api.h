#pragma once
// The entry points every theme library exports, with C linkage. The window and the painter are
// passed as opaque pointers (a QWidget and a QPainter of the calling program); a theme library
// draws with the same Qt the program uses.
#include <cstddef>

extern "C" {

struct ThemeRect {
  int left, top, right, bottom;
};

typedef int (*ThemeGetSupportFn)(int version);
typedef int (*ThemeInitFn)(int version, int program, int flags, int bits);
typedef int (*ThemeGetMetricFn)(int metric);
typedef void (*ThemeDrawButtonFn)(void* window, void* painter, const ThemeRect* rect, int picture,
                                  int state);
typedef void (*ThemeDrawSmallButtonFn)(void* window, void* painter, const ThemeRect* rect,
                                       int picture, int state);
typedef void (*ThemeDrawToolFn)(void* window, void* painter, const ThemeRect* rect, int picture,
                                int state);
typedef void (*ThemeDrawToolbarBackgroundFn)(void* window, void* painter);
// Writes a packed 32-bit bitmap (40-byte header, bottom-up rows, alpha in the top byte) into
// `out` when `capacity` is large enough and returns its size in bytes; 0 when there is no such
// picture. The caller owns the buffer, so no memory crosses the library boundary.
typedef std::size_t (*ThemeGetBitmapFn)(int picture, unsigned char* out, std::size_t capacity);
typedef void (*ThemeDeInitFn)(void);
}

namespace tsl {

// Values passed to THEMEGetSupport and THEMEInit.
inline constexpr int kThemeVersion = 14;
inline constexpr int kThemeProgram = 11;
inline constexpr int kThemeFlags = 0;
inline constexpr int kThemeBits = 16;

// Metrics.
inline constexpr int kMetricToolbarHeight = 1;
inline constexpr int kMetricButtonWidth = 2;
inline constexpr int kMetricButtonHeight = 3;
inline constexpr int kMetricButtonGlyph = 4;   // size of a toolbar picture inside its button
inline constexpr int kMetricGroupGap = 5;
inline constexpr int kMetricZoomBoxX = 6;
inline constexpr int kMetricButtonY = 7;
inline constexpr int kMetricButtonGap = 8;
inline constexpr int kMetricToolWidth = 12;
inline constexpr int kMetricToolHeight = 13;
inline constexpr int kMetricDialogPictureWidth = 17;
inline constexpr int kMetricDialogPictureHeight = 18;

// Toolbar button states (bits, as owner-drawn items carry them).
inline constexpr int kButtonPressed = 0x0001;
inline constexpr int kButtonDisabled = 0x0004;
inline constexpr int kButtonFocus = 0x0010;
inline constexpr int kButtonHot = 0x1000;  // the pointer is over it (hover feedback)

// Toolbox button states: the low values are the tool's, the bits are added while the mouse acts.
inline constexpr int kToolNormal = 0;
inline constexpr int kToolDisabled = 1;
inline constexpr int kToolCurrent = 2;
inline constexpr int kToolPressedBit = 0x100;
inline constexpr int kToolHotBit = 0x1000;

// Toolbar pictures.
inline constexpr int kPictureHelp = 2;
inline constexpr int kPictureSetup = 4;
inline constexpr int kPictureExit = 5;
inline constexpr int kPictureSave = 7;
inline constexpr int kPictureOpen = 8;
inline constexpr int kPictureUndo = 30;

// Dialog pictures, asked for with kDialogPictureBit set.
inline constexpr int kDialogPictureBit = 1 << 28;
inline constexpr int kDialogPictureProgram = 1;  // the program's own picture (About, window icon)
inline constexpr int kDialogPictureBanner = 2;   // the full paint program
inline constexpr int kDialogPictureNew = 3;
inline constexpr int kDialogPictureResize = 4;
inline constexpr int kDialogPictureColours = 5;
inline constexpr int kDialogPictureSettings = 6;

}  // namespace tsl
