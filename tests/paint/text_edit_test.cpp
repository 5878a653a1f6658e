/*
 * Checks how TextEdit reacts to caret keys and typed characters, and how bytes convert to and from
 * Windows-1252. Each edit case copies its starting text and caret, replays its keys in order, then
 * compares the final state and the result of the last typed character with the expected ones.
 */
#include "paint/text_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsl {
namespace {

// One key: a caret key, or a typed character when key is not set.
struct Key {
  // Set for a caret key; when empty, the key types character instead.
  std::optional<CaretKey> caret;
  char32_t character = 0;
};
Key press(CaretKey k) { return {k, 0}; }
Key type(char32_t c) { return {std::nullopt, c}; }

struct EditCase {
  const char* name;
  TextEdit before;
  std::vector<Key> keys;
  TextEdit after;
  // Result expected from the last typed character; a case that types nothing expects it to stay
  // Changed.
  Typed lastTyped = Typed::Changed;
};

TEST(TextEdit, KeysAndCharactersChangeTextAndCaret) {
  // For example the first case starts at "ac" with the caret at 1; typing 'b' gives "abc" with the
  // caret at 2.
  const std::vector<EditCase> cases = {
      {"typing inserts at the caret", {"ac", 1}, {type('b')}, {"abc", 2}},
      {"Home and End", {"abc", 1}, {press(CaretKey::End), type('d'), press(CaretKey::Home), type('>')}, {">abcd", 1}},
      {"Left stops at 0", {"ab", 1}, {press(CaretKey::Left), press(CaretKey::Left), type('x')}, {"xab", 1}},
      {"Right stops at the end", {"ab", 1}, {press(CaretKey::Right), press(CaretKey::Right), type('x')}, {"abx", 3}},
      {"Backspace deletes before the caret", {"abc", 2}, {type(8)}, {"ac", 1}},
      {"Backspace at 0 changes nothing", {"abc", 0}, {type(8)}, {"abc", 0}, Typed::Unchanged},
      {"Enter is a carriage return", {"ab", 2}, {type(13)}, {"ab\r", 3}},
      {"a line feed is taken as a carriage return", {"ab", 1}, {type(10)}, {"a\rb", 2}},
      {"tab, escape and DEL are ignored", {"ab", 1}, {type(9), type(27), type(127)}, {"ab", 1}, Typed::Unchanged},
      {"Windows-1252 letters become their byte", {"", 0}, {type(U'É'), type(U'€'), type(U'ÿ')}, {"\xC9\x80\xFF", 3}},
      {"characters outside the set are refused", {"a", 1}, {type(U'中')}, {"a", 1}, Typed::Refused},
      {"C1 controls and the set's holes are refused", {"a", 1}, {type(0x85), type(0x8D)}, {"a", 1}, Typed::Refused},
      {"a caret past the end is held to it", {"ab", 9}, {type('c')}, {"abc", 3}},
  };
  for (const EditCase& c : cases) {
    TextEdit edit = c.before;
    // Starts at Changed so that a case made only of caret keys is checked against the default
    // lastTyped.
    Typed last = Typed::Changed;
    for (const Key& k : c.keys) {
      if (k.caret) moveCaret(edit, *k.caret);
      else last = typeCharacter(edit, k.character);
    }
    EXPECT_EQ(edit, c.after) << c.name;
    EXPECT_EQ(last, c.lastTyped) << c.name;
  }
}

TEST(TextEdit, Windows1252RoundTripsEveryByteButItsHoles) {
  int holes = 0;
  for (int b = 0; b < 256; ++b) {
    const char32_t c = fromWindows1252(static_cast<std::uint8_t>(b));
    // A byte with no character comes back as U+FFFD and has nothing to round-trip.
    if (c == 0xFFFD) {
      ++holes;
      continue;
    }
    EXPECT_EQ(toWindows1252(c), b) << b;
  }
  // Exactly five of the 256 bytes have no character.
  EXPECT_EQ(holes, 5);
  EXPECT_EQ(fromWindows1252(0x80), U'€');
  EXPECT_EQ(fromWindows1252(0x9F), U'Ÿ');
  // A code point above 0xFF with no byte in the set converts to a false result.
  EXPECT_FALSE(toWindows1252(0x100));
}

}  // namespace
}  // namespace tsl
