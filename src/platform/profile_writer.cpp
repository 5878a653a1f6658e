#include "platform/profile_writer.h"

#include <algorithm>
#include <vector>

#include "platform/profile_text.h"

namespace tsl {
namespace {

using profile::trim;

bool sameName(std::string_view a, std::string_view b, bool caseSensitive) {
  return caseSensitive ? a == b : profile::equalsIgnoringCase(a, b);
}

struct Line {
  std::string_view text;  // with its line end
  std::string_view key;   // empty for blank lines, comments and section headers
  bool header = false;
  std::string_view section;
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    Line line{text.substr(0, end == std::string_view::npos ? text.size() : end + 1)};
    text.remove_prefix(line.text.size());
    const std::string_view body = trim(line.text.substr(0, line.text.find('\n')));
    if (!body.empty() && body.front() == '[') {
      line.header = true;
      const std::size_t close = body.find(']');
      line.section = trim(body.substr(1, close == std::string_view::npos ? close : close - 1));
    } else if (!body.empty() && body.front() != ';') {
      line.key = trim(body.substr(0, body.find('=')));  // a line without "=" names a key too
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string putProfileValues(std::string_view text, std::string_view section, std::span<const ProfileValue> values,
                             const ProfileStyle& style) {
  const std::vector<Line> lines = splitLines(text);
  const std::string_view newline = lines.empty() || lines.front().text.ends_with("\r\n") ? "\r\n" : "\n";
  const auto lineOf = [&](const ProfileValue& v) {
    std::string out(v.key);
    return out.append(style.separator).append(v.value).append(newline);
  };
  const auto valueFor = [&](std::string_view key) -> const ProfileValue* {
    for (const ProfileValue& v : values)
      if (sameName(v.key, key, style.caseSensitiveKeys)) return &v;
    return nullptr;
  };

  std::vector<bool> written(values.size(), false);
  const auto addMissing = [&](std::string& out) {
    for (std::size_t i = 0; i < values.size(); ++i)
      if (!written[i]) {
        written[i] = true;
        out += lineOf(values[i]);
      }
  };
  // The last line may lack its line end; what follows it must start a line of its own.
  const auto endLine = [&](std::string& out) {
    if (!out.empty() && out.back() != '\n') out += newline;
  };

  std::string out;
  out.reserve(text.size() + 64 * values.size());
  bool inSection = false, sectionSeen = false;
  for (const Line& line : lines) {
    if (line.header) {
      if (inSection) addMissing(out);  // the end of our section: the keys it lacked go here
      inSection = sameName(line.section, section, false);
      sectionSeen |= inSection;
    } else if (inSection && !line.key.empty()) {
      if (const ProfileValue* v = valueFor(line.key)) {
        const std::size_t index = static_cast<std::size_t>(v - values.data());
        if (!written[index]) {
          written[index] = true;
          out += lineOf(*v);
        }
        continue;  // a later line of the key would stand beside ours
      }
    }
    out += line.text;
  }
  const bool pending = std::find(written.begin(), written.end(), false) != written.end();
  if (pending) {
    endLine(out);
    if (!sectionSeen) out.append("[").append(section).append("]").append(newline);
    addMissing(out);
  }
  return out;
}

}  // namespace tsl
