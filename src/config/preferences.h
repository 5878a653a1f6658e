#pragma once
// Every preference of the program in one record with one owner (the main window), passed by
// reference to whoever reads or changes a value. Loaded at start-up, saved once at close.
#include <cstdint>
#include <string>

#include "paint/tool_settings.h"

namespace tsl {

inline constexpr const char* kSettingsFileName = "TSL Icon Editor Lumo 11.ini";
inline constexpr const char* kFamilySettingsFileName = "Tessaline 11.ini";
// Held while the settings and the recent-file list are merged and written at close.
inline constexpr const char* kSettingsLockFileName = "TSL Icon Editor Lumo 11.lock";
inline constexpr const char* kFamilySection = "Tessaline";
inline constexpr const char* kProductFolderName = "Tessaline 11";
inline constexpr const char* kDefaultColourTableFile = "tessal.ccl";
inline constexpr const char* kDefaultSoundName = "~~~DEFAULT~~~";

// The main window's rectangle at the last close; -1 in any edge means none was remembered.
struct WindowPlacement {
  std::int32_t left = -1;
  std::int32_t top = -1;
  std::int32_t right = -1;
  std::int32_t bottom = -1;

  bool operator==(const WindowPlacement&) const = default;
};

// Values of the product family's preference file, which this program only reads.
struct FamilySettings {
  std::int32_t showStartupWindow = 1;
  std::int32_t softButtons = 1;
  std::int32_t fileWindowX = 0;
  std::int32_t fileWindowY = 0;
  std::int32_t documentBrowserFlags = 127;
  std::string documentBrowserPath;
  std::string changeFolderSound = kDefaultSoundName;
  std::int32_t rememberFileHistoryCount = 10;
  std::int32_t archiveHistoryMax = 10;
  std::int32_t paintbrushMaximize = 0;
  std::int32_t liveButtons = 1;
  std::int32_t tipWait = 250;  // milliseconds; 0 turns tips off
  std::int32_t tipFontSize = 8;
  std::int32_t antiAliasControlFonts = 1;
  std::int32_t fileTipDelay = 500;
  std::int32_t undoLevels = 10;  // always within 1 ... 33 once read
  std::string themeCurrent;
  std::string applicationPath;  // empty when the family file names none

  bool operator==(const FamilySettings&) const = default;
};

// Values of the settings file. Colours are 0x00BBGGRR. Folder texts end with '/' once start-up
// has filled them.
struct Preferences {
  ToolSettings toolSettings;
  WindowPlacement windowPlacement;  // StickyWindowLeft/Top/Right/Bottom
  FamilySettings family;

  std::string colourTableFile = kDefaultColourTableFile;
  std::int32_t compressIcons = 0;
  // Which entries Save writes as PNG (see compressionChoice); -1 while the file has no such line.
  std::int32_t iconCompression = -1;
  std::int32_t createBackups = 1;  // replaced by the family file's value at start-up
  std::int32_t floodFillStackSize = 4096;
  std::int32_t newObjectAlphaLevel = 0;  // new icons start transparent: an icon is drawn on transparency
  std::uint32_t newObjectFillColor = 0xA0A0A0;
  std::int32_t newObjectResolutions = 255;  // bit i = row i of the resolution table
  std::int32_t nudgeSize = 1;
  std::string openImportPath;
  std::string openPath;
  std::int32_t playChangeFolderSound = 1;
  std::int32_t resizeByDim = 0;
  std::int32_t resizeConstant = 1;
  std::int32_t resizeDepth = 128;
  std::int32_t resizeFilter = 0;
  std::int32_t resizeInterpolate = 1;
  std::int32_t resizeWidth = 128;
  std::int32_t resizeX = 100;
  std::int32_t resizeY = 100;
  std::string savePath;
  std::int32_t setupPageIndex = 0;
  std::int32_t showFileOpenPreview = 1;
  std::int32_t showStartupBanner = 1;
  std::int32_t startMaximized = 0;
  std::int32_t viewPixelGrid = 0;  // lines between image pixels from 400 % up
  std::int32_t viewCheckerboard = 0;  // transparency over squares, not SettingsAlphabackColor
  std::int32_t viewFitAtOpen = 1;  // a file opens at the largest zoom that shows it whole, up to 800 %

  bool operator==(const Preferences&) const = default;
};

}  // namespace tsl
