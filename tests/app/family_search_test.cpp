#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/family_search.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

// Folders holding a TESSAL.EXE (or not), the current folder among them.
class FamilySearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"current", "configured", "program", "data"})
      test::writeFile(root / folder / kFamilyProgram, "bundle");
    std::filesystem::create_directories(root / "empty");
    std::filesystem::create_directories(root / "fifo");
    ASSERT_EQ(::mkfifo((root / "fifo" / kFamilyProgram).c_str(), 0600), 0);
    before = std::filesystem::current_path();
    std::filesystem::current_path(root / "current");
  }
  void TearDown() override { std::filesystem::current_path(before); }

  std::filesystem::path in(const char* folder) const { return root / folder / kFamilyProgram; }

  test::TempFolder root;
  std::filesystem::path before;
};

TEST_F(FamilySearchTest, OnlyTheConfiguredProgramAndDataFoldersAreLookedIn) {
  struct Case {
    const char* name;
    std::string applicationPath;
    const char* program;
    const char* data;
    std::filesystem::path expected;
  };
  const std::string configured = (root / "configured").string();
  const Case cases[] = {
      {"no ApplicationPath", "", "program", "data", in("program")},
      {"a relative ApplicationPath", ".", "program", "data", in("program")},
      {"another relative one", "current", "program", "data", in("program")},
      {"an absolute one", configured, "program", "data", in("configured")},
      {"the current folder, written by the user", (root / "current").string(), "program", "data", in("current")},
      {"an absolute one without the file", (root / "empty").string(), "program", "data", in("program")},
      {"a FIFO in its place", (root / "fifo").string(), "program", "data", in("program")},
      {"none beside the program", "", "empty", "data", in("data")},
      {"nowhere", "", "empty", "fifo", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findFamilyBundle(c.applicationPath, root / c.program, root / c.data), c.expected) << c.name;
}

TEST_F(FamilySearchTest, TheCurrentFolderIsNeverAmongTheFolders) {
  for (const char* applicationPath : {"", ".", "./", "current"})
    EXPECT_EQ(familyBundleFolders(applicationPath, root / "program", root / "data"),
              (std::vector<std::filesystem::path>{root / "program", root / "data"}))
        << applicationPath;
  // A program folder that is not absolute would mean the current folder as well.
  EXPECT_TRUE(familyBundleFolders("", "", "").empty());
  EXPECT_TRUE(findFamilyBundle("", ".", "").empty());
}

}  // namespace
}  // namespace tsl
