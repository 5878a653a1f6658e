// tessaline-icon: inspect, extract, build and convert icons without a display.
#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/commands.h"

namespace tsl::cli {

int reportFileError(const std::string& file, const std::string& text) {
  std::cerr << "tessaline-icon: " << file << ": " << text << '\n';
  return 1;
}

int reportUsage(const std::string& text) {
  std::cerr << "tessaline-icon: " << text << "\nTry 'tessaline-icon --help'.\n";
  return 2;
}

}  // namespace tsl::cli

namespace {

void printHelp() {
  std::cout << "Usage: tessaline-icon COMMAND ARGUMENTS...\n"
               "Reads and writes Windows icon files (.ico) with the icon editor's own reader and writer.\n\n"
               "Commands:\n";
  for (const auto& c : tsl::cli::commands()) std::cout << "  " << c.usage << "\n" << c.help << "\n";
  std::cout << "Exit status: 0 on success, 1 when a file cannot be read or written or check finds an error, 2 on a usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // A command holds a few large buffers at a time: kept in the heap once freed, they serve
  // the next ones, where fresh pages from the kernel cost more than the work done in them.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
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
