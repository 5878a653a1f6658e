#pragma once
// The settings file's key table: which key feeds which preference, and how the value is read.
#include <cstdint>
#include <span>
#include <string_view>

#include "config/preferences.h"

namespace tsl {

enum class ConfigKind { Flag, Number, Text };

// Longest text value kept whole, as long as the longest path; a longer one is neither read nor
// written, so a folder is never cut into one that does not exist.
inline constexpr std::size_t kMaxConfigText = 4095;

// Numbers travel as their 32-bit pattern, which is what the file holds ("%u"), so negative
// values and colours pass through unchanged.
struct ConfigEntry {
  std::string_view key;
  ConfigKind kind;
  std::uint32_t (*number)(const Preferences&) = nullptr;
  void (*setNumber)(Preferences&, std::uint32_t) = nullptr;
  std::string_view (*text)(const Preferences&) = nullptr;
  void (*setText)(Preferences&, std::string_view) = nullptr;
};

// Every row in file order.
std::span<const ConfigEntry> configKeyTable();

// The row whose key equals `key` exactly (case matters), or null.
const ConfigEntry* findConfigKey(std::string_view key);

}  // namespace tsl
