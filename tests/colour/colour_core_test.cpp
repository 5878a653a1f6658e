// The colour rules without a window: button captions, the hexadecimal field, colour tables and
// where they live.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "colour/colour_caption.h"
#include "colour/colour_database.h"
#include "colour/colour_table.h"
#include "colour/hex_field.h"
#include "colour/swatch_geometry.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

TEST(ColourCaptionTest, WhiteBelow129BlackFrom129) {
  struct Case {
    std::uint32_t colour;
    bool white;
  } cases[] = {
      {0x000000, true},   {0xFFFFFF, false}, {0xA0A0A0, false},
      {0xFF0000, true},   // pure blue: 28
      {0x0000FF, true},   // pure red: 77
      {0x00FF00, false},  // pure green: 150
      // 77·R/255 + 150·G/255 truncated per term: (0, 219, 0) gives 128, (0, 220, 0) gives 129.
      {0x00DB00, true},   {0x00DC00, false},
      // (255, 89, 0): 77 + 52 = 129; (255, 88, 0): 77 + 51 = 128.
      {0x0059FF, false},  {0x0058FF, true},
  };
  for (const Case& c : cases) EXPECT_EQ(captionIsWhite(c.colour), c.white) << std::hex << c.colour;
}

TEST(ColourCaptionTest, FlagsReplaceTheCaptionWithTheColour) {
  const std::uint32_t orange = 0x0080FF;  // red 255, green 128, blue 0
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionRgb), "255,128,0");
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionHex), "FF8000");
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionHashHex), "#FF8000");
  EXPECT_EQ(colourCaption(0x0A0B0C, kColourButtonCaptionHashHex), "#0C0B0A");
  EXPECT_EQ(colourCaption(orange, kColourButtonCaptionRgb | kColourButtonCaptionHashHex), "255,128,0");
  EXPECT_FALSE(colourCaption(orange, 0));
  EXPECT_FALSE(colourCaption(orange, kColourButtonNoCaption | kColourButtonNoFocusRect));
  EXPECT_EQ(hashHexText(orange), "#FF8000");
}

}  // namespace
}  // namespace tsl

namespace tsl {

void PrintTo(const ColourEntry& e, std::ostream* out) {
  *out << '"' << e.name << "\" #" << std::hex << e.colour;
}

namespace {

std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

TEST(HexFieldTest, HashAndSixDigitsSetTheThreeChannels) {
  EXPECT_EQ(parseHexField("#FF8000"), rgb(255, 128, 0));
  EXPECT_EQ(parseHexField("#ff8000"), rgb(255, 128, 0));
  EXPECT_EQ(parseHexField("#FF"), rgb(0, 0, 255));  // read as a number while it is typed
  EXPECT_EQ(parseHexField("#"), rgb(0, 0, 0));
  EXPECT_EQ(parseHexField("#12G456"), rgb(0, 0, 0x12));
  EXPECT_FALSE(parseHexField("FF8000"));
  EXPECT_FALSE(parseHexField(""));

  for (char32_t c : {U'0', U'9', U'a', U'F', U'#', U'\b', U'\x7F', U'\t'}) EXPECT_TRUE(hexFieldAccepts(c)) << std::uint32_t(c);
  for (char32_t c : {U'g', U'G', U' ', U'-', U'x', U'\u00E9'}) EXPECT_FALSE(hexFieldAccepts(c)) << std::uint32_t(c);
}

TEST(HexFieldTest, OnlyAWholeCodeIsAColourWhileTyping) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> whole, onReturn;
  } cases[] = {
      {"#FF00FF", rgb(255, 0, 255), rgb(255, 0, 255)}, {"ff00ff", rgb(255, 0, 255), rgb(255, 0, 255)},
      {"#F0C", rgb(255, 0, 204), rgb(255, 0, 204)},     {"f0c", rgb(255, 0, 204)},
      {"#FF", std::nullopt, rgb(0, 0, 255)},            {"8000", std::nullopt, rgb(0, 128, 0)},
      {"#FF00F", std::nullopt, rgb(0x0F, 0xF0, 0x0F)}, {"#", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},                 {"##F0C", std::nullopt, std::nullopt},
      {"#GG0", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wholeHexCode(c.text), c.whole) << c.text;
    EXPECT_EQ(hexFieldOnReturn(c.text), c.onReturn ? c.onReturn : c.whole) << c.text;
  }
}

TEST(ColourTableTest, NamesShowAsUtf8WhenTheyAreElseAsWindows1252) {
  EXPECT_EQ(colourNameText("Caf\xC3\xA9"), "Caf\xC3\xA9");
  EXPECT_EQ(colourNameText("Caf\xE9"), "Caf\xC3\xA9");
  EXPECT_EQ(colourNameText("\x80uro \x9Cuvre"), "\xE2\x82\xACuro \xC5\x93uvre");
  EXPECT_EQ(colourNameText("\xC0\x80"), "\xC3\x80\xE2\x82\xAC");  // an overlong form is no UTF-8
  EXPECT_EQ(colourNameText("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC");  // nor a surrogate
  EXPECT_EQ(colourNameText("\xF0\x9F\x8E\xA8 art"), "\xF0\x9F\x8E\xA8 art");
}

TEST(ColourTableTest, LineRules) {
  struct Case {
    const char* line;
    std::optional<ColourEntry> entry;
  } cases[] = {
      {"Orange=255,128,0", ColourEntry{"Orange", rgb(255, 128, 0)}},
      // A blank before "=" stays in the name; blanks after "=" and the commas are skipped.
      {"Dark red =  128 , 0 ,  0", ColourEntry{"Dark red ", rgb(128, 0, 0)}},
      {"Tab=\t\b==1,\t2,\t3", ColourEntry{"Tab", rgb(1, 2, 3)}},
      {"Commas=1,,,2,,3", ColourEntry{"Commas", rgb(1, 2, 3)}},
      {"a=b=1,2,3", ColourEntry{"a", rgb(0, 2, 3)}},  // "b" is no number
      {"Big=300,-1,99999999999999999999", ColourEntry{"Big", rgb(300 & 255, 255, 0x63FFFFu & 0xFF)}},
      {"Extra=1,2,3,4", ColourEntry{"Extra", rgb(1, 2, 3)}},
      {"Empty numbers=,,,", std::nullopt},  // a run of commas is one separator
      {"Windows=10,20,30\r\n", ColourEntry{"Windows", rgb(10, 20, 30)}},
      {"=1,2,3", std::nullopt},              // empty name
      {"No equals 1,2,3", std::nullopt},
      {"Two numbers=1,2", std::nullopt},
      {"One number=1", std::nullopt},
      {"", std::nullopt},
      {"Cut\r=1,2,3", std::nullopt},        // the carriage return ends the line
  };
  for (const Case& c : cases) EXPECT_EQ(parseColourLine(c.line), c.entry) << c.line;
}

TEST(ColourTableTest, FilesWithGarbageLongLinesAndBinaryDataLoadWhatTheRulesGive) {
  std::string text = "First=1,2,3\nsome garbage\n\n";
  text += std::string("Nul=4,5,6\0Hidden=7,8,9\n", 23);
  text += std::string(300, 'x') + "=10,11,12\n";  // read as a 259-byte piece and the rest
  text += std::string(252, 'y') + "=13,14,15\n";  // blue falls into the next piece
  text += "\xFF\xFE\x01\x02=16,17,18\n";
  text += "Last=19,20,21";  // no line feed at the end
  const ColourTable table = parseColourTable(text);
  const ColourTable expected = {{"First", rgb(1, 2, 3)},
                                {"Nul", rgb(4, 5, 6)},
                                {std::string(41, 'x'), rgb(10, 11, 12)},
                                {std::string(252, 'y'), rgb(13, 14, 0)},
                                {"\xFF\xFE\x01\x02", rgb(16, 17, 18)},
                                {"Last", rgb(19, 20, 21)}};
  EXPECT_EQ(table, expected);
}

TEST(ColourTableTest, SortIgnoresCaseAndKeepsTheOrderOfEqualNames) {
  ColourTable table = {{"beta", 1}, {"Alpha", 2}, {"BETA", 3}, {"alpha", 4}, {"_x", 5}, {"Zulu", 6}};
  sortColourTable(table);
  // "_" sorts before the letters of either case.
  const ColourTable expected = {{"_x", 5}, {"Alpha", 2}, {"alpha", 4}, {"beta", 1}, {"BETA", 3}, {"Zulu", 6}};
  EXPECT_EQ(table, expected);
  EXPECT_EQ(findColour(table, 3), 4u);
  EXPECT_EQ(findColour({{"a", 7}, {"b", 7}}, 7), 0u);
  EXPECT_FALSE(findColour(table, 9));
}

TEST(ColourTableTest, SaveAndReloadKeepTheListOrder) {
  test::TempFolder folder;
  ColourTable table = {{"Sky", rgb(135, 206, 235)}, {"dark red ", rgb(128, 0, 0)}, {"Ash", rgb(178, 190, 181)},
                       {"ash", rgb(1, 1, 1)}, {"Dup", rgb(1, 1, 1)}};
  sortColourTable(table);
  const auto file = folder / "new folder" / "tessal.ccl";  // the folder is made on write
  ASSERT_TRUE(saveColourTable(file, table).ok);
  EXPECT_EQ(test::readFile(file),
            "Ash=178,190,181\nash=1,1,1\ndark red =128,0,0\nDup=1,1,1\nSky=135,206,235\n");
  EXPECT_EQ(loadColourTable(file), table);
  EXPECT_FALSE(loadColourTable(folder / "missing.ccl"));
  EXPECT_EQ(std::filesystem::directory_iterator(file.parent_path())->path(), file);  // nothing beside it
}

TEST(ColourTableTest, VeryLongNamesAreCutSoTheirLinesReadBack) {
  const std::string accent = "\xC3\xA9";  // two bytes
  const ColourTable table = {{std::string(245, 'n') + accent, rgb(255, 255, 255)}};
  const ColourTable back = parseColourTable(formatColourTable(table));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].name, std::string(245, 'n'));  // not half a character
  EXPECT_EQ(back[0].colour, rgb(255, 255, 255));
}

TEST(ColourTableTest, ATableThatCannotBeWrittenSaysWhyAndKeepsTheOldFile) {
  test::TempFolder folder;
  test::writeFile(folder / "file", "in the way");
  const TableWriteResult noFolder = saveColourTable(folder / "file" / "tessal.ccl", {{"a", 1}});
  EXPECT_FALSE(noFolder.ok);
  EXPECT_FALSE(noFolder.reason.empty());

  std::filesystem::create_directories(folder / "dir.ccl" / "inside");
  const TableWriteResult overFolder = saveColourTable(folder / "dir.ccl", {{"a", 1}});
  EXPECT_FALSE(overFolder.ok);
  EXPECT_TRUE(std::filesystem::exists(folder / "dir.ccl" / "inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);  // no leftovers
}

TEST(ColourDatabaseTest, TablesLiveInThePerUserFolders) {
  test::TempFolder folder;
  const EnvironmentLookup env = [&folder](const char* name) -> std::optional<std::string> {
    if (std::string_view(name) == "XDG_CONFIG_HOME") return folder.path().string();
    return std::nullopt;
  };
  const ColourDatabasePaths paths = colourDatabasePaths("mine.CCL", env);
  EXPECT_EQ(paths.programTable, folder / "Velmara" / "Tessaline 11" / "mine.CCL");
  EXPECT_EQ(paths.globalTable, folder / "Velmara" / "colors.ccl");
  EXPECT_EQ(paths.effective(), paths.programTable);

  test::writeFile(paths.programTable, "Red=255,0,0\n");
  ASSERT_TRUE(makeGlobalDatabase(paths).ok);
  EXPECT_TRUE(paths.globalExists());
  EXPECT_EQ(paths.effective(), paths.globalTable);
  EXPECT_EQ(test::readFile(paths.globalTable), "Red=255,0,0\n");

  for (const char* name : {"../../.profile", "/etc/passwd", "a\\b.ccl", "..", ""})
    EXPECT_EQ(colourDatabasePaths(name, env).programTable.filename(), "tessal.ccl") << name;
  EXPECT_FALSE(colourDatabasePaths("tessal.ccl", [](const char*) { return std::nullopt; }).known());
}

TEST(ColourDatabaseTest, TheOpenBoxOffersEveryCclFileInAnyCase) {
  test::TempFolder folder;
  for (const char* name : {"tessal.ccl", "Web.CCL", "autumn.Ccl", "notes.txt", "ccl", ".ccl"})
    test::writeFile(folder / name, "");
  std::filesystem::create_directories(folder / "folder.ccl");
  const std::vector<ColourTableChoice> expected = {
      {"autumn", "autumn.Ccl"}, {"tessal", "tessal.ccl"}, {"Web", "Web.CCL"}};
  EXPECT_EQ(colourTableChoices(folder.path()), expected);
  EXPECT_TRUE(colourTableChoices(folder / "missing").empty());
}

}  // namespace
}  // namespace tsl

namespace tsl {
namespace {

TEST(SwatchGeometryTest, SizeAndPlacementAboveTheButtonKeptOnTheScreen) {
  EXPECT_EQ(swatchPaletteSize(102, 4, 17), (SwatchBox{0, 0, 348, 128}));
  EXPECT_EQ(swatchPaletteSize(103, 4, 17), (SwatchBox{0, 0, 348, 145}));

  const SwatchBox screen{0, 0, 1600, 1000};
  struct Case {
    SwatchBox button;
    SwatchBox placed;
  } cases[] = {
      {{100, 500, 80, 24}, {140, 372, 348, 128}},   // left at the centre, bottom at the top
      {{1400, 500, 80, 24}, {1092, 372, 348, 128}},  // past the right edge: left by its width
      {{100, 60, 80, 24}, {140, 0, 348, 128}},       // never above the screen
      {{100, 1200, 80, 24}, {140, 944, 348, 128}},   // a button below the screen: up by its height
  };
  for (const Case& c : cases)
    EXPECT_EQ(placeSwatchPalette(c.button, 348, 128, screen), c.placed) << c.button.x << "," << c.button.y;
}

}  // namespace
}  // namespace tsl
