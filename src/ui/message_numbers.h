#pragma once
// The numbers outside senders and the command table speak, named once for the whole program.
namespace tsl {

namespace msg {
inline constexpr int kClose = 0x0010;
inline constexpr int kCommand = 0x0111;
inline constexpr int kOpenFile = 1070;  // path: the file's bytes; from the command line or a drop
}  // namespace msg

namespace cmd {
inline constexpr int kSave = 50;
inline constexpr int kOpen = 51;
inline constexpr int kSaveAs = 52;
inline constexpr int kUndo = 53;
inline constexpr int kCut = 54;
inline constexpr int kCopy = 55;
inline constexpr int kPaste = 56;
inline constexpr int kClear = 57;
inline constexpr int kSelectAll = 58;
inline constexpr int kContents = 59;
inline constexpr int kSetup = 60;
inline constexpr int kExit = 61;
inline constexpr int kManual = 62;
inline constexpr int kNew = 63;
inline constexpr int kDeleteResolution = 64;
inline constexpr int kCompleteResolutions = 65;
inline constexpr int kFlipHorizontal = 67;
inline constexpr int kFlipVertical = 68;
inline constexpr int kRotate90 = 69;
inline constexpr int kRotate180 = 70;
inline constexpr int kRotate270 = 71;
inline constexpr int kResize = 72;
inline constexpr int kZoomBox = 73;
inline constexpr int kRedo = 74;
inline constexpr int kZoomIn = 75;
inline constexpr int kZoomOut = 76;
inline constexpr int kActualSize = 77;
inline constexpr int kFitZoom = 78;
inline constexpr int kPixelGrid = 79;
inline constexpr int kCheckerboard = 80;
inline constexpr int kImportPicture = 81;
inline constexpr int kImportSizes = 82;
inline constexpr int kExportSize = 83;
inline constexpr int kExportAllSizes = 84;
inline constexpr int kCheckIcon = 85;
inline constexpr int kSetHotspot = 86;
inline constexpr int kExportXcursor = 87;
inline constexpr int kResolutionList = 101;
inline constexpr int kSendClose = 138;
inline constexpr int kRecentSeparator = 180;
inline constexpr int kRecentFirst = 181;
inline constexpr int kCreateResolutionFirst = 400;
inline constexpr int kCreateResolutionLast = 407;
inline constexpr int kAbout = 902;
inline constexpr int kBanner = 906;

// Notification code of the zoom drop-down: a selection was confirmed.
inline constexpr int kSelectionConfirmed = 9;
}  // namespace cmd

// Control ids of the main window's children.
namespace wid {
inline constexpr int kToolbox = 501;
inline constexpr int kSettings = 502;
inline constexpr int kEditor = 503;
inline constexpr int kResolutionList = 101;
inline constexpr int kZoomBox = 73;
inline constexpr int kRedo = 74;
}  // namespace wid

}  // namespace tsl
