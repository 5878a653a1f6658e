#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tsl {

namespace {

namespace fs = std::filesystem;

struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd, other.fd);
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Closing reports the last write error on some file systems.
  bool close() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
};

bool writeAll(int fd, std::span<const std::uint8_t> data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The file a chain of symbolic links ends at, whether it exists or not; none for a loop.
std::optional<fs::path> followLinks(fs::path path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return std::nullopt;
    const fs::path next(std::string(text.data(), static_cast<std::size_t>(n)));
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::nullopt;
}

// The whole of an open file, from its start.
std::optional<std::vector<std::uint8_t>> readAll(int fd, off_t size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

// The new bytes over the old ones in the same file. The room is reserved first, so a full disk
// or a size limit refuses the write before anything is overwritten; where the file system cannot
// reserve, the old bytes are kept in memory and written back when the new write fails. (A crash
// in the middle can still leave the file damaged: there is no second copy on disk.)
AtomicWriteResult writeInPlace(const fs::path& path, std::span<const std::uint8_t> data) {
  // Non-blocking and checked again once open: the path may have changed since it was looked at.
  Fd file{::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0) return AtomicWriteResult::CreateFailed;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return AtomicWriteResult::CreateFailed;
  }
  const auto newSize = static_cast<off_t>(data.size());
  if (newSize > st.st_size) {
    const int reserved = ::posix_fallocate(file.fd, 0, newSize);
    if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
      errno = reserved;  // no space, or past the size limit: nothing written
      return AtomicWriteResult::WriteFailed;
    }
  }
  const auto old = readAll(file.fd, st.st_size);
  if (!old) return AtomicWriteResult::WriteFailed;
  const auto writeFrom = [&](std::span<const std::uint8_t> bytes) {
    return ::lseek(file.fd, 0, SEEK_SET) == 0 && writeAll(file.fd, bytes) &&
           ::ftruncate(file.fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(file.fd) == 0;
  };
  if (!writeFrom(data)) {
    const int reason = errno;
    (void)writeFrom(*old);
    file.close();
    errno = reason;
    return AtomicWriteResult::WriteFailed;
  }
  return file.close() ? AtomicWriteResult::Ok : AtomicWriteResult::WriteFailed;
}

// Why a file may not be written when the system only says "permission denied": root is refused
// only by a read-only mount.
int refinedRefusal(int error, const fs::path& path) {
  struct statvfs vfs {};
  if ((error == EACCES || error == EPERM) && ::statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0)
    return EROFS;
  return error;
}

// A temporary is named "." + the file's name + "." + six letters or digits. The copied part is
// shortened (at a character boundary) so that the whole stays within the system's name limit.
constexpr std::size_t kNameLimit = 255;
constexpr std::string_view kTempSuffix = "XXXXXX";

std::string tempPrefix(const std::string& fileName) {
  std::size_t keep = std::min(fileName.size(), kNameLimit - 2 - kTempSuffix.size());
  while (keep > 0 && keep < fileName.size() && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80) --keep;
  return "." + fileName.substr(0, keep) + ".";
}

bool isTempSuffix(std::string_view s) {
  if (s.size() != kTempSuffix.size()) return false;
  for (const char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// A new file beside the target, written and then put in the target's place. It stays unnamed
// while it is written where the file system allows, so that a program killed half way leaves
// nothing behind; a named one is locked while it lives, so that a later save can tell a
// leftover from a save in progress.
struct NewFile {
  Fd file;
  std::string name;  // empty while unnamed
};

std::optional<NewFile> createUnnamed(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  NewFile made;
  made.file.fd = fd;
  (void)::flock(fd, LOCK_EX);
  return made;
}

std::optional<NewFile> createNamed(const fs::path& folder, const std::string& prefix) {
  std::string pattern = (folder / (prefix + std::string(kTempSuffix))).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return std::nullopt;
  NewFile made;
  made.file.fd = fd;
  made.name = name.data();
  (void)::flock(fd, LOCK_EX);
  return made;
}

// Gives an unnamed file a temporary name of our naming, so that it can be renamed over the target.
bool giveName(NewFile& made, const fs::path& folder, const std::string& prefix) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  const std::string self = "/proc/self/fd/" + std::to_string(made.file.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (std::size_t i = 0; i < kTempSuffix.size(); ++i) suffix += kLetters[pick(random)];
    const std::string name = (folder / (prefix + suffix)).string();
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        ::linkat(made.file.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      made.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Temporaries of a save that was killed: ours by name and owner, and locked by no one.
void removeLeftovers(const fs::path& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (!name.starts_with(prefix) || !isTempSuffix(name.substr(prefix.size()))) continue;
    const fs::path path = folder / std::string(name);
    Fd file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat opened {}, named {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() ||
        opened.st_nlink != 1 || ::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
      continue;
    if (::lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace

std::string writeErrorReason(int error) {
  switch (error) {
    case 0: return {};
    case EACCES:
    case EPERM: return "permission denied";
    case EROFS: return "the file or its disk is read-only";
    case EISDIR: return "it is a folder";
    case EINVAL: return "it is not a regular file";
    case ENOSPC:
    case EDQUOT: return "no space left on the disk";
    case EFBIG: return "the file would pass the size limit";
    default: return std::strerror(error);
  }
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

AtomicWriteResult writeFileAtomically(const fs::path& target, std::span<const std::uint8_t> data, Flush flush) {
  const auto resolved = followLinks(target);
  if (!resolved) return AtomicWriteResult::CreateFailed;
  const fs::path& finalPath = *resolved;

  struct stat existing {};
  const bool exists = ::stat(finalPath.c_str(), &existing) == 0;
  if (exists) {
    // A file without a write bit is left alone even for root, who could write it anyway.
    const int refusal = !S_ISREG(existing.st_mode)                 ? (S_ISDIR(existing.st_mode) ? EISDIR : EINVAL)
                        : (existing.st_mode & 0222) == 0           ? EROFS
                        : ::faccessat(AT_FDCWD, finalPath.c_str(), W_OK, AT_EACCESS) != 0 ? EACCES
                                                                   : 0;
    if (refusal != 0) {
      errno = refinedRefusal(refusal, finalPath);
      return AtomicWriteResult::CreateFailed;
    }
  }
  // Replacing one name of several would leave the others with the old contents.
  if (exists && existing.st_nlink > 1) return writeInPlace(finalPath, data);

  const fs::path folder = finalPath.has_parent_path() ? finalPath.parent_path() : fs::path(".");
  const std::string prefix = tempPrefix(finalPath.filename().string());
  // The file's bytes, owner and permissions, flushed as asked.
  const auto fill = [&](int fd) {
    if (exists) {
      // Another user saving the file (root included) keeps it theirs; failing that, its group.
      if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) (void)::fchown(fd, -1, existing.st_gid);
    }
    const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
    (void)::fchmod(fd, mode);  // after fchown, which may clear set-id bits
    return writeAll(fd, data) && ((flush == Flush::WhenReplacing && !exists) || ::fsync(fd) == 0);
  };
  auto made = createUnnamed(folder);
  // Where an unnamed file cannot be linked in (no /proc), a named one does the work.
  if (made && !(fill(made->file.fd) && giveName(*made, folder, prefix))) made.reset();
  const bool filled = made.has_value();
  if (!made) made = createNamed(folder, prefix);
  if (!made) {
    const int reason = refinedRefusal(errno, folder);
    const bool folderRefused = reason == EACCES || reason == EPERM;
    if (exists && folderRefused) return writeInPlace(finalPath, data);
    errno = reason;
    return AtomicWriteResult::CreateFailed;
  }
  Fd& temp = made->file;
  const auto discard = [&](int reason, AtomicWriteResult result) {
    if (!made->name.empty()) ::unlink(made->name.c_str());
    errno = reason;
    return result;
  };
  if (!filled && !fill(temp.fd)) return discard(errno, AtomicWriteResult::WriteFailed);
  if (::rename(made->name.c_str(), finalPath.c_str()) != 0) return discard(errno, AtomicWriteResult::RenameFailed);
  // Closing reports the last write error on some file systems. A replaced file was flushed, so
  // this is a new file that nothing else depends on.
  if (!temp.close()) {
    const int reason = errno;
    if (!exists) ::unlink(finalPath.c_str());
    errno = reason;
    return AtomicWriteResult::WriteFailed;
  }
  removeLeftovers(folder, prefix);
  return AtomicWriteResult::Ok;
}

}  // namespace tsl
