#pragma once
// Private window messages and command numbers, named once for every window of the program.
namespace tsl {

namespace msg {
// Standard messages our windows answer through onMessage as well.
inline constexpr int kClose = 0x0010;
inline constexpr int kCommand = 0x0111;
inline constexpr int kClipboardChanged = 0x031D;
inline constexpr int kTipShow = 0x0800;  // wParam 0 hides, 1 shows at lParam
inline constexpr int kHover = 0x02A1;
inline constexpr int kLeave = 0x02A3;

inline constexpr int kOpenFile = 1070;       // text: the path
inline constexpr int kCloseDocument = 1071;
inline constexpr int kToolHelp = 1118;       // to the main window: wParam 10, lParam the tool
inline constexpr int kToolStart = 1118;      // to a tool window
inline constexpr int kRepaintButtons = 1119;
inline constexpr int kGetDocument = 1120;
inline constexpr int kUpdateCommands = 1121;
inline constexpr int kZoomChanged = 1224;
inline constexpr int kRefit = 1225;
inline constexpr int kEditorScrolled = 1226;
inline constexpr int kToolSettingsChanged = 1227;
inline constexpr int kColourPicked = 1228;
inline constexpr int kEditorRedraw = 1230;
inline constexpr int kEditorNewImage = 1231;
inline constexpr int kChooseTool = 1232;
inline constexpr int kCursorStatus = 1233;
inline constexpr int kRefreshSettings = 1234;
inline constexpr int kToleranceRule = 1238;
inline constexpr int kFloatingReplaced = 1235;
inline constexpr int kPutSelectionDown = 1236;
inline constexpr int kRebuildBrush = 1237;
inline constexpr int kAfterRebuildBrush = 1239;

inline constexpr int kToolHelpFlag = 10;  // wParam of kToolHelp sent by the toolbox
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
