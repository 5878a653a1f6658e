#include "colour/colour_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <span>
#include <system_error>
#include <utility>

#include "paint/text_edit.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"

namespace tsl {
namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal integer as the C library's atoi reads it (leading white space, a sign, digits),
// kept modulo 2^32 so that any length of digits is harmless; the low 8 bits are the channel.
std::uint32_t readChannel(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  std::uint32_t value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    value = value * 10u + static_cast<std::uint32_t>(text[pos] - '0');
  return (negative ? 0u - value : value) & 0xFFu;
}

// Past the next comma and any commas after it; npos when there is none.
std::size_t nextField(std::string_view text, std::size_t pos) {
  pos = text.find(',', pos);
  if (pos == std::string_view::npos) return pos;
  while (pos < text.size() && text[pos] == ',') ++pos;
  return pos;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The name as shown with ASCII letters in lower case: a name read as Windows-1252 sorts
// beside its UTF-8 twin.
std::string sortKey(const std::string& name) {
  std::string key = colourNameText(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

std::string_view cutName(std::string_view name) {
  if (name.size() <= kMaxColourNameBytes) return name;
  // Not inside a UTF-8 sequence (at most three bytes back; other bytes are cut where they are).
  std::size_t end = kMaxColourNameBytes;
  while (end > kMaxColourNameBytes - 3 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  if ((static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) end = kMaxColourNameBytes;
  return name.substr(0, end);
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t c = 0;
    if (b < 0x80) length = 1, c = b;
    else if (b >= 0xC2 && b <= 0xDF) length = 2, c = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) length = 3, c = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) length = 4, c = b & 0x07;
    else return false;
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = c << 6 | (next & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past the last code point.
    if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

std::string colourNameText(std::string_view name) {
  if (isValidUtf8(name)) return std::string(name);
  std::string text;
  text.reserve(name.size() * 2);
  for (char c : name) appendUtf8(text, fromWindows1252(static_cast<unsigned char>(c)));
  return text;
}

std::optional<ColourEntry> parseColourLine(std::string_view line) {
  line = line.substr(0, line.find('\0'));  // the rest of a line with a NUL is never seen
  line = line.substr(0, line.find('\n'));
  line = line.substr(0, line.find('\r'));
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;

  std::size_t pos = equals;
  while (pos < line.size() && (line[pos] == '=' || line[pos] == ' ' || line[pos] == '\t' ||
                               line[pos] == '\b'))
    ++pos;
  const std::uint32_t red = readChannel(line, pos);
  pos = nextField(line, pos);
  if (pos == std::string_view::npos) return std::nullopt;
  const std::uint32_t green = readChannel(line, pos);
  pos = nextField(line, pos);
  if (pos == std::string_view::npos) return std::nullopt;
  const std::uint32_t blue = readChannel(line, pos);
  return ColourEntry{std::string(line.substr(0, equals)), red | green << 8 | blue << 16};
}

ColourTable parseColourTable(std::string_view text) {
  ColourTable table;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::string_view piece = text.substr(pos, kColourLineBytes);
    const std::size_t lineFeed = piece.find('\n');
    if (lineFeed != std::string_view::npos) piece = piece.substr(0, lineFeed + 1);
    pos += piece.size();
    if (auto entry = parseColourLine(piece)) table.push_back(std::move(*entry));
  }
  return table;
}

std::string formatColourTable(const ColourTable& table) {
  std::string text;
  for (const ColourEntry& e : table) {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "=%u,%u,%u\n", e.colour & 0xFFu, e.colour >> 8 & 0xFFu,
                  e.colour >> 16 & 0xFFu);
    text += cutName(e.name);
    text += numbers;
  }
  return text;
}

void sortColourTable(ColourTable& table) {
  // Keys made once, not at every comparison: a table may hold many thousands of names.
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) keys.emplace_back(sortKey(table[i].name), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
  });
  ColourTable sorted;
  sorted.reserve(table.size());
  for (const auto& key : keys) sorted.push_back(std::move(table[key.second]));
  table = std::move(sorted);
}

std::optional<std::size_t> findColour(const ColourTable& table, std::uint32_t colour) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].colour == (colour & 0xFFFFFFu)) return i;
  return std::nullopt;
}

std::optional<ColourTable> loadColourTable(const std::filesystem::path& file) {
  const auto text = readSmallFile(file, kMaxColourTableBytes);
  if (!text) return std::nullopt;
  return parseColourTable(*text);
}

TableWriteResult writeTableBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return {false, ec.message()};
  }
  errno = 0;
  const auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const AtomicWriteResult result = writeFileAtomically(file, data);
  const int error = errno;
  if (result == AtomicWriteResult::Ok) return {};
  if (error != 0) return {false, std::generic_category().message(error)};
  switch (result) {
    case AtomicWriteResult::CreateFailed: return {false, "the file could not be created"};
    case AtomicWriteResult::WriteFailed: return {false, "the file could not be written completely"};
    default: return {false, "the old file could not be replaced"};
  }
}

TableWriteResult saveColourTable(const std::filesystem::path& file, const ColourTable& table) {
  return writeTableBytes(file, formatColourTable(table));
}

}  // namespace tsl
