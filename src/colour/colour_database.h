#pragma once
// Where the colour tables live: the program's table (ColourTableFile) in the product's per-user
// folder, the global database "colors.ccl" shared by the maker's programs, and the effective
// one of the two that the chooser and the swatch palette use.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour_table.h"
#include "platform/special_folders.h"

namespace tsl {

inline constexpr char kGlobalColourTableName[] = "colors.ccl";
inline constexpr char kColourTableExtension[] = "CCL";

// The configured name when it is a plain file name, else the default: a folder in it would let
// a settings line read or overwrite a file anywhere.
std::string colourTableFileName(std::string_view configured);

struct ColourDatabasePaths {
  std::filesystem::path programTable;  // <product folder>/<ColourTableFile>
  std::filesystem::path globalTable;   // <maker folder>/colors.ccl
  std::filesystem::path shippedTable;  // the named colours installed with the program, or empty
  // Empty when this platform gives no application data folder.
  bool known() const { return !programTable.empty(); }
  bool globalExists() const;
  // The table the user's changes go to: the global database when it exists, else the
  // program's table.
  const std::filesystem::path& writable() const;
  // The table to read: the writable one, or the shipped one while the program's table does
  // not exist yet (the first change writes the program's table).
  const std::filesystem::path& effective() const;
};

ColourDatabasePaths colourDatabasePaths(std::string_view configuredTable,
                                        const EnvironmentLookup& env = processEnvironment,
                                        const std::filesystem::path& shippedTable = {});

// A colour table the Open box offers: its name without extension and its file name.
struct ColourTableChoice {
  std::string name;
  std::string fileName;
  bool operator==(const ColourTableChoice&) const = default;
};

// The regular files of `folder` whose extension is ".ccl" in any case, sorted by name without
// regard to case.
std::vector<ColourTableChoice> colourTableChoices(const std::filesystem::path& folder);

// Copies the program's table to the global file (an empty global file when there is no
// program's table yet).
TableWriteResult makeGlobalDatabase(const ColourDatabasePaths& paths);

}  // namespace tsl
