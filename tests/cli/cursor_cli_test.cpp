// Cursors through the tessaline-icon tool: info, convert and check keep or name their hotspots,
// and the X cursor file reads back in libXcursor as written.
#include <gtest/gtest.h>

#include <X11/Xcursor/Xcursor.h>

#include <string>
#include <vector>

#include "icon/cursor_fixture.h"
#include "icon/ico_reader.h"
#include "support/tool_run.h"

namespace tsl {
namespace {

using namespace fixture;

struct ReadEntry {
  int side;
  bool cursor;
  Hotspot hotspot;
  int bits;
};

std::vector<ReadEntry> entriesOf(const Bytes& file) {
  std::vector<ReadEntry> out;
  readIconBytes(file, {}, nullptr, nullptr,
                [&](const IconEntryInfo& e) { out.push_back({e.width, e.cursor, e.hotspot, e.declaredBits}); });
  return out;
}

TEST(CliCursor, InfoConvertAndCheckKeepOrNameTheHotspots) {
  TempDir dir;
  writeFile(dir / "arrow.cur", cursorFile());
  const std::string in = (dir / "arrow.cur").string();

  const ToolRun info = tool("info " + in);
  ASSERT_EQ(info.status, 0) << info.out;
  EXPECT_NE(info.out.find("slot 5 (32 x 32)  hotspot 5, 7\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("slot 4 (48 x 48)  hotspot 11, 2\n"), std::string::npos) << info.out;

  struct Case {
    const char* from;
    const char* to;
    bool cursor;
    std::vector<Hotspot> hotspots;  // largest first, as written
    const char* says;               // on standard error
  };
  const Case cases[] = {
      {"arrow.cur", "copy.cur", true, {{11, 2}, {5, 7}}, ""},
      {"arrow.cur", "copy.ico", false, {{0, 0}, {0, 0}}, "copy.ico is saved as an icon: the cursor's hotspots are dropped."},
      {"copy.ico", "back.CUR", true, {{0, 0}, {0, 0}}, ""},
      {"arrow.cur", "plain", true, {{11, 2}, {5, 7}}, ""},  // no suffix: the input's kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    const ToolRun r = tool("convert " + (dir / c.from).string() + " " + (dir / c.to).string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.empty(), std::string(c.says).empty()) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    const Bytes written = readFile(dir / c.to);
    EXPECT_EQ(readLe16(written.data() + ico::kHeaderType), c.cursor ? ico::kTypeCursor : ico::kTypeIcon);
    const auto entries = entriesOf(written);
    ASSERT_EQ(entries.size(), 2u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].cursor, c.cursor);
      EXPECT_EQ(entries[i].hotspot, c.hotspots[i]) << i;
    }
    if (!c.cursor) EXPECT_EQ(readLe16(written.data() + ico::entryPosition(0) + ico::kEntryPlanes), 1);
  }

  const ToolRun check = tool("check " + (dir / "copy.cur").string());
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("cursor, 2 entries: 48x48 32 bits hotspot 11,2, 32x32 32 bits hotspot 5,7"), std::string::npos)
      << check.out;
}

// libXcursor's own reader: every size with its hotspot, and the pixels premultiplied.
TEST(CliCursor, TheXCursorFileLoadsInLibXcursor) {
  TempDir dir;
  writeFile(dir / "arrow.cur", cursorFile());
  const std::string out = (dir / "arrow").string();
  const ToolRun r = tool("xcursor " + (dir / "arrow.cur").string() + " " + out);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(r.out.empty()) << r.out;
  XcursorImages* images = XcursorFilenameLoadAllImages(out.c_str());
  ASSERT_NE(images, nullptr);
  ASSERT_EQ(images->nimage, 2);
  const CursorEntry expected[] = {kCursorEntries[1], kCursorEntries[0]};  // largest first
  for (int i = 0; i < images->nimage; ++i) {
    const XcursorImage& image = *images->images[i];
    const CursorEntry& e = expected[i];
    SCOPED_TRACE(e.side);
    EXPECT_EQ(static_cast<int>(image.size), e.side);
    EXPECT_EQ(static_cast<int>(image.width), e.side);
    EXPECT_EQ(static_cast<int>(image.height), e.side);
    EXPECT_EQ(static_cast<int>(image.xhot), e.hotX);
    EXPECT_EQ(static_cast<int>(image.yhot), e.hotY);
    for (int y = 0; y < e.side; ++y)
      for (int x = 0; x < e.side; ++x) {
        const PixelValue p = cursorPixel(x, y);
        const auto pre = [&](int c) { return static_cast<std::uint32_t>((c * alphaOf(p) + 127) / 255); };
        const std::uint32_t want = std::uint32_t{alphaOf(p)} << 24 | pre(redOf(p)) << 16 | pre(greenOf(p)) << 8 | pre(blueOf(p));
        ASSERT_EQ(image.pixels[y * e.side + x], want) << x << "," << y;
      }
  }
  XcursorImagesDestroy(images);

  // An icon has no hotspots: said, and every size points from its top left pixel.
  ASSERT_EQ(tool("convert " + (dir / "arrow.cur").string() + " " + (dir / "arrow.ico").string()).status, 0);
  const ToolRun icon = tool("xcursor " + (dir / "arrow.ico").string() + " " + out);
  EXPECT_EQ(icon.status, 0);
  EXPECT_NE(icon.out.find("an icon has no hotspots"), std::string::npos) << icon.out;
}

}  // namespace
}  // namespace tsl
