#pragma once
// The text of a text box and the keys that edit it. The text is kept in Windows-1252, one byte
// per character, lines separated by carriage returns; the caret is an index 0 ... size.
#include <cstdint>
#include <optional>
#include <string>

namespace tsl {

inline constexpr char kCarriageReturn = '\r';

struct TextEdit {
  std::string text;
  int caret = 0;
  friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

enum class CaretKey { Home, End, Left, Right };

// Home and End jump to the ends; Left and Right stop there.
void moveCaret(TextEdit& edit, CaretKey key);

enum class Typed {
  Changed,    // the text or the caret changed
  Unchanged,  // a control character with no meaning here, or Backspace at the start
  Refused,    // a character this text cannot hold: the caller sounds the beep
};

// One character as typed. Backspace (8) deletes before the caret; line feed is taken as a
// carriage return; other control characters (and DEL) are ignored; any other character of the
// Windows-1252 set is inserted at the caret.
Typed typeCharacter(TextEdit& edit, char32_t character);

// The Windows-1252 byte of a character, none for characters the set lacks (its five holes
// 0x81, 0x8D, 0x8F, 0x90, 0x9D included).
std::optional<std::uint8_t> toWindows1252(char32_t character);
// The character of a byte; the holes map to U+FFFD.
char32_t fromWindows1252(std::uint8_t byte);

}  // namespace tsl
