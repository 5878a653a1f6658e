#pragma once
// Runs the tessaline-icon program as a user does, for the command-line tests.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tsl {

struct ToolRun {
  int status;       // exit status, -1 when the program did not exit normally
  std::string out;  // standard output and standard error together
};

// Arguments are made by the test (temporary paths without quotes or blanks).
inline ToolRun tool(const std::string& args) {
  const std::string cmd = std::string(TSL_BIN_DIR) + "/tessaline-icon " + args + " 2>&1";
  ToolRun r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace tsl
