#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

AtomicWriteResult writeInPlace(const fs::path& path, std::span<const std::uint8_t> data) {
  // Non-blocking and checked again once open: the path may have changed since it was looked at.
  Fd file{::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return AtomicWriteResult::CreateFailed;
  const bool ok = writeAll(file.fd, data) && ::ftruncate(file.fd, static_cast<off_t>(data.size())) == 0 &&
                  ::fsync(file.fd) == 0;
  return file.close() && ok ? AtomicWriteResult::Ok : AtomicWriteResult::WriteFailed;
}

}  // namespace

AtomicWriteResult writeFileAtomically(const fs::path& target, std::span<const std::uint8_t> data) {
  const auto resolved = followLinks(target);
  if (!resolved) return AtomicWriteResult::CreateFailed;
  const fs::path& finalPath = *resolved;

  struct stat existing {};
  const bool exists = ::stat(finalPath.c_str(), &existing) == 0;
  if (exists && (!S_ISREG(existing.st_mode) || ::faccessat(AT_FDCWD, finalPath.c_str(), W_OK, AT_EACCESS) != 0))
    return AtomicWriteResult::CreateFailed;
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
  bool ok = writeAll(temp.fd, data) && ::fsync(temp.fd) == 0;
  ok = temp.close() && ok;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return AtomicWriteResult::WriteFailed;
  }
  if (::rename(tempPath.c_str(), finalPath.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return AtomicWriteResult::RenameFailed;
  }
  return AtomicWriteResult::Ok;
}

}  // namespace tsl
