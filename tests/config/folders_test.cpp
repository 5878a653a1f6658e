/*
 * Checks where folders are looked up and how folder preferences are filled. Lookups take an
 * EnvironmentLookup built from a map, so no test touches the process environment. The UserDirs
 * fixture adds a temporary home holding a user-dirs file.
 */
#include "config/folders.h"

#include <gtest/gtest.h>

#include <map>

#include "config/config_paths.h"
#include "support/temp_folder.h"
#include "platform/special_folders.h"

namespace tsl {
namespace {

// A name absent from the map gives nullopt, so a missing variable differs from an empty one.
EnvironmentLookup environment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(SpecialFolders, ApplicationDataFollowsXdg) {
  const struct {
    std::map<std::string, std::string> env;
    std::string expected;
  } cases[] = {
      {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/srv/cfg/"}}, "/srv/cfg"},
      {{{"HOME", "/home/ann/"}, {"XDG_CONFIG_HOME", "relative/cfg"}}, "/home/ann/.config"},
      {{{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}}, "/home/ann/.config"},
      {{{"HOME", "/home/ann"}}, "/home/ann/.config"},
      {{{"HOME", "relative"}}, ""},
      {{}, ""},
  };
  // An absolute XDG_CONFIG_HOME is used without its trailing slash. A relative or empty one falls
  // back to HOME/.config, and a relative or missing HOME gives an empty result.
  for (const auto& c : cases) EXPECT_EQ(applicationDataFolder(environment(c.env)), c.expected);
}

TEST(SpecialFolders, DataFolderAndFileNames) {
  const auto env = environment({{"HOME", "/home/ann"}});
  EXPECT_EQ(dataFolder(env).string(), "/home/ann/.config/Velmara/");
  EXPECT_EQ(settingsFilePath(env).string(), "/home/ann/.config/Velmara/TSL Icon Editor Lumo 11.ini");
  EXPECT_EQ(familySettingsFilePath(env).string(), "/home/ann/.config/Velmara/Tessaline 11.ini");
  EXPECT_TRUE(settingsFilePath(environment({})).empty());
}

class UserDirs : public testing::Test {
 protected:
  test::TempFolder home_;
  // home_ is declared first, so its path exists when env_ is built from it.
  EnvironmentLookup env_ = environment({{"HOME", home_.path().string()}});

  void userDirsFile(std::string_view text) { test::writeFile(home_ / ".config/user-dirs.dirs", text); }
  void makeFolder(const char* name) { std::filesystem::create_directories(home_ / name); }
  std::string at(const char* name) const { return (home_ / name).string(); }
};

TEST_F(UserDirs, EntriesNamingExistingFoldersWin) {
  makeFolder("Bilder");
  makeFolder("Pictures");
  makeFolder("My Docs");
  // $HOME is expanded, the later of two pictures entries wins when both folders exist, and an
  // absolute path with a blank is taken as written.
  userDirsFile(
      "# written by xdg-user-dirs-update\n"
      "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
      "XDG_DOCUMENTS_DIR=\"" + at("My Docs") + "\"\n");
  EXPECT_EQ(picturesFolder(env_), at("Bilder"));
  EXPECT_EQ(documentsFolder(env_), at("My Docs"));
}

TEST_F(UserDirs, FallBackToStandardNamesThenHome) {
  makeFolder("Pictures");
  // The pictures entry names a missing folder, so the standard Pictures folder is used; the
  // documents entry names home itself.
  userDirsFile("XDG_PICTURES_DIR=\"$HOME/Gone\"\nXDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  EXPECT_EQ(picturesFolder(env_), at("Pictures"));
  EXPECT_EQ(documentsFolder(env_), home_.path().string());
  EXPECT_EQ(picturesFolder(environment({})), "");
}

TEST(FolderPreferences, EmptyFoldersAreFilledWithASeparator) {
  Preferences prefs;
  prefs.savePath = "/kept/";
  // Only empty folders are filled: openPath gets a separator added, openImportPath already ends in
  // one, and savePath keeps its value.
  fillEmptyFolders(prefs, "/home/ann/Pictures", "/home/ann/Documents/");
  EXPECT_EQ(prefs.savePath, "/kept/");
  EXPECT_EQ(prefs.openPath, "/home/ann/Pictures/");
  EXPECT_EQ(prefs.openImportPath, "/home/ann/Documents/");

  Preferences homeless;
  fillEmptyFolders(homeless, "", "");
  EXPECT_EQ(homeless.openPath, "");
}

TEST(FolderPreferences, OpenFolderAccessors) {
  // The open folder is the file path up to and including its last '/'; a bare name or an empty
  // path clears it.
  const std::pair<const char*, const char*> fromFile[] = {
      {"/home/ann/icons/app.ico", "/home/ann/icons/"},
      {"/app.ico", "/"},
      {"app.ico", ""},
      {"rel/dir/app.ico", "rel/dir/"},
      {"", ""},
  };
  for (const auto& [file, folder] : fromFile) {
    Preferences prefs;
    prefs.openPath = "/before/";
    setOpenFolderFromFile(prefs, file);
    EXPECT_EQ(prefs.openPath, folder) << file;
    EXPECT_EQ(openFolder(prefs), folder) << file;
  }
  Preferences prefs;
  prefs.openPath = "/home/ann";
  // openFolder adds a missing separator when reading.
  EXPECT_EQ(openFolder(prefs), "/home/ann/");
}

}  // namespace
}  // namespace tsl
