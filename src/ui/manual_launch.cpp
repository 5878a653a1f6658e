#include "ui/manual_launch.h"

namespace tsl {
namespace {

void appendEncoded(std::string& out, std::string_view text, std::string_view special) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char ch : text) {
    if (special.find(ch) != std::string_view::npos) {
      const auto byte = static_cast<unsigned char>(ch);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
}

}  // namespace

std::string documentAddress(std::string_view path, std::string_view anchor) {
  std::string out;
  if (path.starts_with("http")) {
    appendEncoded(out, path, " ");
    return out;
  }
  out = "file://";
  if (!path.starts_with('/')) out += '/';
  appendEncoded(out, path, " %#");
  appendEncoded(out, anchor, " ");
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
  return actions.openWithHandler(std::string(path));
}

}  // namespace tsl
