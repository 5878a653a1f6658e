// The tessaline-icon program as a user runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "icon/ico_reader.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "icon/ico_fixture.h"
#include "tool_run.h"
#include "platform/png_codec.h"

namespace tsl {
namespace {

using namespace fixture;


// An icon with a 32-bit 16 x 16, a 4-bit 32 x 32 (promoted on opening) and a 20 x 20 (no slot).
Bytes sampleIcon() {
  BitmapSpec full;
  full.pixel = [](int x, int y) { return makePixel(x * 16, y * 16, 9, 200); };
  full.withMask = false;
  BitmapSpec four;
  four.width = four.height = 32, four.bits = 4;
  four.palette = {{0, 0, 0}, {0, 0, 255}};
  four.pixel = [](int, int) { return 1u; };
  four.masked = [](int x, int) { return x < 4; };
  BitmapSpec odd = full;
  odd.width = odd.height = 20;
  return iconFile({bitmap(full), bitmap(four), bitmap(odd)});
}

TEST(Cli, UsageAndFileErrors) {
  TempDir dir;
  writeFile(dir / "broken.ico", Bytes{0, 0, 7, 0, 1, 0});
  struct Case { std::string args; int status; std::string says; };
  const std::vector<Case> cases = {
      {"", 2, "no command"},
      {"frobnicate x", 2, "unknown command"},
      {"info", 2, "info takes"},
      {"convert a.ico", 2, "convert takes"},
      {"convert a.ico b.ico --fast", 2, "unknown option"},
      {"info " + (dir / "missing.ico").string(), 1, "missing.ico: Error opening file"},
      {"info " + (dir / "broken.ico").string(), 1, "broken.ico: Corrupted file"},
      {"extract " + (dir / "broken.ico").string() + " " + (dir / "out").string(), 1, "Corrupted file"},
  };
  for (const Case& c : cases) {
    const ToolRun r = tool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
  }
  const ToolRun help = tool("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"info", "extract", "convert"}) EXPECT_NE(help.out.find(word), std::string::npos);
}

TEST(Cli, InfoShowsWhereEachEntryLands) {
  TempDir dir;
  writeFile(dir / "s.ico", sampleIcon());
  const ToolRun r = tool("info " + (dir / "s.ico").string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            "  0   16 x 16   32 bits  BMP  offset 54  1064 bytes  slot 7 (16 x 16)\n"
            "  1   32 x 32    4 bits  BMP  offset 1118  744 bytes  slot 5 (32 x 32)\n"
            "  2   20 x 20   32 bits  BMP  offset 1862  1640 bytes  -\n"
            "1 of a possible 3 resolutions were read\n");
}

TEST(Cli, ExtractAndConvertOpenLikeTheEditor) {
  TempDir dir;
  writeFile(dir / "s.ico", sampleIcon());
  const ToolRun ex = tool("extract " + (dir / "s.ico").string() + " " + (dir / "png").string());
  ASSERT_EQ(ex.status, 0) << ex.out;
  auto small = decodePng(readFile(dir / "png" / "s-16x16.png"));
  auto promoted = decodePng(readFile(dir / "png" / "s-32x32.png"));
  ASSERT_TRUE(small && promoted);
  EXPECT_EQ(small->pixel(3, 2), makePixel(48, 32, 9, 200));
  EXPECT_EQ(promoted->pixel(10, 0), makePixel(0, 0, 255, 255));
  EXPECT_EQ(promoted->pixel(1, 0), makePixel(0, 0, 255, 0));

  for (const std::string flag : {"", " --compress"}) {
    ASSERT_EQ(tool("convert " + (dir / "s.ico").string() + " " + (dir / "c.ico").string() + flag).status, 0);
    IconDocument doc;
    const LoadOutcome out = loadIconDocument(dir / "c.ico", doc, {});
    EXPECT_EQ(out.read, 2) << flag;
    EXPECT_EQ(out.possible, 2) << flag;
    EXPECT_EQ(doc.slots[5]->colourBitmap(), *promoted) << flag;
  }
}

}  // namespace
}  // namespace tsl
