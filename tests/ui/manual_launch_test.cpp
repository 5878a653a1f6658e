#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/manual_launch.h"
#include "editor/tool_table.h"

namespace tsl {
namespace {

TEST(DocumentAddressTest, BlanksBecomePercent20AndNothingElseChanges) {
  EXPECT_EQ(documentAddress("/opt/Tessaline Icon Editor/html/access.html", "#REZIVADI"),
            "file:///opt/Tessaline%20Icon%20Editor/html/access.html#REZIVADI");
  EXPECT_EQ(documentAddress("/a/b-c_d.e~f+(g)/access.html", ""),
            "file:///a/b-c_d.e~f+(g)/access.html");
  EXPECT_EQ(documentAddress("http://example.org/a page", "#ignored"), "http://example.org/a%20page");
}

TEST(DocumentAddressTest, PercentAndHashInAFolderNameStillReachTheFile) {
  EXPECT_EQ(documentAddress("/data/100% #1/access.html", "#NEW"),
            "file:///data/100%25%20%231/access.html#NEW");
}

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
  EXPECT_TRUE(showDocument("/m.html", "", "", (1 << 6) | (1 << 0), r.actions()));
  ASSERT_EQ(r.started.size(), 1u);  // firefox is not there, chrome's bit is clear
  EXPECT_EQ(r.started[0].first, "/usr/bin/msedge");

  Recorder failing;
  failing.onPath = {"firefox"};
  failing.startWorks = false;
  failing.handlerWorks = false;
  EXPECT_FALSE(showDocument("/m.html", "", "/nowhere/browser", 127, failing.actions()));
  EXPECT_EQ(failing.started.size(), 2u);  // the explicit one, then firefox
  EXPECT_EQ(failing.handled.size(), 1u);
}

}  // namespace
}  // namespace tsl
