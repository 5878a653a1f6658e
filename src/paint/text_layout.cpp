#include "paint/text_layout.h"

#include <algorithm>
#include <string>

#include "paint/text_edit.h"

namespace tsl {
namespace {

// The letters 0xC0 ... 0xFF that carry an accent, in code order, and their base letters.
constexpr std::string_view kAccented =
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB"
    "\xDC\xDD\xDF\xE0\xE1\xE2\xE3\xE4\xE5\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6"
    "\xF8\xF9\xFA\xFB\xFC\xFD\xFF";
constexpr std::string_view kBase = "AAAAAACEEEEIIIINOOOOOOUUUUYBaaaaaaceeeeiiiionoooooouuuuyy";
static_assert(kAccented.size() == 57 && kBase.size() == 57);

// The spacing controls' range; a settings file may hold anything.
constexpr int kMinSpacing = 50, kMaxSpacing = 200;
constexpr int kMinFontSize = 1, kMaxFontSize = 1024;

bool measurable(std::uint8_t byte) {
  return byte >= 32 && byte != 127 && toWindows1252(fromWindows1252(byte)) == byte;
}

}  // namespace

std::uint8_t foldAccent(std::uint8_t byte) {
  const auto at = kAccented.find(static_cast<char>(byte));
  return at == std::string_view::npos ? byte : static_cast<std::uint8_t>(kBase[at]);
}

GlyphFont textFont(const ToolSettings& settings) {
  return GlyphFont{settings.settingsTextFontName, std::clamp(settings.settingsTextFontSize, kMinFontSize, kMaxFontSize),
                   settings.settingsTextFontBold != 0, settings.settingsTextFontItal != 0,
                   settings.settingsTextFontUnderscore != 0};
}

std::optional<TextMetrics> measureText(ShapeRenderer& renderer, const GlyphFont& font, int charSpacing,
                                       int lineSpacing, bool accentCompensation) {
  TextMetrics metrics;
  const auto height = renderer.fontHeight(font);
  if (!height) return std::nullopt;
  metrics.lineHeight = *height * lineSpacing / 100;
  metrics.cellHeight = *height;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    if (!measurable(byte)) continue;
    const auto width = renderer.measureGlyph(font, accentCompensation ? foldAccent(byte) : byte);
    if (!width) return std::nullopt;
    metrics.advance[byte] = *width * charSpacing / 100;
  }
  return metrics;
}

std::optional<TextMetrics> measureText(ShapeRenderer& renderer, const ToolSettings& settings) {
  return measureText(renderer, textFont(settings),
                     std::clamp(settings.settingsTextFontCharspace, kMinSpacing, kMaxSpacing),
                     std::clamp(settings.settingsTextFontLinespace, kMinSpacing, kMaxSpacing),
                     settings.settingsTextAccentCompensation != 0);
}

Justification justificationOf(int settingsValue) {
  return settingsValue == 0 ? Justification::Left : settingsValue == 1 ? Justification::Centre : Justification::Right;
}

TextLayout layOutText(std::string_view text, const TextMetrics& metrics, int room, Justification justification) {
  TextLayout layout;
  layout.lineHeight = metrics.lineHeight;
  const int limit = std::max(1, room - kTextRightMargin);
  const int n = static_cast<int>(text.size());
  auto advance = [&](int k) { return metrics.advance[static_cast<std::uint8_t>(text[k])]; };

  TextLine line;
  int trailing = 0;  // the width of the spaces that end the line so far
  // Spaces where a line wraps are not part of its width: they neither widen the box nor move
  // a centred or right-justified line off the others.
  auto breakLine = [&](int next, bool wrapped) {
    if (wrapped) line.width -= trailing;
    layout.lines.push_back(line);
    line = TextLine{next, 0, 0, 0};
    trailing = 0;
  };
  // A word, or a piece of one: the letters decide whether it fits, its spaces go along.
  auto place = [&](int first, int count, int letters, int spaces) {
    if (line.count > 0 && line.width + letters > limit) breakLine(first, true);
    line.count += count;
    line.width += letters + spaces;
    trailing = spaces;
  };

  for (int i = 0; i < n;) {
    const int start = i;
    int letters = 0;
    while (i < n && text[i] != ' ' && text[i] != kCarriageReturn) letters += advance(i++);
    const int lettersEnd = i;
    int spaces = 0;
    while (i < n && text[i] == ' ') spaces += advance(i++);
    const bool forced = i < n && text[i] == kCarriageReturn;
    if (forced) ++i;

    int first = start;
    if (letters > limit) {
      // Too long for any line: whole lines of it, each cut before the letter that would
      // overflow (a letter wider than the line still goes alone), the rest a word of its own.
      for (;;) {
        int piece = 0, k = first;
        while (k < lettersEnd && (k == first || piece + advance(k) <= limit)) piece += advance(k++);
        if (k == lettersEnd) break;
        place(first, k - first, piece, 0);
        breakLine(k, true);
        letters -= piece;
        first = k;
      }
    }
    place(first, i - first, letters, spaces);
    if (forced) breakLine(i, false);
  }
  // Spaces typed at the end count only as far as the room goes, so the box never outgrows it.
  line.width = std::min(line.width, std::max(limit, line.width - trailing));
  layout.lines.push_back(line);

  int widest = 0;
  for (const TextLine& l : layout.lines) widest = std::max(widest, l.width);
  layout.width = widest + kTextRightMargin;
  layout.height = layout.lineHeight * static_cast<int>(layout.lines.size());
  for (TextLine& l : layout.lines) {
    switch (justification) {
      case Justification::Left: l.x = 0; break;
      case Justification::Centre: l.x = (layout.width - l.width) / 2; break;
      case Justification::Right: l.x = layout.width - (l.width + kTextRightMargin); break;
    }
  }
  return layout;
}

CaretBar caretBar(const TextLayout& layout, std::string_view text, const TextMetrics& metrics, int caret) {
  caret = std::clamp(caret, 0, static_cast<int>(text.size()));
  std::size_t index = 0;
  while (index + 1 < layout.lines.size() && layout.lines[index + 1].first <= caret) ++index;
  const TextLine& line = layout.lines[index];
  int pen = line.x;
  for (int k = line.first; k < caret; ++k) pen += metrics.advance[static_cast<std::uint8_t>(text[k])];
  const int x = std::max(0, std::min(pen + 1, layout.width - kCaretWidth));
  return CaretBar{x, static_cast<int>(index) * layout.lineHeight, layout.lineHeight};
}

std::vector<PlacedGlyph> placeGlyphs(const TextLayout& layout, std::string_view text, const TextMetrics& metrics) {
  std::vector<PlacedGlyph> glyphs;
  glyphs.reserve(text.size());
  int y = 0;
  for (const TextLine& line : layout.lines) {
    int pen = line.x;
    for (int k = line.first; k < line.first + line.count; ++k) {
      const auto byte = static_cast<std::uint8_t>(text[k]);
      if (byte != kCarriageReturn) glyphs.push_back({byte, pen, y});
      pen += metrics.advance[byte];
    }
    y += layout.lineHeight;
  }
  return glyphs;
}

ImageBox textReach(const TextLayout& layout, Point box, int imageWidth, int imageHeight) {
  const long long l = std::max<long long>(0LL + box.x - kTextMaskMargin, 0);
  const long long t = std::max<long long>(0LL + box.y - kTextMaskMargin, 0);
  const long long r = std::min<long long>(0LL + box.x + layout.width + kTextMaskMargin, imageWidth);
  const long long b = std::min<long long>(0LL + box.y + layout.height + kTextMaskMargin, imageHeight);
  if (l >= r || t >= b) return {};
  return ImageBox{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

std::optional<PackedBitmap> textMask(ShapeRenderer& renderer, const GlyphFont& font,
                                     const std::vector<PlacedGlyph>& glyphs, int cellHeight, ImageBox part,
                                     Point box) {
  auto mask = PackedBitmap::create(part.right - part.left, part.bottom - part.top, standardPalette(8), 8);
  if (!mask) return std::nullopt;
  // A glyph may reach out of its cell by the margin; one that starts past the part's right
  // edge or whose cell ends above it or starts below it cannot touch it.
  const long long dx = 0LL + box.x - part.left, dy = 0LL + box.y - part.top;
  const long long w = mask->width(), h = mask->height();
  for (const PlacedGlyph& g : glyphs) {
    const long long x = g.x + dx, y = g.y + dy;
    if (x - kTextMaskMargin >= w || y - kTextMaskMargin >= h || y + cellHeight + kTextMaskMargin <= 0) continue;
    if (x + 4LL * cellHeight + kTextMaskMargin <= 0) continue;  // far left: no glyph is that wide
    if (!renderer.drawGlyph(font, g.byte, *mask, static_cast<int>(x), static_cast<int>(y), 255)) return std::nullopt;
  }
  return mask;
}

bool commitText(ShapeRenderer& renderer, const ToolSettings& settings, std::string_view text, const TextLayout& layout,
                const TextMetrics& metrics, PackedBitmap& colour, PackedBitmap& alpha, Point box) {
  if (!planesFit(colour, alpha)) return false;
  const ImageBox part = textReach(layout, box, colour.width(), colour.height());
  if (text.empty() || (settings.settingsDrawOn & 3) == 0 || part.right <= part.left) return true;
  const auto mask =
      textMask(renderer, textFont(settings), placeGlyphs(layout, text, metrics), metrics.cellHeight, part, box);
  if (!mask) return false;
  ShapeInk ink;
  ink.fillColour = settings.settingsBackgroundColor & 0xFFFFFFu;
  ink.opacity = std::clamp(settings.settingsFillOpacity, 0, 255);
  ink.alphaLevel = std::clamp(settings.settingsAlphaLevel, 0, 255);
  ink.drawOn = settings.settingsDrawOn;
  blendShapeMasks(colour, alpha, {part.left, part.top}, &*mask, nullptr, ink);
  return true;
}

}  // namespace tsl
