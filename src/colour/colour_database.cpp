#include "colour/colour_database.h"

#include <algorithm>
#include <system_error>

#include "config/config_paths.h"
#include "config/preferences.h"
#include "platform/small_file.h"

namespace tsl {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string colourTableFileName(std::string_view configured) {
  const bool plain = !configured.empty() && configured != "." && configured != ".." &&
                     configured.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
  return plain ? std::string(configured) : std::string(kDefaultColourTableFile);
}

bool ColourDatabasePaths::globalExists() const {
  std::error_code ec;
  return !globalTable.empty() && std::filesystem::exists(globalTable, ec);
}

const std::filesystem::path& ColourDatabasePaths::writable() const {
  return globalExists() ? globalTable : programTable;
}

const std::filesystem::path& ColourDatabasePaths::effective() const {
  const std::filesystem::path& table = writable();
  std::error_code ec;
  if (table == programTable && !shippedTable.empty() &&
      (programTable.empty() || !std::filesystem::exists(programTable, ec)))
    return shippedTable;
  return table;
}

ColourDatabasePaths colourDatabasePaths(std::string_view configuredTable, const EnvironmentLookup& env,
                                        const std::filesystem::path& shippedTable) {
  ColourDatabasePaths paths;
  paths.shippedTable = shippedTable;
  const auto maker = dataFolder(env);
  if (maker.empty()) return paths;
  paths.programTable = productFolder(env) / colourTableFileName(configuredTable);
  paths.globalTable = maker / kGlobalColourTableName;
  return paths;
}

std::vector<ColourTableChoice> colourTableChoices(const std::filesystem::path& folder) {
  std::vector<ColourTableChoice> choices;
  std::error_code ec;
  const std::string extension = "." + lower(kColourTableExtension);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string file = it->path().filename().string();
    if (file.size() <= extension.size() || lower(file.substr(file.size() - extension.size())) != extension)
      continue;
    choices.push_back({file.substr(0, file.size() - extension.size()), file});
  }
  std::sort(choices.begin(), choices.end(), [](const ColourTableChoice& a, const ColourTableChoice& b) {
    const std::string la = lower(a.name), lb = lower(b.name);
    return la != lb ? la < lb : a.fileName < b.fileName;
  });
  return choices;
}

TableWriteResult makeGlobalDatabase(const ColourDatabasePaths& paths) {
  const auto bytes = readSmallFile(paths.programTable, kMaxColourTableBytes);
  return writeTableBytes(paths.globalTable, bytes ? *bytes : std::string());
}

}  // namespace tsl
