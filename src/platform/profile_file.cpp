#include "platform/profile_file.h"

#include <algorithm>

#include "platform/profile_text.h"
#include "platform/small_file.h"

namespace tsl {

using profile::equalsIgnoringCase;
using profile::trim;

ProfileFile ProfileFile::parse(std::string_view input) {
  ProfileFile file;
  input = input.substr(0, kMaxBytes);
  if (input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
  file.text_.assign(input);
  const std::string_view text = file.text_;
  const auto piece = [text](std::string_view part) {
    return Piece{static_cast<std::uint32_t>(part.data() - text.data()),
                 static_cast<std::uint32_t>(part.size())};
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.find('\0') != std::string_view::npos) continue;  // no text of ours; never cut
    line = trim(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      file.sections_.push_back(piece(trim(line.substr(1, close == std::string_view::npos ? close : close - 1))));
      continue;
    }
    if (file.sections_.empty()) continue;  // no section yet: nothing can ask for it
    const std::size_t eq = line.find('=');
    std::string_view value = eq == std::string_view::npos ? line.substr(line.size()) : trim(line.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (value.size() > kMaxValueBytes) continue;
    file.entries_.push_back({static_cast<std::uint32_t>(file.sections_.size() - 1),
                             piece(trim(line.substr(0, eq))), piece(value)});
  }
  return file;
}

ProfileFile ProfileFile::load(const std::filesystem::path& path) {
  if (path.empty()) return {};
  const auto text = readSmallFile(path, kMaxBytes);
  return text ? parse(*text) : ProfileFile();
}

std::optional<std::string_view> ProfileFile::find(std::string_view section,
                                                  std::string_view key) const {
  for (const Entry& e : entries_)
    if (equalsIgnoringCase(view(e.key), key) && equalsIgnoringCase(view(sections_[e.section]), section))
      return view(e.value);
  return std::nullopt;
}

std::int32_t ProfileFile::readInt(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const auto value = find(section, key);
  if (!value) return fallback;
  std::size_t i = 0;
  bool negative = false;
  if (i < value->size() && ((*value)[i] == '-' || (*value)[i] == '+')) negative = (*value)[i++] == '-';
  std::uint32_t n = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i)
    n = n * 10u + static_cast<std::uint32_t>((*value)[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - n : n);
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  std::string_view result;
  if (const auto value = find(section, key)) {
    result = *value;
  } else {
    result = fallback;
    while (!result.empty() && result.back() == ' ') result.remove_suffix(1);
  }
  return std::string(result);
}

}  // namespace tsl
