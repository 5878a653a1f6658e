#pragma once
// The recent-file list behind the File menu: newest first, at most ten entries, kept in a
// small text file of "path,stamp" lines.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsl {

inline constexpr const char* kRecentFilesName = "ReziVadiorFileMenu.txt";
inline constexpr int kMaxRecentFiles = 10;
// Longer lines are no path of this platform; they are skipped, never split.
inline constexpr std::size_t kMaxRecentPath = 4095;

struct RecentFile {
  std::string path;
  std::int64_t stamp = 0;  // seconds since 1970
  bool operator==(const RecentFile&) const = default;
};

using FileExists = std::function<bool(const std::string& path)>;
bool regularFileExists(const std::string& path);

class RecentFileList {
 public:
  // The capacity is clamped to 0 ... 10; 0 keeps nothing.
  explicit RecentFileList(int capacity, FileExists exists = regularFileExists);

  // Nothing for a path shorter than 4 characters, a missing file or a zero capacity. A path
  // already listed (letter case aside) only takes the new stamp. True when the list changed.
  bool add(std::string_view path, std::int64_t stamp);
  // Takes entry `index` out of the list; none when there is no such entry.
  std::optional<RecentFile> take(int index);

  const std::vector<RecentFile>& entries() const { return entries_; }
  int capacity() const { return capacity_; }

  // One "path,stamp" line per entry, newest first. A path holding a line break cannot be one
  // line and is left out.
  std::string format() const;
  // Adds every well-formed line with its stamp. The stamp follows the last comma, so a path
  // holding commas reads back whole; malformed lines are skipped.
  void parse(std::string_view text);

 private:
  int capacity_;
  FileExists exists_;
  std::vector<RecentFile> entries_;
};

// <data folder>/Tessaline 11/ReziVadiorFileMenu.txt; empty without a data folder.
std::filesystem::path recentFilesPath(const std::filesystem::path& dataFolder);

// Reads the list file into `list`; a missing or unreadable file adds nothing.
void loadRecentFiles(RecentFileList& list, const std::filesystem::path& file);
// Creates the folder when missing and replaces the file whole; false when it could not.
bool saveRecentFiles(const RecentFileList& list, const std::filesystem::path& file);

std::int64_t currentStamp();

}  // namespace tsl
