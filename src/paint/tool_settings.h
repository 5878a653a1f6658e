#pragma once
// The painting tools' parameters: one record, read by the tools, edited by the settings window,
// loaded and saved with the other preferences (all fields but fillMode).
#include <cstdint>
#include <string>

namespace tsl {

// Colours are 0x00BBGGRR, the PixelValue layout with the alpha byte 0. Flags hold 0 or 1, but
// keep whatever the settings file gave them so that a save writes it back unchanged.
struct ToolSettings {
  std::uint32_t settingsForegroundColor = 0x000000;
  std::uint32_t settingsBackgroundColor = 0xB2B2B2;
  std::uint32_t settingsPaperColor = 0xFFFFFF;
  std::uint32_t settingsAlphabackColor = 0x00CCFF;
  std::int32_t settingsDrawOn = 3;  // 1 colour channels, 2 alpha, 3 both
  std::int32_t settingsAlphaLevel = 255;
  std::int32_t settingsGridActive = 0;
  std::int32_t settingsGridShow = 1;
  std::int32_t settingsGridHorizontal = 16;
  std::int32_t settingsGridVertical = 16;
  std::int32_t settingsAntiAlias = 1;
  std::int32_t settingsFillOpacity = 255;
  std::int32_t settingsLineThickness = 1;
  std::int32_t fillMode = 1;  // 0 hollow, 1 fill colour, 2 paper colour; never saved
  std::int32_t settingsOutlineEnable = 1;
  std::int32_t settingsBrushShape = 0;
  std::int32_t settingsBrushThickness = 16;
  std::int32_t settingsBrushFlat = 0;
  std::int32_t settingsBrushAngle = 0;
  std::int32_t settingsBrushSoftness = 50;
  std::int32_t settingsBrushType = 0;
  std::int32_t toleranceRed = 16;
  std::int32_t toleranceGreen = 16;
  std::int32_t toleranceBlue = 16;
  std::int32_t toleranceGrey = 16;
  std::int32_t toleranceIdent = 1;
  std::int32_t settingsBucketfillRef = 1;  // 1 compares colours, 2 compares alpha
  std::string settingsTextFontName = "Georgia";
  std::int32_t settingsTextFontSize = 16;
  std::int32_t settingsTextFontMinSize = 4;
  std::int32_t settingsTextFontMaxSize = 384;
  std::int32_t settingsTextFontBold = 0;
  std::int32_t settingsTextFontItal = 0;
  std::int32_t settingsTextFontUnderscore = 0;
  std::int32_t settingsTextFontJust = 0;  // 0 left, 1 centre, 2 right
  std::int32_t settingsTextFontCharspace = 100;
  std::int32_t settingsTextFontLinespace = 100;
  std::int32_t settingsTextAccentCompensation = 1;
  std::int32_t settingsFontFillUse = 1;
  std::int32_t settingsFontOutlineUse = 0;
  std::int32_t airBrushFlow = 50;
  std::int32_t airBrushSoftness = 50;
  std::int32_t airbrushMotion = 4;
  std::int32_t settingsSpraycanFlow = 5;
  std::int32_t settingsSpraycanThickness = 32;
  std::int32_t settingsSpraycanMotion = 4;
  std::int32_t settingsReplacerSize = 24;

  bool operator==(const ToolSettings&) const = default;
};

}  // namespace tsl
