/*
 * Converts characters to and from Windows-1252 and applies caret keys and typed characters to a
 * TextEdit's byte string. typeCharacter clamps the caret first, handles Backspace, turns line feed
 * into a carriage return and drops other controls. It inserts only bytes that toWindows1252
 * accepts, so the text holds nothing a glyph cannot be looked up for.
 */
#include "paint/text_edit.h"

#include <algorithm>
#include <array>

namespace tsl {
namespace {

// Marks table slots with no character; fromWindows1252 returns it for those bytes.
constexpr char32_t kHole = 0xFFFD;

// 0x80 ... 0x9F, where the set differs from Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, kHole,  0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kHole,  0x017D, kHole,   // 88
    kHole,  0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kHole,  0x017E, 0x0178,  // 98
};

constexpr char32_t kBackspace = 8, kLineFeed = 10, kDelete = 127;

}  // namespace

std::optional<std::uint8_t> toWindows1252(char32_t character) {
  // ASCII and 0xA0 to 0xFF share their code points with Latin-1, so the byte is the character
  // itself.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<std::uint8_t>(character);
  // Without this check, the table search below would match U+FFFD at its first hole and return
  // 0x81.
  if (character == kHole) return std::nullopt;
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == character) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

char32_t fromWindows1252(std::uint8_t byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

void moveCaret(TextEdit& edit, CaretKey key) {
  const int length = static_cast<int>(edit.text.size());
  switch (key) {
    case CaretKey::Home: edit.caret = 0; break;
    case CaretKey::End: edit.caret = length; break;
    case CaretKey::Left: if (edit.caret >= 1) --edit.caret; break;
    case CaretKey::Right: if (edit.caret < length) ++edit.caret; break;
  }
}

Typed typeCharacter(TextEdit& edit, char32_t character) {
  // The caret may arrive outside 0 to size, and erase and insert need a valid index.
  edit.caret = std::clamp(edit.caret, 0, static_cast<int>(edit.text.size()));
  if (character == kBackspace) {
    if (edit.caret < 1) return Typed::Unchanged;
    edit.text.erase(static_cast<std::size_t>(edit.caret - 1), 1);
    --edit.caret;
    return Typed::Changed;
  }
  if (character == kLineFeed) character = static_cast<char32_t>(kCarriageReturn);
  if ((character < 32 && character != static_cast<char32_t>(kCarriageReturn)) || character == kDelete)
    return Typed::Unchanged;
  const auto byte = toWindows1252(character);
  // A character with no byte, such as U+0100, is refused rather than ignored.
  if (!byte) return Typed::Refused;
  edit.text.insert(static_cast<std::size_t>(edit.caret), 1, static_cast<char>(*byte));
  ++edit.caret;
  return Typed::Changed;
}

}  // namespace tsl
