#include "editor/settings_controls.h"

#include <algorithm>

namespace tsl {

std::span<const int> toolControls(int tool) {
  return validTool(tool) ? kTools[tool].controls : std::span<const int>{};
}

bool shownForTool(int tool, int id) {
  const auto ids = toolControls(tool);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

SliderRange sliderRange(const SliderBinding& slider, const ToolSettings& settings) {
  if (!slider.minimumField) return {slider.minimum, slider.maximum};
  // Configured bounds: any number may stand there, so keep them positive, ordered and small
  // enough for a text size.
  constexpr int kLargest = 1000;
  const int lo = std::clamp(settings.*slider.minimumField, 1, kLargest);
  const int hi = std::clamp(settings.*slider.maximumField, lo, kLargest);
  return {lo, hi};
}

int sliderValue(const SliderBinding& slider, const ToolSettings& settings) {
  const SliderRange r = sliderRange(slider, settings);
  return std::clamp(settings.*slider.field, r.minimum, r.maximum);
}

const SliderBinding* findSlider(int id) {
  for (const SliderBinding& s : kSliders)
    if (s.id == id) return &s;
  return nullptr;
}

int sliderStep(SliderAction action, int position, int thumb, SliderRange range) {
  const int page = range.maximum / 8;
  long long next = position;
  switch (action) {
    case SliderAction::LineLeft: next -= 1; break;
    case SliderAction::LineRight: next += 1; break;
    case SliderAction::PageLeft: next -= page; break;
    case SliderAction::PageRight: next += page; break;
    case SliderAction::Thumb: next = thumb; break;
  }
  return static_cast<int>(std::clamp<long long>(next, range.minimum, range.maximum));
}

int listChoice(int selected, int itemCount) { return std::clamp(selected, 0, std::max(itemCount - 1, 0)); }

unsigned applyPickedColour(ToolSettings& settings, unsigned mask, std::uint32_t value) {
  unsigned changed = 0;
  if (mask & 8u) {
    settings.settingsAlphaLevel = static_cast<std::int32_t>(value & 0xFFu);
    changed |= 8u;
  }
  const std::uint32_t colour = value & 0xFFFFFFu;
  const struct {
    unsigned bit;
    std::uint32_t ToolSettings::*field;
  } colours[] = {{1u, &ToolSettings::settingsForegroundColor},
                 {2u, &ToolSettings::settingsBackgroundColor},
                 {4u, &ToolSettings::settingsPaperColor}};
  for (const auto& c : colours)
    if (mask == 0 || (mask & c.bit)) {
      settings.*c.field = colour;
      changed |= c.bit;
    }
  return changed;
}

}  // namespace tsl
