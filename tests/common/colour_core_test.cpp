// The colour rules without a window: button captions, the hexadecimal text.
#include <gtest/gtest.h>

#include "common/colour_caption.h"

namespace tsl {
namespace {

TEST(ColourCaptionTest, WhiteBelow129BlackFrom129) {
  struct Case {
    std::uint32_t colour;
    bool white;
  } cases[] = {
      {0x000000, true},   {0xFFFFFF, false}, {0xA0A0A0, false},
      {0xFF0000, true},   // pure blue: 28
      {0x0000FF, true},   // pure red: 77
      {0x00FF00, false},  // pure green: 150
      // 77·R/255 + 150·G/255 truncated per term: (0, 219, 0) gives 128, (0, 220, 0) gives 129.
      {0x00DB00, true},   {0x00DC00, false},
      // (255, 89, 0): 77 + 52 = 129; (255, 88, 0): 77 + 51 = 128.
      {0x0059FF, false},  {0x0058FF, true},
  };
  for (const Case& c : cases) EXPECT_EQ(captionIsWhite(c.colour), c.white) << std::hex << c.colour;
}

TEST(ColourCaptionTest, FlagsReplaceTheCaptionWithTheColour) {
  const std::uint32_t orange = 0x0080FF;  // red 255, green 128, blue 0
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionRgb), "255,128,0");
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionHex), "FF8000");
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionHashHex), "#FF8000");
  EXPECT_EQ(colourCaption(0x0A0B0C, kColourButtonCaptionHashHex), "#0C0B0A");
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionRgb | kColourButtonCaptionHashHex), "255,128,0");
  EXPECT_FALSE(colourCaption(orange, 0));
  EXPECT_FALSE(colourCaption(orange, kColourButtonNoCaption | kColourButtonNoFocusRect));
  EXPECT_EQ(hashHexText(orange), "#FF8000");
}

}  // namespace
}  // namespace tsl
