#pragma once
// Runs programs from the tests: the tessaline-icon tool as a user does, and peer tools.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tsl {

struct ToolRun {
  int status;       // exit status, -1 when the program did not exit normally
  std::string out;  // standard output and standard error together
};

// Runs a shell command made by the test (its paths come from the test's own temporary
// folder, without quotes) and captures its standard output.
inline ToolRun runCommand(const std::string& command) {
  ToolRun r{-1, {}};
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// The bytes a peer tool printed; a failing command fails the test.
inline std::vector<std::uint8_t> peerOutput(const std::string& command) {
  const ToolRun r = runCommand(command);
  EXPECT_EQ(r.status, 0) << command;
  return {r.out.begin(), r.out.end()};
}

// The tessaline-icon tool with its standard error joined to its output.
inline ToolRun tool(const std::string& args) {
  return runCommand(std::string(TSL_BIN_DIR) + "/tessaline-icon " + args + " 2>&1");
}

}  // namespace tsl
