/*
 * Checks the Qt side of opening the manual. addressUrl must turn an encoded address back into a
 * QUrl that names the same file and anchor. openDocument must tell the user, in a modal box titled
 * Manual, why the page could not be shown; here every BrowserActions call fails, so only the
 * failure messages are reached.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "support/temp_folder.h"
#include "ui/manual_launcher.h"

namespace tsl {
namespace {

// What the desktop's handler is given names the manual itself, whatever its folder is called,
// and keeps the anchor of the section.
TEST(ManualLauncherTest, TheHandlerGetsTheFileAndItsAnchor) {
  for (const char* path : {"/opt/a b?c#d%e/html/access.html", "/home/jos\xc3\xa9/[x]/access.html"}) {
    // Round trip: the encoded ?, # and % must decode back into the path rather than start a query
    // or fragment, so toLocalFile gives the path unchanged.
    const QUrl url = addressUrl(documentAddress(path, "#glzwpentool"));
    ASSERT_TRUE(url.isValid()) << path;
    EXPECT_TRUE(url.isLocalFile()) << path;
    EXPECT_EQ(url.toLocalFile().toStdString(), path);
    EXPECT_FALSE(url.hasQuery()) << path;
    EXPECT_EQ(url.fragment(), QStringLiteral("glzwpentool")) << path;
  }
  const QUrl web = addressUrl(documentAddress("http://example.org/a page", ""));
  EXPECT_EQ(web.host(), QStringLiteral("example.org"));
  // For a web address the %20 decodes back to a blank in path().
  EXPECT_EQ(web.path(), QStringLiteral("/a page"));
}

// What the user reads when the manual cannot be shown: which page, where, and what is missing.
TEST(ManualLauncherTest, AFailureSaysWhatWasNotFoundAndWhere) {
  test::TempFolder folder;
  const auto page = folder / "html" / "access.html";
  test::writeFile(page, "<html></html>");
  BrowserActions nothing;
  nothing.start = [](const std::string&, const std::string&) { return false; };
  nothing.findProgram = [](const std::string&) { return std::string(); };
  nothing.openWithHandler = [](const std::string&) { return false; };
  const auto told = [&](const std::filesystem::path& path) {
    QString text, title;
    // The test relies on openDocument waiting in the modal box's event loop. This zero-delay timer
    // fires inside that loop, reads the title and the label named text, then rejects so that
    // openDocument returns.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      title = modal->windowTitle();
      text = modal->findChild<QLabel*>(QStringLiteral("text"))->text();
      static_cast<QDialog*>(modal)->reject();
    });
    openDocument(nullptr, QString::fromStdString(path.string()), QStringLiteral("#COLORS"), "", 127, nothing);
    EXPECT_EQ(title, QStringLiteral("Manual"));
    return text;
  };
  // The page exists but nothing can open it, so the text points to DocumentBrowserPath.
  const QString noBrowser = told(page);
  EXPECT_EQ(noBrowser, QStringLiteral("No web browser or other program that opens HTML pages was found to show "
                                      "the manual page %1. Install one, or name it with DocumentBrowserPath in "
                                      "the family's preference file.")
                           .arg(QString::fromStdString(page.string())));
  // A path to no file gets the not-found text instead.
  const auto missing = folder / "elsewhere" / "access.html";
  EXPECT_EQ(told(missing), QStringLiteral("The manual page %1 was not found. The manual is installed with the "
                                          "program, in the html folder beside it.")
                               .arg(QString::fromStdString(missing.string())));
}

}  // namespace
}  // namespace tsl
