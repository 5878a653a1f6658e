// check: what other readers will make of an icon, from a strict pass over its bytes.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "icon/graphic_error.h"
#include "icon/ico_checker.h"
#include "icon/ico_reader.h"
#include "icon/icon_sinks.h"
#include "platform/small_file.h"

namespace tsl::cli {

namespace {

struct FileResult {
  std::string path;
  std::string unreadable;  // why the file could not be read; empty when it was
  CheckReport report;
  bool repairable = false;  // the editor's reader opens it, so convert can write it anew
};

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string entryLabel(const CheckedEntry& e) {
  return std::to_string(e.width) + "x" + std::to_string(e.height) + " " + std::to_string(e.bits) + " bits" +
         (e.png ? " PNG" : "");
}

void printText(const FileResult& f) {
  const std::string& p = f.path;
  for (const CheckFinding& x : f.report.findings) {
    std::cout << p << ": ";
    if (x.entry >= 0)
      std::cout << "entry " << x.entry << " (" << x.width << "x" << x.height << ", " << x.bits << " bits): ";
    std::cout << (isError(x.kind) ? "error: " : "warning: ") << x.text << '\n';
  }
  if (f.report.errors() > 0)
    std::cout << p << ": "
              << (f.repairable ? "'tessaline-icon convert' reads this file and writes a clean copy\n"
                               : "no reader of this program can open this file, so convert cannot mend it\n");
  std::cout << p << ": ";
  const auto& entries = f.report.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) std::cout << (i ? ", " : "") << entryLabel(entries[i]);
  if (entries.empty()) std::cout << "no entries";
  if (f.report.lacking.empty()) {
    std::cout << "; has every usual size\n";
  } else {
    std::cout << "; lacks";
    for (std::size_t i = 0; i < f.report.lacking.size(); ++i) std::cout << (i ? ", " : " ") << f.report.lacking[i];
    std::cout << '\n';
  }
}

void printJson(const std::vector<FileResult>& files) {
  std::cout << "{\"files\": [";
  for (std::size_t n = 0; n < files.size(); ++n) {
    const FileResult& f = files[n];
    std::cout << (n ? ",\n  " : "\n  ") << "{\"file\": " << jsonString(f.path);
    if (!f.unreadable.empty()) {
      std::cout << ", \"unreadable\": " << jsonString(f.unreadable) << "}";
      continue;
    }
    std::cout << ", \"errors\": " << f.report.errors() << ", \"warnings\": " << f.report.warnings()
              << ", \"convertMends\": " << (f.report.errors() > 0 && f.repairable ? "true" : "false")
              << ",\n   \"findings\": [";
    for (std::size_t i = 0; i < f.report.findings.size(); ++i) {
      const CheckFinding& x = f.report.findings[i];
      std::cout << (i ? ",\n    " : "\n    ") << "{\"entry\": ";
      if (x.entry >= 0)
        std::cout << x.entry << ", \"width\": " << x.width << ", \"height\": " << x.height << ", \"bits\": " << x.bits;
      else
        std::cout << "null";
      std::cout << ", \"severity\": \"" << (isError(x.kind) ? "error" : "warning") << "\", \"kind\": \""
                << checkKindName(x.kind) << "\", \"text\": " << jsonString(x.text) << "}";
    }
    std::cout << "],\n   \"entries\": [";
    for (std::size_t i = 0; i < f.report.entries.size(); ++i) {
      const CheckedEntry& e = f.report.entries[i];
      std::cout << (i ? ", " : "") << "{\"width\": " << e.width << ", \"height\": " << e.height
                << ", \"bits\": " << e.bits << ", \"png\": " << (e.png ? "true" : "false") << "}";
    }
    std::cout << "],\n   \"lacks\": [";
    for (std::size_t i = 0; i < f.report.lacking.size(); ++i) std::cout << (i ? ", " : "") << f.report.lacking[i];
    std::cout << "]}";
  }
  std::cout << "\n]}\n";
}

}  // namespace

int runCheck(const Args& args) {
  bool json = false;
  std::vector<std::string> paths;
  for (const auto& a : args) {
    if (a == "--json") json = true;
    else if (a.starts_with("--")) return reportUsage("unknown option '" + a + "'");
    else paths.push_back(a);
  }
  if (paths.empty()) return reportUsage("check takes one or more icon files");

  int status = 0;
  std::vector<FileResult> results;
  for (const std::string& path : paths) {
    FileResult f{path, {}, {}, false};
    const auto bytes = readWholeFile(path);
    if (!bytes) {
      f.unreadable = graphicErrorText(GraphicError::ErrorOpeningFile);
      reportFileError(path, f.unreadable);
      status = 1;
    } else {
      f.report = checkIconBytes(*bytes);
      if (f.report.errors() > 0) {
        status = 1;
        // As convert opens it: both passes, then at least one slot filled.
        IconDocument doc;
        if (readIconBytes(*bytes, [&](const IconImage& r) { return storeImage(doc, r); }) == GraphicError::Ok) {
          readIconBytes(*bytes, [&](const IconImage& r) { return promoteImage(doc, r); });
          f.repairable = doc.imageCount() > 0;
        }
      }
    }
    if (!json && f.unreadable.empty()) printText(f);
    results.push_back(std::move(f));
  }
  if (json) printJson(results);
  return status;
}

}  // namespace tsl::cli
