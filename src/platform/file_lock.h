#pragma once
// An advisory lock on a lock file (flock), held for the object's life, so that two editors
// writing the same files at close take turns.
#include <chrono>
#include <filesystem>

namespace tsl {

class FileLock {
 public:
  // Creates the lock file when missing and waits at most `patience` for another holder. Without
  // the lock (no folder, a holder that never lets go) the caller goes on unlocked: the files
  // are still replaced whole, and closing must not hang on another program.
  explicit FileLock(const std::filesystem::path& file,
                    std::chrono::milliseconds patience = std::chrono::milliseconds(3000));
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace tsl
