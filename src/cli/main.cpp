// tessaline-icon: inspect, extract, build and convert icons without a display.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "cli/commands.h"
#include "platform/atomic_file.h"

namespace tsl::cli {

int reportFileError(const std::string& file, const std::string& text) {
  std::cerr << "tessaline-icon: " << file << ": " << text << '\n';
  return 1;
}

int reportWriteError(const std::string& file, const std::string& text) {
  const std::string reason = writeErrorReason(errno);
  return reportFileError(file, reason.empty() ? text : text + ": " + reason);
}

int reportUsage(const std::string& text) {
  std::cerr << "tessaline-icon: " << text << "\nTry 'tessaline-icon --help'.\n";
  return 2;
}

}  // namespace tsl::cli

namespace {

// A command holds a few large buffers at a time, and a page touched for the first time costs
// more than the work done in it. Freed memory stays in the heap to serve the next buffers, and
// the heap gets room in large pages where the system gives them on request: the few megabytes
// a command works in then cost a handful of faults instead of hundreds.
void prepareHeap() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kLargePage = 2 << 20;
  void* room = std::malloc(3 * kLargePage);  // grows the heap; nothing in it is touched
  if (!room) return;
  const auto low = reinterpret_cast<std::uintptr_t>(room);
  const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t first = (low + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = top & ~(kLargePage - 1);
  const bool large = last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
  std::free(room);
  // The heap below the first large page is kept out of use (never touched, so it costs no
  // memory), so the buffers that follow start in the large pages; volatile, or the compiler
  // drops an allocation nothing reads.
  [[maybe_unused]] static void* volatile below = nullptr;
  if (large && first - low > 256) below = std::malloc(first - low - 256);
#endif
}

void printHelp() {
  std::cout << "Usage: tessaline-icon COMMAND ARGUMENTS...\n"
               "Reads and writes Windows icon files (.ico) with the icon editor's own reader and writer.\n\n"
               "Commands:\n";
  for (const auto& c : tsl::cli::commands()) std::cout << "  " << c.usage << "\n" << c.help << "\n";
  std::cout << "Exit status: 0 on success, 1 when a file cannot be read or written or check finds an error, 2 on a usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  prepareHeap();
  tsl::ignoreFileSizeSignal();
  if (argc < 2) return tsl::cli::reportUsage("no command given");
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printHelp();
    return 0;
  }
  for (const auto& c : tsl::cli::commands()) {
    if (name == c.name) return c.run(tsl::cli::Args(argv + 2, argv + argc));
  }
  return tsl::cli::reportUsage("unknown command '" + name + "'");
}
