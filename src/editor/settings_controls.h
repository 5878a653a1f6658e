#pragma once
// What the settings window shows and how its controls move their fields: the slider and list
// bindings, the controls of each tool, and the rules for steps, picked colours and tolerances.
// Plain tables, read by the window and checked by the tests.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "paint/tool_settings.h"
#include "editor/tool_table.h"

namespace tsl {

inline constexpr int kSettingsToolCount = kToolCount;  // the toolbox's tools
inline constexpr int kNoTool = -1;

using SettingsField = std::int32_t ToolSettings::*;

// A horizontal slider 124 x 16 at (72, y); its label (id + 1) at x 8 and its value display
// (id + 2) at x 204. The font size takes its range from two configuration fields.
struct SliderBinding {
  int id;
  const char* label;
  int y;
  int minimum, maximum;
  SettingsField field;
  SettingsField minimumField = nullptr, maximumField = nullptr;
};

inline constexpr int kAlphaSlider = 30;
inline constexpr int kFontSizeSlider = 100;
inline constexpr int kCharSpaceSlider = 109;
inline constexpr int kLineSpaceSlider = 112;

inline constexpr std::array<SliderBinding, 17> kSliders = {{
    {30, "Alpha:", 105, 0, 255, &ToolSettings::settingsAlphaLevel},
    {51, "Fill opacity:", 201, 0, 255, &ToolSettings::settingsFillOpacity},
    {48, "Line thick:", 223, 1, 64, &ToolSettings::settingsLineThickness},
    {72, "Br. thick:", 223, 1, 64, &ToolSettings::settingsBrushThickness},
    {75, "Br. flat:", 319, 0, 60, &ToolSettings::settingsBrushFlat},
    {78, "Br. angle:", 341, 0, 359, &ToolSettings::settingsBrushAngle},
    {81, "Br. soft:", 363, 1, 100, &ToolSettings::settingsBrushSoftness},
    {86, "AirBr. flow:", 385, 1, 100, &ToolSettings::airBrushFlow},
    {57, "Red tol.:", 223, 0, 255, &ToolSettings::toleranceRed},
    {60, "Green tol.:", 245, 0, 255, &ToolSettings::toleranceGreen},
    {63, "Blue tol.:", 267, 0, 255, &ToolSettings::toleranceBlue},
    {66, "Grey tol.:", 289, 0, 255, &ToolSettings::toleranceGrey},
    {92, "Spr. flow:", 255, 1, 15, &ToolSettings::settingsSpraycanFlow},
    {95, "Spr. size:", 223, 16, 64, &ToolSettings::settingsSpraycanThickness},
    {kFontSizeSlider, "Font size:", 311, 4, 384, &ToolSettings::settingsTextFontSize,
     &ToolSettings::settingsTextFontMinSize, &ToolSettings::settingsTextFontMaxSize},
    {kCharSpaceSlider, "Char sp.:", 397, 50, 200, &ToolSettings::settingsTextFontCharspace},
    {kLineSpaceSlider, "Line sp.:", 419, 50, 200, &ToolSettings::settingsTextFontLinespace},
}};

// A drop-down list at (72, listY), its label (labelId) at (8, labelY).
struct ListBinding {
  int id, labelId;
  const char* label;
  int labelY, listY, width;
  const char* items;  // separated by ';'
  int itemCount;
  SettingsField field;
};

inline constexpr int kFillModeList = 54;
inline constexpr int kBrushShapeList = 70;
inline constexpr int kBrushTypeList = 84;

inline constexpr std::array<ListBinding, 3> kLists = {{
    {kFillModeList, 55, "Fill mode:", 281, 277, 126, "Hollow;Fill;Paper", 3, &ToolSettings::fillMode},
    {kBrushShapeList, 71, "Br. shape:", 259, 255, 126, "Round;Square", 2, &ToolSettings::settingsBrushShape},
    {kBrushTypeList, 85, "Br. type:", 291, 287, 126, "Soft;Hard", 2, &ToolSettings::settingsBrushType},
}};

// Ids of the other controls.
namespace ctl {
inline constexpr int kStatus = 25;
inline constexpr int kPaint = 20, kFill = 21, kPaper = 22, kBackground = 23;
inline constexpr int kDrawOnLabel = 29, kImage = 26, kAlpha = 27, kBoth = 28;
inline constexpr int kSnapToGrid = 33, kShowGrid = 34;
inline constexpr int kGridX = 35, kGridY = 36;  // label id + 20000, up-down id + 10000
inline constexpr int kAntiAlias = 37;
inline constexpr int kOutline = 56;
inline constexpr int kIdenticalTolerance = 69;
inline constexpr int kRefImage = 90, kRefAlpha = 91;
inline constexpr int kFontList = 98, kFontLabel = 99;
inline constexpr int kBold = 103, kItalic = 104, kUnderline = 105;
inline constexpr int kAlignLeft = 106, kAlignCentre = 107, kAlignRight = 108;
inline constexpr int kBrushPreview = 89, kReplacerSize = 115, kReplacerPreview = 118;
inline constexpr int kFirstToolControl = 48, kLastToolControl = 166;
inline constexpr int kFirstDocumentControl = 20, kLastDocumentControl = 57;
}  // namespace ctl

// The ids of the tool-dependent controls a tool shows; none for kNoTool or any other number.
std::span<const int> toolControls(int tool);
bool shownForTool(int tool, int id);
inline bool isToolControl(int id) { return id >= ctl::kFirstToolControl && id <= ctl::kLastToolControl; }
// Enabled exactly while a document is open.
inline bool followsDocument(int id) { return id >= ctl::kFirstDocumentControl && id <= ctl::kLastDocumentControl; }

// The range a slider offers: its own, or for the font size the configured one made sane.
struct SliderRange {
  int minimum, maximum;
};
SliderRange sliderRange(const SliderBinding& slider, const ToolSettings& settings);
// The slider's value: its field held to its range, whatever the settings file said.
int sliderValue(const SliderBinding& slider, const ToolSettings& settings);
const SliderBinding* findSlider(int id);

enum class SliderAction { LineLeft, LineRight, PageLeft, PageRight, Thumb };
// The position after a scroll notification: a line is 1, a page the range maximum / 8, the
// thumb goes where it was dragged; held to the range.
int sliderStep(SliderAction action, int position, int thumb, SliderRange range);

// A list's field after a choice: 0 when nothing is selected (-1), at most the last item.
int listChoice(int selected, int itemCount);

// Colour picked by the eyedropper or a right click (ToolHost::pickColour). `mask` bit 8 sets the alpha
// level to the value's low byte; a mask of 0 or with bit 1, 2, 4 sets paint, fill, paper.
// Returns which of those it changed: bits 1, 2, 4 for the colours, 8 for the alpha level.
unsigned applyPickedColour(ToolSettings& settings, unsigned mask, std::uint32_t value);

// With one tolerance for every channel only the grey tolerance applies.
inline bool channelTolerancesEnabled(const ToolSettings& s) { return s.toleranceIdent == 0; }
inline bool isChannelTolerance(int id) { return id >= 57 && id <= 65; }
inline bool isGreyTolerance(int id) { return id >= 66 && id <= 68; }

}  // namespace tsl
