#pragma once
// A reader for "[section]" / "key=value" preference files with the semantics of the Windows
// profile functions: names compared without regard to case, blanks around names and values
// dropped, one pair of enclosing quotes removed, the first occurrence winning. Values are read
// whole; a line whose value is longer than a path can be is dropped, never cut.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsl {

class ProfileFile {
 public:
  // Reading stops here; a preference file is a few kilobytes.
  static constexpr std::size_t kMaxBytes = 1 << 20;
  // The longest value kept, as long as the longest path.
  static constexpr std::size_t kMaxValueBytes = 4095;

  ProfileFile() = default;
  static ProfileFile parse(std::string_view text);
  // An absent or unreadable file reads as an empty one: every call gives its default.
  static ProfileFile load(const std::filesystem::path& path);

  // The value's leading decimal integer (sign allowed, wrapping at 32 bits, 0 without digits);
  // `fallback` when the key is absent.
  std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) const;

  // The value; `fallback` (without trailing blanks) when the key is absent. A key present with
  // an empty value gives an empty text.
  std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;

 private:
  // Places in text_, so that no line is ever copied and a long section name is held once.
  struct Piece {
    std::uint32_t pos = 0, size = 0;
  };
  struct Entry {
    std::uint32_t section;  // index into sections_
    Piece key, value;
  };
  std::string_view view(Piece p) const { return std::string_view(text_).substr(p.pos, p.size); }
  std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
  std::string text_;
  std::vector<Piece> sections_;
  std::vector<Entry> entries_;
};

}  // namespace tsl
