#include "config/setting_ranges.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "config/config_keys.h"
#include "transform/resample_filters.h"

namespace tsl {
namespace {

struct NumberRange {
  std::int32_t ToolSettings::*field;
  std::int32_t minimum, maximum;
};

constexpr NumberRange kToolNumbers[] = {
    {&ToolSettings::settingsAlphaLevel, 0, 255},
    {&ToolSettings::settingsGridHorizontal, 4, 16},
    {&ToolSettings::settingsGridVertical, 4, 16},
    {&ToolSettings::settingsFillOpacity, 0, 255},
    {&ToolSettings::settingsLineThickness, 1, 64},
    {&ToolSettings::settingsBrushThickness, 1, 64},
    {&ToolSettings::settingsBrushFlat, 0, 60},
    {&ToolSettings::settingsBrushAngle, 0, 359},
    {&ToolSettings::settingsBrushSoftness, 1, 100},
    {&ToolSettings::toleranceRed, 0, 255},
    {&ToolSettings::toleranceGreen, 0, 255},
    {&ToolSettings::toleranceBlue, 0, 255},
    {&ToolSettings::toleranceGrey, 0, 255},
    {&ToolSettings::settingsTextFontCharspace, 50, 200},
    {&ToolSettings::settingsTextFontLinespace, 50, 200},
    {&ToolSettings::airBrushFlow, 1, 100},
    {&ToolSettings::settingsSpraycanFlow, 1, 15},
    {&ToolSettings::settingsSpraycanThickness, 16, 64},
    {&ToolSettings::settingsReplacerSize, 16, 64},
};

struct Choice {
  std::int32_t ToolSettings::*field;
  std::initializer_list<std::int32_t> values;
};

const Choice kToolChoices[] = {
    {&ToolSettings::settingsDrawOn, {1, 2, 3}},
    {&ToolSettings::settingsBrushShape, {0, 1}},
    {&ToolSettings::settingsBrushType, {0, 1}},
    {&ToolSettings::settingsBucketfillRef, {1, 2}},
    {&ToolSettings::settingsTextFontJust, {0, 1, 2}},
};

// The font size control's bounds are configuration only; kept positive, ordered and small
// enough for a text size.
constexpr std::int32_t kLargestFontBound = 1000;

}  // namespace

void holdToRanges(Preferences& prefs) {
  const Preferences defaults;
  ToolSettings& t = prefs.toolSettings;
  for (const NumberRange& r : kToolNumbers) t.*r.field = std::clamp(t.*r.field, r.minimum, r.maximum);
  for (const Choice& c : kToolChoices)
    if (std::find(c.values.begin(), c.values.end(), t.*c.field) == c.values.end())
      t.*c.field = defaults.toolSettings.*c.field;

  t.settingsTextFontMinSize = std::clamp(t.settingsTextFontMinSize, 1, kLargestFontBound);
  t.settingsTextFontMaxSize = std::clamp(t.settingsTextFontMaxSize, t.settingsTextFontMinSize, kLargestFontBound);
  t.settingsTextFontSize = std::clamp(t.settingsTextFontSize, t.settingsTextFontMinSize, t.settingsTextFontMaxSize);

  prefs.resizeX = std::clamp(prefs.resizeX, 5, 5000);
  prefs.resizeY = std::clamp(prefs.resizeY, 5, 5000);
  prefs.resizeWidth = std::clamp(prefs.resizeWidth, 8, 32000);
  prefs.resizeDepth = std::clamp(prefs.resizeDepth, 8, 32000);
  if (prefs.resizeFilter < 0 || prefs.resizeFilter >= kFilterCount) prefs.resizeFilter = defaults.resizeFilter;

  for (const ConfigEntry& e : configKeyTable())
    if (e.kind == ConfigKind::Flag && e.number(prefs) > 1) e.setNumber(prefs, e.number(defaults));
  if (prefs.iconCompression < -1 || prefs.iconCompression > 2) prefs.iconCompression = -1;
}

int compressionChoice(const Preferences& prefs) {
  if (prefs.iconCompression >= 0) return prefs.iconCompression;
  return prefs.compressIcons ? kPngForEverySize : kPngFor256Only;
}

PngEntries pngEntriesOf(int choice) {
  return choice == kPngForEverySize ? PngEntries::All : choice == kPngFor256Only ? PngEntries::Large : PngEntries::None;
}

void setCompressionChoice(Preferences& prefs, int choice) {
  prefs.iconCompression = std::clamp(choice, 0, 2);
  prefs.compressIcons = prefs.iconCompression == kPngForEverySize ? 1 : 0;
}

}  // namespace tsl
