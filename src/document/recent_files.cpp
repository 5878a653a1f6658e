#include "document/recent_files.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "config/preferences.h"
#include "platform/small_file.h"

namespace tsl {
namespace {

// Ten lines of the longest path we keep, with room to spare; a larger file is not ours.
constexpr std::size_t kMaxListFileBytes = 64 * 1024;

bool fitsOnOneLine(std::string_view path) {
  return path.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

// "path,stamp": the stamp is a decimal number after the last comma, blanks before it allowed
// and anything after it ignored.
std::optional<RecentFile> parseLine(std::string_view line) {
  const std::size_t comma = line.rfind(',');
  if (comma == std::string_view::npos || comma == 0 || comma > kMaxRecentPath) return {};
  std::string_view number = line.substr(comma + 1);
  while (!number.empty() && (number.front() == ' ' || number.front() == '\t')) number.remove_prefix(1);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  RecentFile entry;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), entry.stamp);
  if (ec != std::errc()) return {};
  entry.path.assign(line.substr(0, comma));
  return entry;
}

}  // namespace

bool regularFileExists(const std::string& path) { return isRegularFile(path); }

RecentFileList::RecentFileList(int capacity, FileExists exists)
    : capacity_(std::clamp(capacity, 0, kMaxRecentFiles)), exists_(std::move(exists)) {}

bool RecentFileList::add(std::string_view path, std::int64_t stamp) {
  if (capacity_ == 0 || path.size() < 4 || path.size() > kMaxRecentPath) return false;
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const RecentFile& e) { return e.path == path; });
  // The newest goes first, so that it stays ahead of older entries with the same stamp.
  if (same != entries_.end()) {
    same->stamp = std::max(same->stamp, stamp);
    std::rotate(entries_.begin(), same, same + 1);
  } else {
    if (!exists_ || !exists_(std::string(path))) return false;
    if (static_cast<int>(entries_.size()) >= capacity_) entries_.pop_back();
    entries_.insert(entries_.begin(), RecentFile{std::string(path), stamp});
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const RecentFile& a, const RecentFile& b) { return a.stamp > b.stamp; });
  return true;
}

std::optional<RecentFile> RecentFileList::take(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
  RecentFile out = std::move(entries_[index]);
  entries_.erase(entries_.begin() + index);
  taken_.push_back(out.path);
  return out;
}

void RecentFileList::merge(const RecentFileList& other) {
  // Oldest first, so that among equal stamps the other list's order holds below ours.
  for (auto it = other.entries_.rbegin(); it != other.entries_.rend(); ++it) {
    if (std::find(taken_.begin(), taken_.end(), it->path) != taken_.end()) continue;
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const RecentFile& e) { return e.path == it->path; });
    if (same != entries_.end()) {
      same->stamp = std::max(same->stamp, it->stamp);
      continue;
    }
    entries_.push_back(*it);  // the other list checked that its file exists
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const RecentFile& a, const RecentFile& b) { return a.stamp > b.stamp; });
  if (static_cast<int>(entries_.size()) > capacity_) entries_.resize(capacity_);
}

std::string RecentFileList::format() const {
  std::string out;
  for (const RecentFile& e : entries_) {
    if (!fitsOnOneLine(e.path)) continue;
    out += e.path;
    out += ',';
    out += std::to_string(e.stamp);
    out += '\n';
  }
  return out;
}

void RecentFileList::parse(std::string_view text) {
  std::vector<RecentFile> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!fitsOnOneLine(line)) continue;
    if (auto entry = parseLine(line)) lines.push_back(std::move(*entry));
  }
  // The file lists the newest first; adding the oldest first keeps its order among equal stamps.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) add(it->path, it->stamp);
}

std::filesystem::path recentFilesPath(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return {};
  return dataFolder / kProductFolderName / kRecentFilesName;
}

void loadRecentFiles(RecentFileList& list, const std::filesystem::path& file) {
  if (file.empty()) return;
  if (auto text = readSmallFile(file, kMaxListFileBytes)) list.parse(*text);
}

bool saveRecentFiles(RecentFileList& list, const std::filesystem::path& file, const std::filesystem::path& lockFile) {
  if (file.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return false;
  const FileLock lock(lockFile);
  RecentFileList onDisk(list.capacity());
  loadRecentFiles(onDisk, file);
  list.merge(onDisk);
  const std::string text = list.format();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return writeFileAtomically(file, {bytes, text.size()}) == AtomicWriteResult::Ok;
}

std::int64_t currentStamp() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace tsl
