#pragma once
// Permission cases as an ordinary user: the tests run as root in CI, and root ignores file
// permissions, so a test drops its privileges for them instead of skipping.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace tsl {

inline constexpr uid_t kOrdinaryUser = 65534;  // nobody
inline constexpr gid_t kOrdinaryGroup = 65534;  // nogroup

inline bool runningAsRoot() { return ::geteuid() == 0; }

// Runs `body` in a child process; its result, or -1 when it could not run or a signal ended it.
inline int inChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `body` in a child process, as the ordinary user when the tests run as root (else as
// the current user, who is one already); its result, or -1 when it could not run.
inline int asOrdinaryUser(const std::function<int()>& body) {
  return inChild([&] {
    if (runningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setresgid(kOrdinaryGroup, kOrdinaryGroup, kOrdinaryGroup) != 0 ||
                            ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) != 0))
      return 125;
    return body();
  });
}

// The command prefix that runs a program as the ordinary user (nothing when not root).
inline std::string ordinaryUserPrefix() {
  return runningAsRoot() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

// Hands a file or folder the test made to the ordinary user, with the given mode.
inline void giveToOrdinaryUser(const std::filesystem::path& p, mode_t mode) {
  if (runningAsRoot()) (void)::lchown(p.c_str(), kOrdinaryUser, kOrdinaryGroup);
  if (!std::filesystem::is_symlink(p)) ::chmod(p.c_str(), mode);
}

}  // namespace tsl
