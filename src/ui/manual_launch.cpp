#include "ui/manual_launch.h"

namespace tsl {
namespace {

void appendEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

// What a path segment may hold as it is (RFC 3986 "pchar"); `more` adds the separators of the
// part being written.
bool keptAsIs(unsigned char c, std::string_view more) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos ||
         more.find(static_cast<char>(c)) != std::string_view::npos;
}

void appendEncoded(std::string& out, std::string_view text, std::string_view more) {
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (keptAsIs(byte, more))
      out += ch;
    else
      appendEscape(out, byte);
  }
}

}  // namespace

std::string documentAddress(std::string_view path, std::string_view anchor) {
  std::string out;
  if (path.starts_with("http")) {
    for (char ch : path) {
      if (ch == ' ')
        appendEscape(out, ' ');
      else
        out += ch;
    }
    return out;
  }
  out = "file://";
  if (!path.starts_with('/')) out += '/';
  appendEncoded(out, path, "/");
  if (anchor.starts_with('#')) anchor.remove_prefix(1);
  if (!anchor.empty()) {
    out += '#';
    appendEncoded(out, anchor, "/?");
  }
  return out;
}

bool showDocument(std::string_view path, std::string_view anchor, const std::string& browserPath,
                  int browserFlags, const BrowserActions& actions) {
  const std::string address = documentAddress(path, anchor);
  if (!browserPath.empty() && actions.start(browserPath, address)) return true;
  for (std::size_t bit = 0; bit < kBrowserPrograms.size(); ++bit) {
    if (!(browserFlags & (1 << bit))) continue;
    std::string name = kBrowserPrograms[bit];
    name.resize(name.size() - 4);  // ".exe"
    const std::string program = actions.findProgram(name);
    if (!program.empty() && actions.start(program, address)) return true;
  }
  // The whole address, so that a tool's help opens at its section there too.
  return actions.openWithHandler(address);
}

std::string manualErrorText(std::string_view path, bool pageExists) {
  const std::string page(path);
  if (path.starts_with("http"))
    return "No web browser was found to show " + page +
           ". Install one, or name it with DocumentBrowserPath in the family's preference file.";
  if (!pageExists)
    return "The manual page " + page +
           " was not found. The manual is installed with the program, in the html folder beside it.";
  return "No web browser or other program that opens HTML pages was found to show the manual page " + page +
         ". Install one, or name it with DocumentBrowserPath in the family's preference file.";
}

}  // namespace tsl
