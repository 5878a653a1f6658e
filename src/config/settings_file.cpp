#include "config/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "config/config_keys.h"
#include "config/config_paths.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"

namespace tsl {
namespace {

// Lines are read through a 260-byte buffer: a longer line arrives in pieces of 259 bytes,
// each taken as a line of its own.
constexpr std::size_t kLinePiece = 259;

bool isControl(char c) { return static_cast<unsigned char>(c) < 32; }

// Decimal with optional sign, stopping at the first non-digit, wrapping modulo 2^32.
std::uint32_t parseWrappingDecimal(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::uint32_t value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10u + (s[i] - '0');
  return negative ? 0u - value : value;
}

void applyLine(std::string_view line, Preferences& prefs) {
  if (!line.empty() && line.front() == ';') return;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (isControl(line[i])) {
      line = line.substr(0, i);
      break;
    }
  std::size_t keyEnd = 0;
  while (keyEnd < line.size() && static_cast<unsigned char>(line[keyEnd]) > 32 &&
         line[keyEnd] != '=')
    ++keyEnd;
  const ConfigEntry* entry = findConfigKey(line.substr(0, keyEnd));
  if (!entry) return;

  std::size_t pos = keyEnd;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  // A key without "=" is no assignment: ignore the line rather than zero the value.
  if (pos == line.size() || line[pos] != '=') return;
  while (pos < line.size() && line[pos] == '=') ++pos;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  const std::string_view value = line.substr(pos);

  if (entry->kind == ConfigKind::Text)
    entry->setText(prefs, value.substr(0, kMaxConfigText));
  else
    entry->setNumber(prefs, parseWrappingDecimal(value));
}

// What a text value can be written as, so that it reads back as itself and as nothing else:
// the reader stops at a control character and splits lines longer than its piece, and a line
// break or a split would let the rest of the value pose as a line of its own.
std::string_view writableText(std::string_view key, std::string_view text) {
  const std::size_t room = kLinePiece - std::min(kLinePiece, key.size() + 3);
  text = text.substr(0, std::min(room, kMaxConfigText));
  for (std::size_t i = 0; i < text.size(); ++i)
    if (isControl(text[i])) return text.substr(0, i);
  return text;
}

// The C library's 24-character time text, in English whatever the locale.
std::string timeText(std::time_t now) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm t{};
  if (!localtime_r(&now, &t)) t = std::tm{};
  char full[64];
  std::snprintf(full, sizeof full, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[(t.tm_wday % 7 + 7) % 7],
                kMonths[(t.tm_mon % 12 + 12) % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                t.tm_year + 1900);
  char fixed[32];
  std::snprintf(fixed, sizeof fixed, "%24.24s", full);
  return fixed;
}

}  // namespace

void applySettingsText(std::string_view text, Preferences& prefs) {
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Text mode: a carriage return before a line feed is not part of the line.
    line.clear();
    while (pos < text.size() && line.size() < kLinePiece) {
      const char c = text[pos++];
      if (c == '\r' && pos < text.size() && text[pos] == '\n') continue;
      line.push_back(c);
      if (c == '\n') break;
    }
    applyLine(line, prefs);
  }
}

std::string formatSettingsText(const Preferences& prefs, std::time_t now) {
  std::string out;
  out.reserve(4096);
  const auto addLine = [&out](std::string_view a, std::string_view b = {}) {
    out.append(a).append(b).append("\r\n");
  };
  addLine(";Tessaline Icon Edior Lumo configuration file");
  addLine(";Edit this at your own risk");
  addLine(";", "TessalineReziVadi");
  addLine(";Last updated ", timeText(now));
  addLine(";");
  addLine("[Tessaline]");
  for (const ConfigEntry& e : configKeyTable()) {
    out.append(e.key).append(" = ");
    if (e.kind == ConfigKind::Text)
      addLine(writableText(e.key, e.text(prefs)));
    else
      addLine(std::to_string(e.number(prefs)));
  }
  return out;
}

void loadSettings(Preferences& prefs, const std::filesystem::path& file) {
  if (file.empty()) return;
  if (const auto text = readSmallFile(file, kMaxSettingsFileBytes)) applySettingsText(*text, prefs);
}

bool saveSettings(const Preferences& prefs, const std::filesystem::path& file) {
  if (file.empty()) return false;
  std::error_code ec;
  // Nothing else creates the data folder here; without this no preference would ever persist.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::string text = formatSettingsText(prefs, std::time(nullptr));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return writeFileAtomically(file, {bytes, text.size()}) == AtomicWriteResult::Ok;
}

void loadSettings(Preferences& prefs) { loadSettings(prefs, settingsFilePath()); }

bool saveSettings(const Preferences& prefs) { return saveSettings(prefs, settingsFilePath()); }

}  // namespace tsl
