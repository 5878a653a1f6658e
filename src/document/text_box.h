#pragma once
// An open text box: the text typed so far with its caret, where the box stands on the image and
// the text laid out in it. It lies over the image until its edit ends and lays the text down.
#include <optional>

#include "icon/geometry.h"
#include "paint/text_edit.h"
#include "paint/text_layout.h"

namespace tsl {

struct TextBox {
  TextEdit edit;
  Point at;  // the box's top-left image pixel
  std::optional<TextMetrics> metrics;  // none when the renderer could not measure the font
  TextLayout layout;

  // The box in image pixels: at its top-left, as wide and tall as the layout.
  Rect box() const { return {at.x, at.y, layout.width, layout.height}; }
  // The image pixels laying the text down may change, within an image of that size; empty
  // when none.
  Rect reach(int imageWidth, int imageHeight) const;
  // Lays the text out afresh in the room between the box and the image's right edge.
  void relayOut(int imageWidth, const ToolSettings& settings);
};

}  // namespace tsl
