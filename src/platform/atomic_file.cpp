#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tsl {

namespace {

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

}  // namespace

AtomicWriteResult writeFileAtomically(const std::filesystem::path& target,
                                      std::span<const std::uint8_t> data) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path finalPath = target;
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) finalPath = resolved;
  }
  const fs::path folder = finalPath.has_parent_path() ? finalPath.parent_path() : fs::path(".");
  std::string pattern = (folder / ("." + finalPath.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');

  const int fd = ::mkstemp(name.data());
  if (fd < 0) return AtomicWriteResult::CreateFailed;
  const std::string tempPath(name.data());

  struct stat existing {};
  const mode_t mode = ::stat(finalPath.c_str(), &existing) == 0 ? (existing.st_mode & 07777)
                                                                 : (0666 & ~currentUmask());
  (void)::fchmod(fd, mode);  // a folder that refuses chmod still gets the file
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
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
