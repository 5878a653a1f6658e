#include "cli/commands.h"

namespace tsl::cli {

const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"info", runInfo, "info FILE.ico",
       "      Lists every directory entry: index, width x height, declared bits, BMP or PNG,\n"
       "      offset, bytes, and the slot the editor would give it on opening (or -), then\n"
       "      how many of the file's images fill a slot at full alpha.\n"},
      {"extract", runExtract, "extract FILE.ico DIR",
       "      Opens the icon as the editor does (lower-depth images promoted to full alpha) and\n"
       "      writes each resolution as DIR/<name>-<W>x<H>.png, 8-bit RGBA.\n"},
      {"convert", runConvert, "convert IN.ico OUT.ico [--compress]",
       "      Opens IN.ico as the editor does and saves it as OUT.ico: 32-bit bitmap entries,\n"
       "      or PNG entries with --compress.\n"},
  };
  return table;
}

}  // namespace tsl::cli
