#include "config/config_keys.h"

#include <algorithm>
#include <array>

namespace tsl {
namespace {

#define NUMBER_ROW(name, kindValue, member)                                                    \
  ConfigEntry {                                                                                \
    name, kindValue,                                                                           \
        [](const Preferences& p) { return static_cast<std::uint32_t>(p.member); },             \
        [](Preferences& p, std::uint32_t v) { p.member = static_cast<decltype(p.member)>(v); } \
  }
#define NUMBER(name, member) NUMBER_ROW(name, ConfigKind::Number, member)
#define FLAG(name, member) NUMBER_ROW(name, ConfigKind::Flag, member)
#define TEXT(name, member)                                                   \
  ConfigEntry {                                                              \
    name, ConfigKind::Text, nullptr, nullptr,                                \
        [](const Preferences& p) { return std::string_view(p.member); },     \
        [](Preferences& p, std::string_view v) { p.member.assign(v); }       \
  }

// The order is the order of a written file.
constexpr std::array kTable = {
    NUMBER("AirBrushFlow", toolSettings.airBrushFlow),
    NUMBER("AirbrushMotion", toolSettings.airbrushMotion),
    NUMBER("AirBrushSoftness", toolSettings.airBrushSoftness),
    TEXT("ColourTableFile", colourTableFile),
    FLAG("CompressIcons", compressIcons),
    FLAG("CreateBackups", createBackups),
    NUMBER("FloodFillStackSize", floodFillStackSize),
    NUMBER("IconCompression", iconCompression),
    NUMBER("NewObjectAlphaLevel", newObjectAlphaLevel),
    NUMBER("NewObjectFillColor", newObjectFillColor),
    NUMBER("NewObjectResolutions", newObjectResolutions),
    NUMBER("NudgeSize", nudgeSize),
    TEXT("OpenImportPath", openImportPath),
    TEXT("OpenPath", openPath),
    NUMBER("PlayChangeFolderSound", playChangeFolderSound),
    FLAG("ResizeByDim", resizeByDim),
    FLAG("ResizeConstant", resizeConstant),
    NUMBER("ResizeDepth", resizeDepth),
    NUMBER("ResizeFilter", resizeFilter),
    FLAG("ResizeInterpolate", resizeInterpolate),
    NUMBER("ResizeWidth", resizeWidth),
    NUMBER("ResizeX", resizeX),
    NUMBER("ResizeY", resizeY),
    TEXT("SavePath", savePath),
    NUMBER("SettingsAlphabackColor", toolSettings.settingsAlphabackColor),
    NUMBER("SettingsAlphaLevel", toolSettings.settingsAlphaLevel),
    FLAG("SettingsAntiAlias", toolSettings.settingsAntiAlias),
    NUMBER("SettingsBackgroundColor", toolSettings.settingsBackgroundColor),
    NUMBER("SettingsBrushAngle", toolSettings.settingsBrushAngle),
    NUMBER("SettingsBrushFlat", toolSettings.settingsBrushFlat),
    NUMBER("SettingsBrushSoftness", toolSettings.settingsBrushSoftness),
    NUMBER("SettingsBrushShape", toolSettings.settingsBrushShape),
    NUMBER("SettingsBrushThickness", toolSettings.settingsBrushThickness),
    NUMBER("SettingsBrushType", toolSettings.settingsBrushType),
    NUMBER("SettingsBucketfillRef", toolSettings.settingsBucketfillRef),
    NUMBER("SettingsDrawOn", toolSettings.settingsDrawOn),
    NUMBER("SettingsFillOpacity", toolSettings.settingsFillOpacity),
    FLAG("SettingsFontFillUse", toolSettings.settingsFontFillUse),
    FLAG("SettingsFontOutlineUse", toolSettings.settingsFontOutlineUse),
    NUMBER("SettingsForegroundColor", toolSettings.settingsForegroundColor),
    FLAG("SettingsGridActive", toolSettings.settingsGridActive),
    NUMBER("SettingsGridHorizontal", toolSettings.settingsGridHorizontal),
    FLAG("SettingsGridShow", toolSettings.settingsGridShow),
    NUMBER("SettingsGridVertical", toolSettings.settingsGridVertical),
    NUMBER("SettingsLineThickness", toolSettings.settingsLineThickness),
    FLAG("SettingsOutlineEnable", toolSettings.settingsOutlineEnable),
    NUMBER("SettingsPaperColor", toolSettings.settingsPaperColor),
    NUMBER("SettingsReplacerSize", toolSettings.settingsReplacerSize),
    FLAG("SettingsTextAccentCompensation", toolSettings.settingsTextAccentCompensation),
    FLAG("SettingsTextFontBold", toolSettings.settingsTextFontBold),
    NUMBER("SettingsTextFontCharspace", toolSettings.settingsTextFontCharspace),
    FLAG("SettingsTextFontItal", toolSettings.settingsTextFontItal),
    NUMBER("SettingsTextFontJust", toolSettings.settingsTextFontJust),
    NUMBER("SettingsTextFontLinespace", toolSettings.settingsTextFontLinespace),
    NUMBER("SettingsTextFontSize", toolSettings.settingsTextFontSize),
    NUMBER("SettingsTextFontMaxSize", toolSettings.settingsTextFontMaxSize),
    NUMBER("SettingsTextFontMinSize", toolSettings.settingsTextFontMinSize),
    TEXT("SettingsTextFontName", toolSettings.settingsTextFontName),
    FLAG("SettingsTextFontUnderscore", toolSettings.settingsTextFontUnderscore),
    NUMBER("SettingsSpraycanFlow", toolSettings.settingsSpraycanFlow),
    NUMBER("SettingsSpraycanMotion", toolSettings.settingsSpraycanMotion),
    NUMBER("SettingsSpraycanThickness", toolSettings.settingsSpraycanThickness),
    NUMBER("SetupPageIndex", setupPageIndex),
    FLAG("ShowFileOpenPreview", showFileOpenPreview),
    FLAG("ShowStartupBanner", showStartupBanner),
    FLAG("StartMaximized", startMaximized),
    NUMBER("StickyWindowBottom", windowPlacement.bottom),
    NUMBER("StickyWindowLeft", windowPlacement.left),
    NUMBER("StickyWindowRight", windowPlacement.right),
    NUMBER("StickyWindowTop", windowPlacement.top),
    NUMBER("ToleranceBlue", toolSettings.toleranceBlue),
    NUMBER("ToleranceGreen", toolSettings.toleranceGreen),
    NUMBER("ToleranceGrey", toolSettings.toleranceGrey),
    FLAG("ToleranceIdent", toolSettings.toleranceIdent),
    NUMBER("ToleranceRed", toolSettings.toleranceRed),
    FLAG("ViewCheckerboard", viewCheckerboard),
    FLAG("ViewFitAtOpen", viewFitAtOpen),
    FLAG("ViewPixelGrid", viewPixelGrid),
};

#undef NUMBER_ROW
#undef NUMBER
#undef FLAG
#undef TEXT

static_assert(kTable.size() == 78);

}  // namespace

std::span<const ConfigEntry> configKeyTable() { return kTable; }

const ConfigEntry* findConfigKey(std::string_view key) {
  const auto it = std::find_if(kTable.begin(), kTable.end(),
                               [key](const ConfigEntry& e) { return e.key == key; });
  return it == kTable.end() ? nullptr : &*it;
}

}  // namespace tsl
