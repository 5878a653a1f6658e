#include "document/text_box.h"

namespace tsl {

Rect TextBox::reach(int imageWidth, int imageHeight) const {
  const ImageBox r = textReach(layout, at, imageWidth, imageHeight);
  return r.right > r.left ? Rect::fromEdges(r.left, r.top, r.right, r.bottom) : Rect{};
}

void TextBox::relayOut(int imageWidth, const ToolSettings& settings) {
  if (metrics) layout = layOutText(edit.text, *metrics, imageWidth - at.x, justificationOf(settings.settingsTextFontJust));
}

}  // namespace tsl
