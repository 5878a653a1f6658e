#pragma once
// The recent-file list behind the File menu: newest first, at most ten entries, kept in a
// small text file of "path,stamp" lines. Paths are bytes, compared exactly (file systems here
// tell letter case apart). Two editors may share the file, so a close merges its list with the
// file as it is then.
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
  // already listed only takes the newer stamp. True when the list changed.
  bool add(std::string_view path, std::int64_t stamp);
  // Takes entry `index` out of the list, and keeps a later merge from bringing it back; none
  // when there is no such entry.
  std::optional<RecentFile> take(int index);
  // Adds the entries of `other` (another editor's list, as its file holds it now) that this list
  // has not taken out: newest first, each path once with its newest stamp, within the capacity.
  void merge(const RecentFileList& other);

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
  std::vector<std::string> taken_;
};

// <data folder>/Tessaline 11/ReziVadiorFileMenu.txt; empty without a data folder.
std::filesystem::path recentFilesPath(const std::filesystem::path& dataFolder);

// Reads the list file into `list`; a missing or unreadable file adds nothing.
void loadRecentFiles(RecentFileList& list, const std::filesystem::path& file);
// Creates the folder when missing, then, holding `lockFile`, merges the file as it is now into
// `list` and replaces the file whole; false when it could not.
bool saveRecentFiles(RecentFileList& list, const std::filesystem::path& file, const std::filesystem::path& lockFile);

std::int64_t currentStamp();

}  // namespace tsl
