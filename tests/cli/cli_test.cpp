// The tessaline-icon program as a user runs it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "icon/ico_reader.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "icon/ico_fixture.h"
#include "tool_run.h"
#include "unprivileged.h"
#include "icon/png_codec.h"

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

// A FIFO in place of any file a command reads is refused at once, not waited on.
TEST(Cli, NoPathHangsACommand) {
  TempDir dir;
  const std::string fifo = (dir / "fifo").string(), out = (dir / "out").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  for (const std::string& args : {"info " + fifo, "extract " + fifo + " " + out, "convert " + fifo + " " + out + ".ico",
                                 "build " + out + ".ico " + fifo, "resize " + fifo + " " + out + ".png 8 8"}) {
    const ToolRun r = runCommand("timeout 20 " + std::string(TSL_BIN_DIR) + "/tessaline-icon " + args + " 2>&1");
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_NE(r.out.find(fifo + ": Error opening file"), std::string::npos) << args << ": " << r.out;
  }
}

// Run as an ordinary user, since root may write anything.
TEST(Cli, AReadOnlyTargetIsRefusedAndKept) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  writeFile(dir / "s.ico", sampleIcon());
  writeFile(dir / "target.ico", Bytes{1, 2, 3});
  giveToOrdinaryUser(dir / "s.ico", 0644);
  giveToOrdinaryUser(dir / "target.ico", 0444);
  giveToOrdinaryUser(dir.path(), 0755);
  const ToolRun r = runCommand(ordinaryUserPrefix() + TSL_BIN_DIR + "/tessaline-icon convert " +
                               (dir / "s.ico").string() + " " + (dir / "target.ico").string() + " 2>&1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("target.ico: Error creating file"), std::string::npos) << r.out;
  EXPECT_EQ(readFile(dir / "target.ico"), (Bytes{1, 2, 3}));
}

// Many favicon.ico files are a PNG picture under an icon's name.
TEST(Cli, APngNamedAsAnIconOpensAsOneEntry) {
  TempDir dir;
  auto picture = PackedBitmap::create(32, 32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) picture->setPixel(x, y, makePixel(x * 8, y * 8, 50, 128 + x));
  writeFile(dir / "favicon.ico", *encodePng(*picture));
  const ToolRun info = tool("info " + (dir / "favicon.ico").string());
  ASSERT_EQ(info.status, 0) << info.out;
  EXPECT_NE(info.out.find("  0   32 x 32   32 bits  PNG  offset 0"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("slot 5 (32 x 32)\n1 of a possible 1 resolutions were read"), std::string::npos) << info.out;

  ASSERT_EQ(tool("convert " + (dir / "favicon.ico").string() + " " + (dir / "real.ico").string()).status, 0);
  const Bytes real = readFile(dir / "real.ico");
  ASSERT_GT(real.size(), 6u);
  EXPECT_EQ(readLe16(real.data() + 2), 1);  // a real icon now
  IconDocument doc;
  ASSERT_EQ(loadIconDocument(dir / "real.ico", doc, {}).read, 1);
  EXPECT_EQ(doc.slots[5]->colourBitmap(), *picture);

  // Too large for an entry: skipped as an oversized PNG entry is.
  writeFile(dir / "huge.ico", *encodePng(*PackedBitmap::create(1025, 1, 32)));
  const ToolRun huge = tool("info " + (dir / "huge.ico").string());
  EXPECT_EQ(huge.status, 0);
  EXPECT_NE(huge.out.find("0 of a possible 1 resolutions were read"), std::string::npos) << huge.out;
}

}  // namespace
}  // namespace tsl
