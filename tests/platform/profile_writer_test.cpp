/*
 * Tests putProfileValues, which rewrites the text of an INI-style profile so that the given keys
 * of one section carry the given values while all else stays as it was. Each parameterised case
 * passes a text, the section name, values and a style, and compares the whole result. A last test
 * parses the written text with ProfileFile to check that the values read back.
 */
#include "platform/profile_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/profile_file.h"

namespace tsl {
namespace {

struct WriteCase {
  const char* name;
  std::string text;
  std::vector<ProfileValue> values;
  ProfileStyle style;
  std::string expected;
};

// Names the case in gtest's failure output instead of dumping its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriting : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriting, ChangesOnlyTheKeysGiven) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(putProfileValues(c.text, "Tessaline", c.values, c.style), c.expected);
}

// In the cases, kFamily matches keys without regard to case and writes "key=value"; kSettings
// matches keys exactly and writes "key = value".
const ProfileStyle kFamily{false, "="};
const ProfileStyle kSettings{true, " = "};

// A key missing from its section is added at the section's end, before the next header. A missing
// section is added at the end, after an unended last line gets a newline. Line endings follow the
// text's own, and empty text gets CRLF. Later copies of a replaced key are dropped.
INSTANTIATE_TEST_SUITE_P(
    ProfileWriter, ProfileWriting,
    testing::Values(
        WriteCase{"ReplacedInPlaceOtherLinesKept",
                  "; note\r\n[Tessaline]\r\nA = 1\r\n  b=2  \r\n[Other]\r\nA=9\r\n",
                  {{"A", "5"}}, kSettings,
                  "; note\r\n[Tessaline]\r\nA = 5\r\n  b=2  \r\n[Other]\r\nA=9\r\n"},
        WriteCase{"LaterDuplicatesGo", "[Tessaline]\nA=1\nB=2\nA=3\n", {{"A", "x"}}, kSettings,
                  "[Tessaline]\nA = x\nB=2\n"},
        WriteCase{"MissingKeyEndsItsSection", "[Tessaline]\r\nA=1\r\n[Other]\r\nC=3\r\n", {{"New", "v"}}, kFamily,
                  "[Tessaline]\r\nA=1\r\nNew=v\r\n[Other]\r\nC=3\r\n"},
        WriteCase{"MissingSectionAddedAfterAnUnendedLine", "[Other]\nC=3", {{"K", "v"}}, kFamily,
                  "[Other]\nC=3\n[Tessaline]\nK=v\n"},
        WriteCase{"EmptyTextGetsCrLf", "", {{"K", "v"}}, kFamily, "[Tessaline]\r\nK=v\r\n"},
        WriteCase{"FamilyKeysIgnoreCase", "[tessaline]\nundolevels=3\n", {{"UndoLevels", "20"}}, kFamily,
                  "[tessaline]\nUndoLevels=20\n"},
        WriteCase{"SettingsKeysMatchExactly", "[Tessaline]\nresizex = 1\n", {{"ResizeX", "2"}}, kSettings,
                  "[Tessaline]\nresizex = 1\nResizeX = 2\n"},
        WriteCase{"CommentsNeverMatchAKeylessLineDoes", "[Tessaline]\n;A=1\nA\n", {{"A", "2"}}, kFamily,
                  "[Tessaline]\n;A=1\nA=2\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(ProfileWriter, ReadsBackThroughTheReaderWithLongValues) {
  // A value over 300 characters long.
  const std::string folder = "/" + std::string(300, 'f') + "/";
  const std::vector<ProfileValue> values = {{"ApplicationPath", folder}, {"TipWait", "0"}};
  const std::string text = putProfileValues("[Tessaline]\r\nTipWait=250\r\nThemeCurrent=x\r\n", "Tessaline", values,
                                            ProfileStyle{});
  const ProfileFile file = ProfileFile::parse(text);
  EXPECT_EQ(file.readString("Tessaline", "ApplicationPath", ""), folder);
  // The default of 9 would show a missing key; 0 shows that the replaced value was read.
  EXPECT_EQ(file.readInt("Tessaline", "TipWait", 9), 0);
  // A key not among the values keeps its old value.
  EXPECT_EQ(file.readString("Tessaline", "ThemeCurrent", ""), "x");
}

}  // namespace
}  // namespace tsl
