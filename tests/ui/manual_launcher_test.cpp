#include <gtest/gtest.h>

#include "ui/manual_launcher.h"

namespace tsl {
namespace {

// What the desktop's handler is given names the manual itself, whatever its folder is called,
// and keeps the anchor of the section.
TEST(ManualLauncherTest, TheHandlerGetsTheFileAndItsAnchor) {
  for (const char* path : {"/opt/a b?c#d%e/html/access.html", "/home/jos\xc3\xa9/[x]/access.html"}) {
    const QUrl url = addressUrl(documentAddress(path, "#glzwpentool"));
    ASSERT_TRUE(url.isValid()) << path;
    EXPECT_TRUE(url.isLocalFile()) << path;
    EXPECT_EQ(url.toLocalFile().toStdString(), path);
    EXPECT_FALSE(url.hasQuery()) << path;
    EXPECT_EQ(url.fragment(), QStringLiteral("glzwpentool")) << path;
  }
  const QUrl web = addressUrl(documentAddress("http://example.org/a page", ""));
  EXPECT_EQ(web.host(), QStringLiteral("example.org"));
  EXPECT_EQ(web.path(), QStringLiteral("/a page"));
}

}  // namespace
}  // namespace tsl
