#pragma once
// The text tool's pixel work: measuring a text through the glyph renderer, laying it out with
// word wrapping and justification, placing the caret, and laying the finished text into the
// colour and alpha planes. Everything is in image pixels, relative to the text box's top-left.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "paint/tool_settings.h"
#include "icon/packed_bitmap.h"
#include "paint/shape_commit.h"
#include "paint/shape_renderer.h"

namespace tsl {

// Right-justified lines end this far inside the box, which is that much wider than its widest line.
inline constexpr int kTextRightMargin = 2;
inline constexpr int kCaretWidth = 2;
// The finished text is drawn into masks this much larger on every side than the box, so
// glyphs that reach out of their cells (italics, swashes) keep their ends.
inline constexpr int kTextMaskMargin = 4;

// An accented letter's base letter (É -> E, ß -> B, ÿ -> y); every other byte is itself.
std::uint8_t foldAccent(std::uint8_t byte);

// The typeface, size and style the tool settings ask for.
GlyphFont textFont(const ToolSettings& settings);

// What the layout needs of a font: each byte's advance and the line height, both in pixels.
struct TextMetrics {
  std::array<int, 256> advance{};  // control characters (carriage return among them) take 0
  int lineHeight = 0;
  int cellHeight = 0;  // the font's own height: how tall a glyph's cell is, whatever the line spacing
};

// Advance = the renderer's width x charSpacing / 100, measured on the folded letter when
// accentCompensation is set, so accents never change the spacing; line height = the font's
// height x lineSpacing / 100. Both truncated. None when the renderer cannot measure the font.
std::optional<TextMetrics> measureText(ShapeRenderer& renderer, const GlyphFont& font, int charSpacing,
                                       int lineSpacing, bool accentCompensation);
std::optional<TextMetrics> measureText(ShapeRenderer& renderer, const ToolSettings& settings);

// One line: the characters [first, first + count) of the text (a carriage return that ends it
// included), their total advance, and where the line starts in the box.
struct TextLine {
  int first = 0, count = 0;
  int width = 0;
  int x = 0;
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct TextLayout {
  std::vector<TextLine> lines;  // at least one, empty for an empty text
  int lineHeight = 0;
  int width = 0, height = 0;  // the box: widest line plus the right margin, lines x line height
};

enum class Justification { Left = 0, Centre = 1, Right = 2 };
// The settings' value: 0 left, 1 centre, anything else right.
Justification justificationOf(int settingsValue);

// Words are runs of characters other than space and carriage return with the spaces after
// them; a carriage return ends its word and the line. A line takes words while their letters
// fit in `room` (the box may not grow past it) less the right margin; the first word that
// does not fit starts the next line, and a word that fits on no line is cut where it stops
// fitting. Spaces where a line wraps do not count in its width; those at the end of the text
// count as far as the room goes.
TextLayout layOutText(std::string_view text, const TextMetrics& metrics, int room, Justification justification);

// A bar kCaretWidth wide and one line tall, one pixel after the pen position of the caret's
// character; held inside the box.
struct CaretBar {
  int x = 0, y = 0, height = 0;
  friend bool operator==(const CaretBar&, const CaretBar&) = default;
};
CaretBar caretBar(const TextLayout& layout, std::string_view text, const TextMetrics& metrics, int caret);

// Every character but the line breaks, with the top-left corner of its character cell.
struct PlacedGlyph {
  std::uint8_t byte = 0;
  int x = 0, y = 0;
  friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};
std::vector<PlacedGlyph> placeGlyphs(const TextLayout& layout, std::string_view text, const TextMetrics& metrics);

// The text's coverage at full strength over the image pixels `part`, with the box's top-left at
// image pixel `box`. Glyphs entirely outside `part` are not drawn, so the mask never outgrows
// the image however long the text. None when the mask cannot be made or a glyph not drawn.
std::optional<PackedBitmap> textMask(ShapeRenderer& renderer, const GlyphFont& font,
                                     const std::vector<PlacedGlyph>& glyphs, int cellHeight, ImageBox part,
                                     Point box);

// Lays the laid-out text into the planes with the box's top-left at image pixel `box`:
// where `settingsDrawOn` has bit 0 the colour moves towards the fill colour
// (settingsBackgroundColor) by the coverage times settingsFillOpacity; where it has bit 1 the
// alpha moves towards settingsAlphaLevel by the coverage. The mask reaches kTextMaskMargin
// beyond the box on every side and is clipped to the image. False, with the planes unchanged,
// when the planes do not fit together or the mask cannot be made.
bool commitText(ShapeRenderer& renderer, const ToolSettings& settings, std::string_view text, const TextLayout& layout,
                const TextMetrics& metrics, PackedBitmap& colour, PackedBitmap& alpha, Point box);

// The image pixels a commit may change: the box grown by the mask margin, within the image.
// Empty (right <= left) when none.
ImageBox textReach(const TextLayout& layout, Point box, int imageWidth, int imageHeight);

}  // namespace tsl
