/*
 * Checks how documentAddress turns a manual path and an anchor into a browser address, and the
 * order in which showDocument tries ways to open it. Recorder gives showDocument BrowserActions
 * that only log each call and return preset results, so a test reads back which programs were
 * started and what the desktop's handler got. One test also checks that the shipped manual holds
 * every anchor the program opens.
 */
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

// Whatever a folder is named, the browser reaches the file and then the anchor: a "?" left as
// it is would start a query, a "#" the anchor, a "%" an escape.
TEST(DocumentAddressTest, CharactersAPathMayNotHoldAreEncoded) {
  // Non-ASCII bytes and characters such as quotes, angle brackets, square brackets, braces, bar,
  // caret, backquote and backslash become upper-case %XX, one per byte; the last case's
  // punctuation stays literal.
  const std::pair<const char*, const char*> cases[] = {
      {"/data/100% #1/access.html", "file:///data/100%25%20%231/access.html#NEW"},
      {"/opt/a b?c#d/html/access.html", "file:///opt/a%20b%3Fc%23d/html/access.html#NEW"},
      {"/home/ann/50%?/x\"y<z>[1]{2}|^`\\/access.html",
       "file:///home/ann/50%25%3F/x%22y%3Cz%3E%5B1%5D%7B2%7D%7C%5E%60%5C/access.html#NEW"},
      {"/home/jos\xc3\xa9/access.html", "file:///home/jos%C3%A9/access.html#NEW"},
      {"/keep/a-b_c.d~e!$&'()*+,;=:@/access.html", "file:///keep/a-b_c.d~e!$&'()*+,;=:@/access.html#NEW"},
  };
  for (const auto& [path, address] : cases) EXPECT_EQ(documentAddress(path, "#NEW"), address) << path;
  // The anchor is encoded as well, with its leading # kept.
  EXPECT_EQ(documentAddress("/x/access.html", "#a b"), "file:///x/access.html#a%20b");
}

// Keeps every BrowserActions call in order, so a test can check which ways of opening were tried
// and with what argument.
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
    // A name listed in onPath resolves to /usr/bin/<name>; any other name gives an empty string,
    // meaning not found.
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
  // Each tool's help anchor, the whole-manual anchor and the fixed section anchors must each
  // appear as id="..." in the source tree's page.
  std::vector<std::string> anchors = {kAnchorWhole, "NEW", "TRANSFORM", "COLORS", "GLAZEWICK"};
  for (const ToolInfo& tool : kTools) anchors.push_back(tool.helpAnchor);
  for (const auto& a : anchors)
    EXPECT_NE(html.find("id=\"" + a + "\""), std::string::npos) << a;
}

// The desktop's handler gets the whole address, the anchor with it: a tool's help opens at
// the tool's section, not at the top of the manual.
TEST(ShowDocumentTest, FlagsZeroAndNoBrowserFallToTheHandlerWithTheWholeAddress) {
  Recorder r;
  r.onPath = {"firefox"};
  // firefox is on the path, but flags 0 select no table browser and no browser is named, so
  // nothing is started.
  EXPECT_TRUE(showDocument("/x y?/access.html", "#glzwpentool", "", 0, r.actions()));
  EXPECT_TRUE(r.started.empty());
  ASSERT_EQ(r.handled.size(), 1u);
  EXPECT_EQ(r.handled[0], "file:///x%20y%3F/access.html#glzwpentool");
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
  // Only msedge is both selected by a set bit and on the path, and it is started under the full
  // path findProgram returned.
  EXPECT_TRUE(showDocument("/m.html", "", "", (1 << 6) | (1 << 0), r.actions()));
  ASSERT_EQ(r.started.size(), 1u);  // firefox is not there, chrome's bit is clear
  EXPECT_EQ(r.started[0].first, "/usr/bin/msedge");

  Recorder failing;
  failing.onPath = {"firefox"};
  failing.startWorks = false;
  failing.handlerWorks = false;
  // 127 sets every table bit, yet only firefox is found; once every start fails the handler is
  // tried last, and its failure makes the whole call return false.
  EXPECT_FALSE(showDocument("/m.html", "", "/nowhere/browser", 127, failing.actions()));
  EXPECT_EQ(failing.started.size(), 2u);  // the explicit one, then firefox
  EXPECT_EQ(failing.handled.size(), 1u);
}

}  // namespace
}  // namespace tsl
