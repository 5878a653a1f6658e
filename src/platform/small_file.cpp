#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace tsl {

namespace {

class RegularFile {
 public:
  // Non-blocking, so that opening a FIFO planted at the path cannot hang; anything but a
  // regular file is refused before a byte is read.
  explicit RegularFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ >= 0) size_ = static_cast<std::size_t>(st.st_size);
  }
  ~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  std::size_t sizeWhenOpened() const { return size_; }

  // Appends up to `limit` bytes in all to `out`; false on a read error.
  template <typename Buffer>
  bool readInto(Buffer& out, std::size_t limit) {
    char chunk[64 * 1024];
    while (out.size() < limit) {
      const std::size_t want = std::min(sizeof chunk, limit - out.size());
      const ssize_t got = ::read(fd_, chunk, want);
      if (got < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (got == 0) break;
      out.insert(out.end(), chunk, chunk + got);
    }
    return true;
  }

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
};

}  // namespace

bool isRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
  RegularFile file(path);
  if (!file.isOpen()) return std::nullopt;
  std::string data;
  if (!file.readInto(data, maxBytes)) return std::nullopt;
  return data;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes) {
  RegularFile file(path);
  if (!file.isOpen() || file.sizeWhenOpened() > maxBytes) return std::nullopt;
  try {
    std::vector<std::uint8_t> data;
    data.reserve(file.sizeWhenOpened());
    // One byte past the limit tells a file that grew since it was opened.
    if (!file.readInto(data, maxBytes + 1) || data.size() > maxBytes) return std::nullopt;
    return data;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace tsl
