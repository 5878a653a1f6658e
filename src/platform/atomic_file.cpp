#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tsl {

namespace {

namespace fs = std::filesystem;

struct Fd {
  int fd = -1;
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
      errno = refusal;
      return AtomicWriteResult::CreateFailed;
    }
  }
  // Replacing one name of several would leave the others with the old contents.
  if (exists && existing.st_nlink > 1) return writeInPlace(finalPath, data);

  const fs::path folder = finalPath.has_parent_path() ? finalPath.parent_path() : fs::path(".");
  std::string pattern = (folder / ("." + finalPath.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Fd temp{::mkstemp(name.data())};
  if (temp.fd < 0) {
    const bool folderRefused = errno == EACCES || errno == EPERM;
    return exists && folderRefused ? writeInPlace(finalPath, data) : AtomicWriteResult::CreateFailed;
  }
  const std::string tempPath(name.data());

  if (exists) {
    // Another user saving the file (root included) keeps it theirs; failing that, its group.
    if (::fchown(temp.fd, existing.st_uid, existing.st_gid) != 0) (void)::fchown(temp.fd, -1, existing.st_gid);
  }
  const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
  (void)::fchmod(temp.fd, mode);  // after fchown, which may clear set-id bits
  bool ok = writeAll(temp.fd, data) && ((flush == Flush::WhenReplacing && !exists) || ::fsync(temp.fd) == 0);
  int reason = errno;
  ok = temp.close() && ok;
  if (!ok) {
    if (reason == 0) reason = errno;
    ::unlink(tempPath.c_str());
    errno = reason;
    return AtomicWriteResult::WriteFailed;
  }
  if (::rename(tempPath.c_str(), finalPath.c_str()) != 0) {
    reason = errno;
    ::unlink(tempPath.c_str());
    errno = reason;
    return AtomicWriteResult::RenameFailed;
  }
  return AtomicWriteResult::Ok;
}

}  // namespace tsl
