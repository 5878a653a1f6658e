#pragma once
// Finding a browser for a manual page or a web page, and the address handed to it.
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace tsl {

// The manual's anchors.
inline constexpr char kManualFile[] = "html/access.html";
inline constexpr char kAnchorWhole[] = "REZIVADI";

// Browsers tried in order, each when its bit of DocumentBrowserFlags is set.
inline constexpr std::array<const char*, 7> kBrowserPrograms = {
    "firefox.exe", "chrome.exe", "opera.exe", "safari.exe", "netscape.exe", "iexplore.exe",
    "msedge.exe"};

// What the user is told when a page could not be shown: what was not found, and where.
std::string manualErrorText(std::string_view path, bool pageExists);

// A web address ("http...") stands alone, its blanks written "%20". A file path becomes a file
// address with the anchor ("#NAME" or empty) after it; every byte a path segment may not hold
// as it is (a blank, "%", "#", "?", non-ASCII) is percent-encoded, so that a folder named with
// them still reaches the file and the anchor still reaches its section.
std::string documentAddress(std::string_view path, std::string_view anchor);

struct BrowserActions {
  // Starts a program with one argument, never through a shell; false when it did not start.
  std::function<bool(const std::string& program, const std::string& argument)> start;
  // The full path of a program on the search path, or empty.
  std::function<std::string(const std::string& name)> findProgram;
  // Opens the address with this desktop's handler for it; false when there is none.
  std::function<bool(const std::string& address)> openWithHandler;
};

// Tries the explicit browser, then the browsers of the table (bare names on the search path,
// as no registry names them here), then the desktop's handler, each with the whole address.
// False when nothing opened it: the caller then shows manualErrorText.
bool showDocument(std::string_view path, std::string_view anchor, const std::string& browserPath,
                  int browserFlags, const BrowserActions& actions);

}  // namespace tsl
