/*
 * Checks the settings file from reading to saving. applySettingsText reads 'Key = value' lines
 * into Preferences through the key table, holding values to their controls' ranges.
 * formatSettingsText writes the header, with its update time, and then every key in table order
 * with CRLF ends. mergeSettingsText and saveSettings compare a start-up snapshot with the current
 * Preferences and write only the keys that differ, over the file as it now stands, so other lines
 * and another editor's changes survive. loadSettings reads the file back.
 */
#include "config/settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "config/config_keys.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace tsl {
namespace {

using test::TempFolder;

// The header formatSettingsText writes for time 0 in UTC; it serves both as file input and as the
// expected start of written text.
constexpr const char* kHeader =
    ";Tessaline Icon Edior Lumo configuration file\r\n"
    ";Edit this at your own risk\r\n"
    ";TessalineReziVadi\r\n"
    ";Last updated Thu Jan  1 00:00:00 1970\r\n"
    ";\r\n"
    "[Tessaline]\r\n";

// Puts a CR before each LF, so expected text can be written with plain line breaks.
std::string withCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// One parse case: a test name, the text read, and the change it should make to the defaults;
// nullptr means nothing changes.
struct ReadCase {
  const char* name;
  std::string text;
  std::function<void(Preferences&)> expectedChange;  // applied to the defaults
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadingRules : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRules, ChangeExactlyWhatTheLineSays) {
  Preferences read;
  applySettingsText(GetParam().text, read);
  Preferences expected;
  if (GetParam().expectedChange) GetParam().expectedChange(expected);
  EXPECT_TRUE(read == expected);
  // Three fields are also compared one by one, so a failure names the field.
  EXPECT_EQ(read.toolSettings.settingsTextFontName, expected.toolSettings.settingsTextFontName);
  EXPECT_EQ(read.colourTableFile, expected.colourTableFile);
  EXPECT_EQ(read.windowPlacement, expected.windowPlacement);
}

const std::string kLongFolder = "/" + std::string(298, 'd') + "/";  // 300 bytes, past any old buffer
// One byte over kMaxConfigText. A line holding it is dropped whole, including, in the
// TooLongTextDroppedNotCut case, the StickyWindowLeft joined to it without a line break.
const std::string kTooLong(kMaxConfigText + 1, 'x');

// Numbers are read as 32 bits with wrapping: 4294967295 is -1, while 4294967297 and -4294967295
// are both 1. Reading stops at the first non-digit, so '12abc' gives 12 and 'abc' gives 0, and
// colours keep the unsigned range. Keys match whole and with case, and the '= = 250' line reads 0.
// Lines with no '=', indented lines, blank lines and lines starting with ';', '[' or '=' are
// ignored, and the last duplicate wins.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, ReadingRules,
    testing::Values(
        ReadCase{"HeaderOnly", kHeader, nullptr},
        ReadCase{"Empty", "", nullptr},
        ReadCase{"AllOnesIsMinusOne", "StickyWindowLeft = 4294967295\n",
                 [](Preferences& p) { p.windowPlacement.left = -1; }},
        ReadCase{"WrapsPastThirtyTwoBits", "StickyWindowLeft = 4294967297\nStickyWindowTop = -4294967295\n",
                 [](Preferences& p) { p.windowPlacement.left = 1; p.windowPlacement.top = 1; }},
        ReadCase{"NegativeAndPlus", "StickyWindowLeft = -5\nStickyWindowTop = +7\n",
                 [](Preferences& p) { p.windowPlacement.left = -5; p.windowPlacement.top = 7; }},
        ReadCase{"DigitsBeforeJunk", "StickyWindowLeft = 12abc\nStickyWindowTop = abc\n",
                 [](Preferences& p) { p.windowPlacement.left = 12; p.windowPlacement.top = 0; }},
        ReadCase{"ColourAboveSignedRange", "SettingsPaperColor = 4294967295\n",
                 [](Preferences& p) { p.toolSettings.settingsPaperColor = 0xFFFFFFFFu; }},
        ReadCase{"BlanksInsideAndAfterText", "SettingsTextFontName = Times New Roman  \n",
                 [](Preferences& p) { p.toolSettings.settingsTextFontName = "Times New Roman  "; }},
        ReadCase{"EmptyText", "ColourTableFile =\n", [](Preferences& p) { p.colourTableFile = ""; }},
        ReadCase{"KeysAreCaseSensitive", "stickywindowleft = 250\nSTICKYWINDOWLEFT = 250\nundolevels = 3\n", nullptr},
        ReadCase{"NoBlanksAroundEquals", "StickyWindowLeft=250\n", [](Preferences& p) { p.windowPlacement.left = 250; }},
        ReadCase{"SeveralEqualsAndBlanks", "StickyWindowLeft  ==  250\nStickyWindowTop = = 250\n",
                 [](Preferences& p) { p.windowPlacement.left = 250; p.windowPlacement.top = 0; }},
        ReadCase{"NoEqualsIsIgnored", "StickyWindowLeft 250\nStickyWindowTop\n", nullptr},
        ReadCase{"KeyMustMatchWhole", "StickyWindowLeftY = 5\nResize = 5\n", nullptr},
        ReadCase{"LastDuplicateWins", "StickyWindowLeft = 1\nStickyWindowLeft = 2\n",
                 [](Preferences& p) { p.windowPlacement.left = 2; }},
        ReadCase{"BlankAndIndentedLinesIgnored", "\n   \n StickyWindowLeft = 5\n\tStickyWindowTop = 5\n=5\n", nullptr},
        ReadCase{"CommentsIgnored", ";StickyWindowLeft = 5\n", nullptr},
        ReadCase{"SectionLineIgnored", "[Tessaline]\n[ResizeX]\n", nullptr},
        ReadCase{"ControlCharactersNeverCutATextShort",
                 std::string("SettingsTextFontName = Arial\tBlack\nStickyWindowLeft = 12\x01" "3\n"
                             "StickyWindowTop = 4\0" "5\nSavePath = /a\0b/\n", 98),
                 [](Preferences& p) {
                   // The tab stays inside the font name, and the numbers stop at the 0x01 and NUL
                   // bytes. The SavePath holding a NUL is not set at all; the explicit length 98
                   // keeps the NULs in the string.
                   p.toolSettings.settingsTextFontName = "Arial\tBlack";
                   p.windowPlacement.left = 12;
                   p.windowPlacement.top = 4;
                 }},
        ReadCase{"CrLfLineEnds", "StickyWindowLeft = 9\r\nColourTableFile = a b\r\n",
                 [](Preferences& p) { p.windowPlacement.left = 9; p.colourTableFile = "a b"; }},
        ReadCase{"BytesAboveAsciiKept", "SavePath = /home/\xC3\xBC/Bilder/\n",
                 [](Preferences& p) { p.savePath = "/home/\xC3\xBC/Bilder/"; }},
        ReadCase{"LongTextReadWhole", "OpenPath = " + kLongFolder + "\r\nStickyWindowLeft = 3\r\n",
                 [](Preferences& p) { p.openPath = kLongFolder; p.windowPlacement.left = 3; }},
        ReadCase{"TooLongTextDroppedNotCut", "OpenPath = " + kTooLong + "StickyWindowLeft = 77\nStickyWindowTop = 3\n",
                 [](Preferences& p) { p.windowPlacement.top = 3; }},
        ReadCase{"NoFinalLineFeed", "StickyWindowLeft = 8", [](Preferences& p) { p.windowPlacement.left = 8; }}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// What the controls could never hold is brought into their range as it is read: the panel
// then shows what the tools work with.
TEST(SettingsRanges, ValuesOutsideTheirControlsAreHeldToThemWhenRead) {
  // Numbers go to the nearest end of their range (AlphaLevel 300 becomes 255, GridHorizontal 2
  // becomes 4). Some choices outside their set take a fixed value instead (TextFontBold 7 becomes
  // 0, DrawOn 0 becomes 3). ToleranceGrey 4294967295 first wraps to -1 and is then held to 0.
  const struct {
    const char* line;
    std::function<std::int32_t(const Preferences&)> value;
    std::int32_t expected;
  } cases[] = {
      {"SettingsDrawOn = 0", [](const Preferences& p) { return p.toolSettings.settingsDrawOn; }, 3},
      {"SettingsDrawOn = 2", [](const Preferences& p) { return p.toolSettings.settingsDrawOn; }, 2},
      {"SettingsBrushType = 5", [](const Preferences& p) { return p.toolSettings.settingsBrushType; }, 0},
      {"SettingsBrushType = 1", [](const Preferences& p) { return p.toolSettings.settingsBrushType; }, 1},
      {"SettingsBucketfillRef = 3", [](const Preferences& p) { return p.toolSettings.settingsBucketfillRef; }, 1},
      {"SettingsTextFontJust = 7", [](const Preferences& p) { return p.toolSettings.settingsTextFontJust; }, 0},
      {"SettingsGridHorizontal = 2", [](const Preferences& p) { return p.toolSettings.settingsGridHorizontal; }, 4},
      {"SettingsGridVertical = 99", [](const Preferences& p) { return p.toolSettings.settingsGridVertical; }, 16},
      {"SettingsAlphaLevel = 300", [](const Preferences& p) { return p.toolSettings.settingsAlphaLevel; }, 255},
      {"SettingsBrushThickness = -4", [](const Preferences& p) { return p.toolSettings.settingsBrushThickness; }, 1},
      {"SettingsBrushAngle = 360", [](const Preferences& p) { return p.toolSettings.settingsBrushAngle; }, 359},
      {"ToleranceGrey = 4294967295", [](const Preferences& p) { return p.toolSettings.toleranceGrey; }, 0},
      {"SettingsTextFontSize = 900", [](const Preferences& p) { return p.toolSettings.settingsTextFontSize; }, 384},
      {"SettingsAntiAlias = 2", [](const Preferences& p) { return p.toolSettings.settingsAntiAlias; }, 1},
      {"SettingsTextFontBold = 7", [](const Preferences& p) { return p.toolSettings.settingsTextFontBold; }, 0},
      {"ResizeX = 6000", [](const Preferences& p) { return p.resizeX; }, 5000},
      {"ResizeWidth = 3", [](const Preferences& p) { return p.resizeWidth; }, 8},
      {"ResizeFilter = 16", [](const Preferences& p) { return p.resizeFilter; }, 0},
  };
  for (const auto& c : cases) {
    Preferences read;
    applySettingsText(std::string(c.line) + "\n", read);
    EXPECT_EQ(c.value(read), c.expected) << c.line;
  }
}

// The start-up snapshot holds the held value, so a file line nobody changed stays as it was.
TEST(SettingsRanges, AHeldValueNobodyChangedIsNotWrittenBack) {
  // The file says DrawOn 0, which is read as 3, so atStart holds the 3.
  const std::string onDisk = std::string(kHeader) + "SettingsDrawOn = 0\r\nSettingsAlphaLevel = 9\r\n";
  Preferences atStart;
  applySettingsText(onDisk, atStart);
  Preferences now = atStart;
  // With nothing changed, the merge returns the file byte for byte, its 0 line included.
  EXPECT_EQ(mergeSettingsText(onDisk, atStart, now, 0), onDisk);
  now.toolSettings.settingsDrawOn = 1;
  // Only the changed key's line is rewritten; AlphaLevel keeps its 9.
  const std::string merged = mergeSettingsText(onDisk, atStart, now, 0);
  EXPECT_NE(merged.find("SettingsDrawOn = 1\r\n"), std::string::npos);
  EXPECT_NE(merged.find("SettingsAlphaLevel = 9\r\n"), std::string::npos);
}

// Pins TZ to UTC for each test so header times do not depend on the machine, then restores or
// removes the old value; tzset makes the C library reread TZ.
class WrittenFile : public testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz) savedTz_ = tz;
    hadTz_ = tz != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1); else unsetenv("TZ");
    tzset();
  }

 private:
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(WrittenFile, HoldsTheHeaderAndEveryKeyInTableOrder) {
  Preferences prefs;
  prefs.openImportPath = "/home/ann/Documents/";
  prefs.openPath = prefs.savePath = "/home/ann/Pictures/";
  prefs.resizeX = 250;
  prefs.windowPlacement = {10, 20, 830, 620};
  prefs.toolSettings.settingsForegroundColor = 0x123456;
  prefs.toolSettings.settingsTextFontName = "Times New Roman";
  prefs.toolSettings.fillMode = 2;  // never saved
  // -1 is written in its unsigned 32-bit form, 4294967295, as IconCompression's default is;
  // 0x123456 appears as 1193046.
  prefs.nudgeSize = -1;

  // The raw string opens with a line break that withCrLf turns into CRLF, and substr(2) drops
  // those two bytes; keys follow the table's order, not the alphabet.
  const std::string expected = std::string(kHeader) + withCrLf(R"(
AirBrushFlow = 50
AirbrushMotion = 4
AirBrushSoftness = 50
ColourTableFile = tessal.ccl
CompressIcons = 0
CreateBackups = 1
FloodFillStackSize = 4096
IconCompression = 4294967295
NewObjectAlphaLevel = 0
NewObjectFillColor = 10526880
NewObjectResolutions = 255
NudgeSize = 4294967295
OpenImportPath = /home/ann/Documents/
OpenPath = /home/ann/Pictures/
PlayChangeFolderSound = 1
ResizeByDim = 0
ResizeConstant = 1
ResizeDepth = 128
ResizeFilter = 0
ResizeInterpolate = 1
ResizeWidth = 128
ResizeX = 250
ResizeY = 100
SavePath = /home/ann/Pictures/
SettingsAlphabackColor = 52479
SettingsAlphaLevel = 255
SettingsAntiAlias = 1
SettingsBackgroundColor = 11711154
SettingsBrushAngle = 0
SettingsBrushFlat = 0
SettingsBrushSoftness = 50
SettingsBrushShape = 0
SettingsBrushThickness = 16
SettingsBrushType = 0
SettingsBucketfillRef = 1
SettingsDrawOn = 3
SettingsFillOpacity = 255
SettingsFontFillUse = 1
SettingsFontOutlineUse = 0
SettingsForegroundColor = 1193046
SettingsGridActive = 0
SettingsGridHorizontal = 16
SettingsGridShow = 1
SettingsGridVertical = 16
SettingsLineThickness = 1
SettingsOutlineEnable = 1
SettingsPaperColor = 16777215
SettingsReplacerSize = 24
SettingsTextAccentCompensation = 1
SettingsTextFontBold = 0
SettingsTextFontCharspace = 100
SettingsTextFontItal = 0
SettingsTextFontJust = 0
SettingsTextFontLinespace = 100
SettingsTextFontSize = 16
SettingsTextFontMaxSize = 384
SettingsTextFontMinSize = 4
SettingsTextFontName = Times New Roman
SettingsTextFontUnderscore = 0
SettingsSpraycanFlow = 5
SettingsSpraycanMotion = 4
SettingsSpraycanThickness = 32
SetupPageIndex = 0
ShowFileOpenPreview = 1
ShowStartupBanner = 1
StartMaximized = 0
StickyWindowBottom = 620
StickyWindowLeft = 10
StickyWindowRight = 830
StickyWindowTop = 20
ToleranceBlue = 16
ToleranceGreen = 16
ToleranceGrey = 16
ToleranceIdent = 1
ToleranceRed = 16
ViewCheckerboard = 0
ViewFitAtOpen = 1
ViewPixelGrid = 0
)").substr(2);
  // Time 0 gives the header's 1970 line because TZ is UTC.
  EXPECT_EQ(formatSettingsText(prefs, 0), expected);
}

TEST_F(WrittenFile, TimeIsTheTwentyFourCharacterForm) {
  // 2001-09-09 01:46:40 UTC, a Sunday: the day of month is padded with a blank.
  const std::string text = formatSettingsText(Preferences{}, 1000000000);
  // The time takes 24 characters with no line feed of its own, followed by the file's CRLF.
  EXPECT_NE(text.find("\r\n;Last updated Sun Sep  9 01:46:40 2001\r\n"), std::string::npos);
}

TEST_F(WrittenFile, OnlyTheTimeDiffersBetweenTwoSaves) {
  TempFolder folder;
  const auto file = folder / "TSL Icon Editor Lumo 11.ini";
  Preferences prefs;
  prefs.resizeY = 321;
  ASSERT_TRUE(saveSettings(Preferences{}, prefs, file, {}));
  const std::string first = test::readFile(file);
  ASSERT_TRUE(saveSettings(Preferences{}, prefs, file, {}));
  const std::string second = test::readFile(file);

  // Removes the text from ';Last updated ' up to, but not including, its line feed, so only the
  // time is left out.
  const auto withoutTime = [](std::string s) {
    const std::size_t at = s.find(";Last updated ");
    EXPECT_NE(at, std::string::npos);
    return s.erase(at, s.find('\n', at) - at);
  };
  EXPECT_EQ(withoutTime(first), withoutTime(second));
  // Equal sizes also show that the time form has a fixed width.
  EXPECT_EQ(first.size(), second.size());
}

TEST(SettingsFileStorage, SaveCreatesTheFolderAndLoadReadsItBack) {
  TempFolder folder;
  const auto file = folder / "Velmara" / "TSL Icon Editor Lumo 11.ini";
  Preferences saved;
  saved.toolSettings.settingsTextFontName = "DejaVu Sans";
  saved.toolSettings.settingsAlphabackColor = 0xFFFFFFFFu;
  saved.windowPlacement = {INT32_MIN, -1, 1920, 1080};
  saved.openPath = "/home/ann/Pictures/";
  // The parent folder does not exist yet and is created by the save; INT32_MIN and an all-ones
  // colour must survive the round trip.
  ASSERT_TRUE(saveSettings(Preferences{}, saved, file, {}));

  Preferences loaded;
  loadSettings(loaded, file);
  EXPECT_TRUE(loaded == saved);
}

TEST(SettingsFileStorage, FillModeStartsAtFillAfterEveryRestart) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  Preferences saved;
  saved.toolSettings.fillMode = 2;
  ASSERT_TRUE(saveSettings(Preferences{}, saved, file, {}));
  test::writeFile(folder / "edited.ini", std::string(kHeader) + "FillMode = 0\r\n");
  // fillMode reads back as 1 whether the save left it out or a file line says 0.
  for (const auto& path : {file, folder / "edited.ini"}) {
    Preferences loaded;
    loadSettings(loaded, path);
    EXPECT_EQ(loaded.toolSettings.fillMode, 1) << path;
  }
}

// A text is written whole or not at all: a line break cannot forge a line, a long folder comes
// back as itself, and one too long to read back keeps the value the file had.
TEST(SettingsFileStorage, TextsAreWrittenWholeOrNotAtAll) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  Preferences before;
  before.savePath = "/kept/save/";
  before.openImportPath = "/kept/import/";
  ASSERT_TRUE(saveSettings(Preferences{}, before, file, {}));

  Preferences saved = before;
  saved.savePath = "/tmp/a\nResizeX = 5\n/";
  saved.openImportPath = "/" + kTooLong;
  saved.openPath = kLongFolder + "ResizeY = 6/";
  // The save path with line breaks and the import path too long to read back are not written, so
  // the file keeps their earlier lines and no ResizeX line is forged. The long open path goes out
  // whole on one line, its 'ResizeY = 6' staying part of the text.
  ASSERT_TRUE(saveSettings(before, saved, file, {}));

  Preferences loaded;
  loadSettings(loaded, file);
  EXPECT_EQ(loaded.savePath, "/kept/save/");
  EXPECT_EQ(loaded.openImportPath, "/kept/import/");
  EXPECT_EQ(loaded.resizeX, 100);
  EXPECT_EQ(loaded.resizeY, 100);
  EXPECT_EQ(loaded.openPath, saved.openPath);
}

TEST(SettingsFileStorage, UnreadableOrMissingFilesKeepTheDefaults) {
  TempFolder folder;
  for (const auto& path : {folder / "missing.ini", folder.path(), std::filesystem::path()}) {
    Preferences prefs;
    loadSettings(prefs, path);
    EXPECT_TRUE(prefs == Preferences{}) << path;
  }
}

// A new user's icons start transparent; a file that says 255 keeps its opaque start.
TEST(SettingsFileStorage, NewIconsStartTransparentUnlessTheFileSaysOtherwise) {
  Preferences fresh;
  applySettingsText("[Tessaline]\r\nNudgeSize = 2\r\n", fresh);
  EXPECT_EQ(fresh.newObjectAlphaLevel, 0);
  Preferences kept;
  applySettingsText("[Tessaline]\r\nNewObjectAlphaLevel = 255\r\n", kept);
  EXPECT_EQ(kept.newObjectAlphaLevel, 255);
}

TEST(SettingsFileStorage, SaveWithoutAPlaceWritesNothing) {
  TempFolder folder;
  test::writeFile(folder / "blocker", "a file where the folder should be");
  // A file standing where the parent folder must be makes the save fail, as does an empty path.
  EXPECT_FALSE(saveSettings(Preferences{}, Preferences{}, folder / "blocker" / "settings.ini", {}));
  EXPECT_FALSE(saveSettings(Preferences{}, Preferences{}, std::filesystem::path(), {}));
}

// A user who made the settings file read-only keeps it as it is: nothing is written.
TEST(SettingsFileStorage, AReadOnlyFileIsLeftAsItIs) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  const auto file = folder / "Velmara" / "settings.ini";
  test::writeFile(file, "frozen");
  // 0755 lets the ordinary user reach the folder, while 0444 makes the file itself read-only for
  // that user.
  giveToOrdinaryUser(file.parent_path(), 0755);
  giveToOrdinaryUser(file, 0444);
  Preferences changed;
  changed.resizeX = 5;
  // The save runs as the ordinary user, and its result comes back as 1 or 0; 0 is expected, and
  // the file still reads 'frozen'.
  EXPECT_EQ(asOrdinaryUser([&] { return saveSettings(Preferences{}, changed, file, {}) ? 1 : 0; }), 0);
  EXPECT_EQ(test::readFile(file), "frozen");
}

// Two editors started on the same file: each close writes only what its own run changed, over
// the file as the other left it; what start-up read, filled in or derived is never a change.
TEST(SettingsFileStorage, TwoEditorsKeepEachOthersChanges) {
  TempFolder folder;
  const auto file = folder / "settings.ini";
  const auto lock = folder / "settings.lock";
  Preferences old;
  old.resizeX = 40;
  // Every save in this test uses the same lock file; the user's own lines are appended after this
  // first one.
  ASSERT_TRUE(saveSettings(Preferences{}, old, file, lock));
  std::string withUserLines = test::readFile(file);
  withUserLines += "; a note of the user's\r\nNotOurKey = 5\r\n";
  test::writeFile(file, withUserLines);

  // Both start from the file; start-up fills a folder and takes CreateBackups from the family.
  const auto startUp = [&] {
    Preferences p;
    loadSettings(p, file);
    // Start-up changes are made before the snapshot is taken, so they are part of both snapshots
    // and never count as changes.
    p.savePath = "/home/u/Pictures/";
    p.createBackups = 0;
    return p;
  };
  const Preferences startA = startUp(), startB = startUp();
  Preferences a = startA, b = startB;
  a.toolSettings.settingsGridActive = 1;
  b.resizeX = 55;
  b.openPath = kLongFolder;
  // Each editor saves against its own snapshot: a writes only the grid key, then b writes ResizeX
  // and OpenPath over the file as a left it.
  ASSERT_TRUE(saveSettings(startA, a, file, lock));
  ASSERT_TRUE(saveSettings(startB, b, file, lock));

  const std::string text = test::readFile(file);
  Preferences loaded;
  loadSettings(loaded, file);
  EXPECT_EQ(loaded.toolSettings.settingsGridActive, 1);
  EXPECT_EQ(loaded.resizeX, 55);
  EXPECT_EQ(loaded.openPath, kLongFolder);
  EXPECT_EQ(loaded.savePath, Preferences{}.savePath);  // filled in, never written
  EXPECT_EQ(loaded.createBackups, 1);                   // derived, never written
  // The user's note and the unknown key survive both saves.
  EXPECT_NE(text.find("\r\n; a note of the user's\r\nNotOurKey = 5\r\n"), std::string::npos);
  // The old value 40 is overwritten rather than kept beside the new one.
  EXPECT_EQ(text.find("ResizeX = 40"), std::string::npos);
  // Changed keys stay where they were, once each.
  EXPECT_LT(text.find("ResizeX = 55"), text.find("SavePath"));
  EXPECT_EQ(text.find("ResizeX", text.find("ResizeX = 55") + 1), std::string::npos);
}

TEST(SettingsFileStorage, NothingChangedLeavesTheFileAsItIs) {
  const std::string onDisk = std::string(kHeader) + "ResizeX = 7\r\n";
  Preferences start;
  start.resizeX = 3;  // what this run read does not matter, only what it changed
  // start equals now, so no key counts as changed and the file comes back untouched, even though
  // its 7 differs from the snapshot's 3.
  EXPECT_EQ(mergeSettingsText(onDisk, start, start, 0), onDisk);
}

TEST(ConfigKeyTable, EveryKeyIsUniqueAndFound) {
  const auto table = configKeyTable();
  // Each key must find its own entry by address, which a duplicate key would fail because only one
  // entry can be returned; an empty key finds nothing.
  EXPECT_EQ(table.size(), 78u);
  for (const ConfigEntry& e : table) EXPECT_EQ(findConfigKey(e.key), &e) << e.key;
  EXPECT_EQ(findConfigKey(""), nullptr);
}

}  // namespace
}  // namespace tsl
