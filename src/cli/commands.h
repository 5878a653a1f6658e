#pragma once
// The commands of the tessaline-icon tool. Each takes the words after its name and returns
// the exit status: 0 done, 1 a file failed (reported on standard error), 2 a usage error.
#include <string>
#include <vector>

#include "icon/ico_writer.h"

namespace tsl::cli {

using Args = std::vector<std::string>;

int runInfo(const Args& args);
int runExtract(const Args& args);
int runConvert(const Args& args);
int runBuild(const Args& args);
int runResize(const Args& args);
int runCheck(const Args& args);
int runXcursor(const Args& args);

// "--filter NAME" at args[i] for build and resize: moves i past the name and sets filter, or
// reports a usage error, sets status and answers false.
bool takeFilter(const Args& args, std::size_t& i, int& filter, int& status);

// "--compress" (every entry PNG) or "--compress=large" (PNG for 256 x 256, bitmaps below)
// for convert and build; false for any other word.
bool takeCompress(const std::string& arg, PngEntries& png);

struct Command {
  const char* name;
  int (*run)(const Args&);
  const char* usage;  // first line of its help
  const char* help;   // what it does
};

// Every command, in the order --help lists them.
const std::vector<Command>& commands();

// "tessaline-icon: FILE: TEXT" on standard error; returns 1.
int reportFileError(const std::string& file, const std::string& text);
// A failed write: `text` with the reason errno gives; returns 1.
int reportWriteError(const std::string& file, const std::string& text);
// A usage message on standard error; returns 2.
int reportUsage(const std::string& text);

}  // namespace tsl::cli
