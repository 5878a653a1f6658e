// The command-line tool as a user runs it, process start-up included.
// Target: `build` of an icon from one 256 x 256 picture in at most half the 18 ms of CPU it
// took before the source was weighted once (measured: the child's user and system time).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_artwork.h"
#include "icon/png_codec.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The CPU seconds one run of the tool took, or a negative number when it failed.
double runTool(std::vector<std::string> args) {
  args.insert(args.begin(), std::string(TSL_BIN_DIR) + "/tessaline-icon");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1.0;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "tsl-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_BuildCommandFrom256(benchmark::State& state) {
  Folder folder;
  const auto png = tsl::encodePng(tsl::bench::artwork(256));
  const fs::path in = folder.path / "art.png", out = folder.path / "art.ico";
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  for (auto _ : state) {
    const double cpu = runTool({"build", out.string(), in.string()});
    if (cpu < 0) {
      state.SkipWithError("tessaline-icon build failed");
      break;
    }
    state.SetIterationTime(cpu);
  }
}
BENCHMARK(BM_BuildCommandFrom256)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
