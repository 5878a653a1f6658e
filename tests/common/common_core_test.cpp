/*
 * Checks the helpers for opening the manual, placing tips and flattening pictures. showDocument
 * turns a path and anchor into an address with documentAddress. It then tries an explicit browser,
 * then the flagged table browsers, and lastly the file's handler, all through BrowserActions
 * callbacks that Recorder fakes and records. tipPosition must keep a tip on screen, and
 * blendOverFace merges a 32-bit picture with alpha onto a face colour.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/manual_launch.h"
#include "common/picture_blend.h"
#include "common/tip_geometry.h"
#include "editor/tool_table.h"

namespace tsl {
namespace {

TEST(DocumentAddressTest, BlanksBecomePercent20AndNothingElseChanges) {
  EXPECT_EQ(documentAddress("/opt/Tessaline Icon Editor/html/access.html", "#REZIVADI"),
            "file:///opt/Tessaline%20Icon%20Editor/html/access.html#REZIVADI");
  EXPECT_EQ(documentAddress("/a/b-c_d.e~f+(g)/access.html", ""),
            "file:///a/b-c_d.e~f+(g)/access.html");
  // A path that already has a scheme gets no file prefix and drops the anchor; only its blank is
  // encoded.
  EXPECT_EQ(documentAddress("http://example.org/a page", "#ignored"), "http://example.org/a%20page");
}

TEST(DocumentAddressTest, PercentAndHashInAFolderNameStillReachTheFile) {
  // The percent becomes %25 and the folder's hash %23, so neither reads as an escape or as the
  // start of the anchor.
  EXPECT_EQ(documentAddress("/data/100% #1/access.html", "#NEW"),
            "file:///data/100%25%20%231/access.html#NEW");
}

// findProgram resolves only names listed in onPath, as /usr/bin/name; the two flags set what start
// and the handler report.
struct Recorder {
  std::vector<std::pair<std::string, std::string>> started;
  std::vector<std::string> handled;
  std::vector<std::string> onPath;  // programs that exist
  bool startWorks = true, handlerWorks = true;

  BrowserActions actions() {
    BrowserActions a;
    a.start = [this](const std::string& p, const std::string& arg) {
      started.emplace_back(p, arg);
      return startWorks;
    };
    a.findProgram = [this](const std::string& name) {
      for (const auto& p : onPath)
        if (p == name) return "/usr/bin/" + name;
      return std::string();
    };
    a.openWithHandler = [this](const std::string& t) {
      handled.push_back(t);
      return handlerWorks;
    };
    return a;
  }
};

TEST(ManualTest, EveryAnchorTheProgramOpensHasItsSection) {
  // TSL_SOURCE_DIR names the source folder; each anchor must appear in the manual as an id
  // attribute.
  std::ifstream in(std::string(TSL_SOURCE_DIR) + "/resources/html/access.html");
  ASSERT_TRUE(in);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> anchors = {kAnchorWhole, "NEW", "TRANSFORM", "COLORS", "GLAZEWICK"};
  for (const ToolInfo& tool : kTools) anchors.push_back(tool.helpAnchor);
  for (const auto& a : anchors)
    EXPECT_NE(html.find("id=\"" + a + "\""), std::string::npos) << a;
}

TEST(ShowDocumentTest, FlagsZeroAndNoBrowserFallToTheFilesHandler) {
  Recorder r;
  r.onPath = {"firefox"};
  // Flags of 0 try no table browser even though one is on the path, and the handler gets the bare
  // path without its anchor.
  EXPECT_TRUE(showDocument("/x/access.html", "#NEW", "", 0, r.actions()));
  EXPECT_TRUE(r.started.empty());
  ASSERT_EQ(r.handled.size(), 1u);
  EXPECT_EQ(r.handled[0], "/x/access.html");
}

TEST(ShowDocumentTest, ExplicitBrowserGetsTheAddressAsItsOneArgument) {
  Recorder r;
  EXPECT_TRUE(showDocument("/x y/access.html", "#NEW", "/usr/bin/my browser", 127, r.actions()));
  ASSERT_EQ(r.started.size(), 1u);
  EXPECT_EQ(r.started[0].first, "/usr/bin/my browser");
  EXPECT_EQ(r.started[0].second, "file:///x%20y/access.html#NEW");
  EXPECT_TRUE(r.handled.empty());
}

TEST(ShowDocumentTest, TableBrowsersAreTriedInOrderByBareNameWhenTheirBitIsSet) {
  Recorder r;
  r.onPath = {"chrome", "msedge"};
  // Of bits 0 and 6, only the bit-6 entry is found on the path, so it alone is started, by its
  // resolved path.
  EXPECT_TRUE(showDocument("/m.html", "", "", (1 << 6) | (1 << 0), r.actions()));
  ASSERT_EQ(r.started.size(), 1u);  // firefox is not there, chrome's bit is clear
  EXPECT_EQ(r.started[0].first, "/usr/bin/msedge");

  Recorder failing;
  failing.onPath = {"firefox"};
  failing.startWorks = false;
  failing.handlerWorks = false;
  // 127 sets bits 0 to 6; the explicit browser and the one flagged entry found both fail, then the
  // handler fails too.
  EXPECT_FALSE(showDocument("/m.html", "", "/nowhere/browser", 127, failing.actions()));
  EXPECT_EQ(failing.started.size(), 2u);  // the explicit one, then firefox
  EXPECT_EQ(failing.handled.size(), 1u);
}

TEST(TipPositionTest, StaysOnTheScreen) {
  // A tip that fits sits 12 to the right of the point at the same height: 100 gives 112.
  EXPECT_EQ(tipPosition(100, 200, 80, 16, 0, 0, 1920, 1080), (TipPoint{112, 200}));
  // Bottom-right corner: stepped back by 8 until the whole tip is on screen.
  const TipPoint corner = tipPosition(1910, 1075, 80, 16, 0, 0, 1920, 1080);
  EXPECT_LE(corner.x + 80, 1920);
  EXPECT_LE(corner.y + 16, 1080);
  EXPECT_GT(corner.x + 80, 1920 - 8);
  // From 1910 + 12 = 1922, steps of 8 reach 1834, the first x with x + 80 ≤ 1920 (1834 + 80 =
  // 1914).
  EXPECT_EQ((corner.x - 1922) % 8, 0);
  // Off the left or top edge of a screen that starts at 1920.
  const TipPoint left = tipPosition(1890, -20, 80, 16, 1920, 0, 3840, 1080);
  EXPECT_GE(left.x, 1920);
  EXPECT_GE(left.y, 0);
  // Wider than the screen: stops without looping forever.
  const TipPoint huge = tipPosition(10, 10, 5000, 16, 0, 0, 1920, 1080);
  EXPECT_GE(huge.x, 0);
}

TEST(BlendOverFaceTest, UsesTheTruncatedTwoTermFormula) {
  auto picture = PackedBitmap::create(3, 1, 32);
  ASSERT_TRUE(picture);
  picture->setPixel(0, 0, makePixel(200, 100, 50, 255));
  picture->setPixel(1, 0, makePixel(200, 100, 50, 0));
  picture->setPixel(2, 0, makePixel(200, 100, 50, 128));
  const Rgb face{240, 240, 240};
  const auto out = blendOverFace(*picture, face);
  ASSERT_TRUE(out);
  // The result is 24-bit, so only the low 24 bits of each pixel are compared.
  EXPECT_EQ(out->bitCount(), 24);
  EXPECT_EQ(out->pixel(0, 0) & 0xFFFFFF, makePixel(200, 100, 50));
  EXPECT_EQ(out->pixel(1, 0) & 0xFFFFFF, makePixel(240, 240, 240));
  // 200*128/255 = 100, 240*127/255 = 119; 100*128/255 = 50; 50*128/255 = 25.
  EXPECT_EQ(out->pixel(2, 0) & 0xFFFFFF, makePixel(100 + 119, 50 + 119, 25 + 119));
  auto grey = PackedBitmap::create(2, 2, 8);
  ASSERT_TRUE(grey);
  // An 8-bit picture gives no result.
  EXPECT_FALSE(blendOverFace(*grey, face));
}

}  // namespace
}  // namespace tsl
