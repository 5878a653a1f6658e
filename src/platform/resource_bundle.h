#pragma once
// The family's resource bundle, a binary Qt resource file, checked before anything trusts it.
// Qt's own loader checks only the header and then follows every offset of the file, so the
// check bounds each offset, length, count and name by the bytes, walks the tree visiting each
// entry once, and inflates compressed entries within a cap. Only bytes that pass are handed on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tsl {

// A real bundle holds a few pages of text and a picture.
inline constexpr std::size_t kMaxBundleBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxBundleContent = std::size_t{64} << 20;  // all entries inflated
inline constexpr std::size_t kMaxBundleText = std::size_t{256} << 10;  // each page (.html, .htm, .txt)
inline constexpr std::size_t kMaxBundleEntries = 10000;  // folders and files
inline constexpr std::size_t kMaxBundlePath = 1024;  // UTF-16 units of an entry's whole path
inline constexpr int kMaxBundleDepth = 32;

struct BundleEntry {
  std::string path;  // "/about.html", UTF-8
  std::size_t size = 0;  // its bytes once inflated
};

struct BundleCheck {
  std::string fault;  // empty when the bundle is sound, else what is wrong with it
  std::vector<BundleEntry> entries;  // every file of the tree, in tree order
  bool ok() const { return fault.empty(); }
};

// Versions 1 to 3, entries stored or compressed with zlib. Entries compressed with zstd are
// refused, as their size cannot be checked here.
BundleCheck checkResourceBundle(std::span<const std::uint8_t> bytes);

// The hash Qt looks entry names up by; a folder's entries are sorted by it.
std::uint32_t resourceNameHash(std::u16string_view name);

struct LoadedBundle {
  enum class Status { Ok, Unreadable, Damaged };
  Status status = Status::Unreadable;
  std::vector<std::uint8_t> bytes;  // the checked bytes when Ok
  BundleCheck check;
};

// Reads a regular file of at most kMaxBundleBytes whole and checks it.
LoadedBundle loadResourceBundle(const std::filesystem::path& file);

}  // namespace tsl
