#include "config/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include "config/config_keys.h"
#include "config/config_paths.h"
#include "config/setting_ranges.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/profile_writer.h"
#include "platform/small_file.h"

namespace tsl {
namespace {

constexpr std::string_view kSection = "Tessaline";

// A value that cannot be one line, or would not be read back whole, is never written.
bool fitsOnOneLine(std::string_view text) {
  return text.size() <= kMaxConfigText && text.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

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

  // A text too long to be ours is dropped whole: a cut folder name names another folder.
  if (entry->kind == ConfigKind::Text) {
    if (fitsOnOneLine(value)) entry->setText(prefs, value);
  } else
    entry->setNumber(prefs, parseWrappingDecimal(value));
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
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Text mode: a carriage return before the line feed is not part of the line.
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    applyLine(line, prefs);
  }
  holdToRanges(prefs);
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
  addLine("[", std::string(kSection).append("]"));
  for (const ConfigEntry& e : configKeyTable())
    if (const auto value = valueText(e, prefs)) addLine(std::string(e.key).append(" = "), *value);
  return out;
}

std::optional<std::string> valueText(const ConfigEntry& entry, const Preferences& prefs) {
  if (entry.kind != ConfigKind::Text) return std::to_string(entry.number(prefs));
  const std::string_view text = entry.text(prefs);
  if (!fitsOnOneLine(text)) return std::nullopt;
  return std::string(text);
}

std::string mergeSettingsText(std::string_view onDisk, const Preferences& atStart, const Preferences& now,
                              std::time_t when) {
  if (onDisk.empty()) return formatSettingsText(now, when);
  std::vector<std::string> values;
  std::vector<ProfileValue> changes;
  values.reserve(configKeyTable().size());
  for (const ConfigEntry& e : configKeyTable()) {
    const auto value = valueText(e, now);
    if (!value || *value == valueText(e, atStart)) continue;
    values.push_back(*value);
    changes.push_back({e.key, values.back()});
  }
  if (changes.empty()) return std::string(onDisk);
  std::string out = putProfileValues(onDisk, kSection, changes, ProfileStyle{true, " = "});
  // The stamp in the header says when the file last changed.
  constexpr std::string_view kStamp = ";Last updated ";
  const std::size_t at = out.starts_with(kStamp) ? 0 : out.find(std::string("\n").append(kStamp));
  if (at != std::string::npos) {
    const std::size_t from = at == 0 ? kStamp.size() : at + 1 + kStamp.size();
    std::size_t to = out.find('\n', from);
    if (to == std::string::npos) to = out.size();
    if (to > from && out[to - 1] == '\r') --to;
    out.replace(from, to - from, timeText(when));
  }
  return out;
}

void loadSettings(Preferences& prefs, const std::filesystem::path& file) {
  if (file.empty()) return;
  if (const auto text = readSmallFile(file, kMaxSettingsFileBytes)) applySettingsText(*text, prefs);
}

bool saveSettings(const Preferences& atStart, const Preferences& now, const std::filesystem::path& file,
                  const std::filesystem::path& lockFile) {
  if (file.empty()) return false;
  std::error_code ec;
  // Nothing else creates the data folder here; without this no preference would ever persist.
  std::filesystem::create_directories(file.parent_path(), ec);
  const FileLock lock(lockFile);
  const std::string onDisk = readSmallFile(file, kMaxSettingsFileBytes).value_or(std::string());
  const std::string text = mergeSettingsText(onDisk, atStart, now, std::time(nullptr));
  if (!onDisk.empty() && text == onDisk) return true;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return writeFileAtomically(file, {bytes, text.size()}) == AtomicWriteResult::Ok;
}

void loadSettings(Preferences& prefs) { loadSettings(prefs, settingsFilePath()); }

bool saveSettings(const Preferences& atStart, const Preferences& now) {
  return saveSettings(atStart, now, settingsFilePath(), settingsLockPath());
}

}  // namespace tsl
