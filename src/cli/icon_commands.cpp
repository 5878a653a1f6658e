// info, extract and convert: the editor's way of opening an icon, without the editor.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "cli/commands.h"
#include "document/document_kind.h"
#include "document/document_load.h"
#include "icon/ico_reader.h"
#include "icon/ico_writer.h"
#include "icon/icon_sinks.h"
#include "platform/atomic_file.h"
#include "document/picture_import.h"
#include "icon/png_codec.h"
#include "icon/xcursor_writer.h"

namespace tsl::cli {

namespace {

namespace fs = std::filesystem;

// Opens as the editor does when the promotion question is answered Yes. A file with no image of
// the eight sizes is refused as the editor refuses it: written back, it would be an empty icon.
LoadOutcome openLikeEditor(const std::string& path, IconDocument& doc) {
  return loadIconDocument(path, doc, [](int, int) { return true; });
}

// The open's error, or the refusal of a file with nothing to keep; empty when the icon may be used.
std::string openRefusal(const LoadOutcome& outcome, const IconDocument& doc, const std::string& path) {
  if (outcome.error != GraphicError::Ok) return graphicErrorText(outcome.error);
  const bool readable = std::any_of(doc.others.begin(), doc.others.end(), [](const ForeignEntry& e) { return !e.unreadable; });
  if (doc.imageCount() == 0 && readable)
    return "it holds none of the eight sizes (" + othersText(doc.others) + "); 'tessaline-icon build OUT.ico " + path +
           "' makes them from it";
  if (doc.imageCount() == 0) return kNoKeptImageText;
  return {};
}


}  // namespace

int runInfo(const Args& args) {
  if (args.size() != 1) return reportUsage("info takes one icon file");
  const std::string& path = args[0];
  std::vector<IconEntryInfo> entries;
  // Which entry each slot holds after each pass; a later store replaces an earlier one.
  std::array<int, kSlotCount> owner;
  owner.fill(-1);
  IconDocument doc;
  int current = -1, possible = 0, read = 0;
  const auto observe = [&](const IconEntryInfo& e) {
    current = e.index;
    if (static_cast<std::size_t>(e.index) >= entries.size()) entries.push_back(e);
  };
  const auto track = [&](bool (*sink)(IconDocument&, const IconImage&)) {
    return [&, sink](const IconImage& r) {
      const bool took = sink(doc, r);
      if (took) owner[slotLookup(r.width(), r.height(), 32)] = current;
      return took;
    };
  };
  const GraphicError error = readIconFile(path, track(storeImage), &possible, &read, observe);
  if (error != GraphicError::Ok) return reportFileError(path, graphicErrorText(error));
  readIconFile(path, track(promoteImage), nullptr, nullptr, observe);

  for (const auto& e : entries) {
    int slot = -1;
    for (int s = 0; s < kSlotCount; ++s)
      if (owner[s] == e.index) slot = s;
    std::string slotText = "-";
    if (slot >= 0)
      slotText = "slot " + std::to_string(slot) + " (" + std::to_string(kResolutionSlots[slot].width) +
                 " x " + std::to_string(kResolutionSlots[slot].height) + ")";
    const std::string hotspot =
        e.cursor ? "  hotspot " + std::to_string(e.hotspot.x) + ", " + std::to_string(e.hotspot.y) : std::string();
    std::printf("%3d  %3d x %-3d  %2s bits  %s  offset %u  %u bytes  %s%s\n", e.index, e.width, e.height,
                std::to_string(e.declaredBits).c_str(), e.png ? "PNG" : "BMP", e.offset,
                e.bytesInResource, slotText.c_str(), hotspot.c_str());
  }
  std::printf("%d of a possible %d resolutions were read\n", read, possible);
  return 0;
}

int runExtract(const Args& args) {
  if (args.size() != 2) return reportUsage("extract takes an icon file and a folder");
  const std::string& path = args[0];
  const fs::path dir = args[1];
  IconDocument doc;
  if (const std::string refusal = openRefusal(openLikeEditor(path, doc), doc, path); !refusal.empty())
    return reportFileError(path, refusal);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) return reportFileError(dir.string(), graphicErrorText(GraphicError::ErrorCreatingFile));
  for (int s = 0; s < kSlotCount; ++s) {
    if (!doc.occupied(s)) continue;
    const IconImage& img = *doc.slots[s];
    const fs::path out = dir / exportName(path, img.width(), img.height());
    errno = 0;
    const GraphicError written = exportPng(img, out);
    if (written == GraphicError::MemoryError) return reportFileError(out.string(), graphicErrorText(written));
    if (written != GraphicError::Ok) return reportWriteError(out.string(), graphicErrorText(written));
    std::cout << out.string() << '\n';
  }
  return 0;
}

int runConvert(const Args& args) {
  PngEntries png = PngEntries::AsStored;  // each entry as IN.ico keeps it, unless told otherwise
  bool dropOthers = false;
  std::vector<std::string> files;
  for (const auto& a : args) {
    if (takeCompress(a, png)) continue;
    if (a == "--drop-others") {
      dropOthers = true;
      continue;
    }
    if (a.starts_with("--")) return reportUsage("unknown option '" + a + "'");
    else files.push_back(a);
  }
  if (files.size() != 2) return reportUsage("convert takes an input and an output icon file");
  IconDocument doc;
  if (const std::string refusal = openRefusal(openLikeEditor(files[0], doc), doc, files[0]); !refusal.empty())
    return reportFileError(files[0], refusal);
  // Entries of sizes or depths the tool does not open go along as they were, unless dropped.
  if (!doc.others.empty())
    std::cerr << files[0] << ": " << (dropOthers ? "dropped " : "kept unchanged ") << othersText(doc.others) << '\n';
  if (dropOthers) doc.others.clear();
  // The output's name says icon or cursor; a cursor's hotspots go only where it says icon.
  const DocumentKind kind = kindOfName(files[1], doc.kind);
  if (doc.kind == DocumentKind::Cursor && kind == DocumentKind::Icon) std::cerr << hotspotsDroppedText(files[1]) << '\n';
  errno = 0;
  const GraphicError written = writeIconFile(files[1], DocumentImageSource(doc, kind), png, Flush::WhenReplacing);
  if (written != GraphicError::Ok) return reportWriteError(files[1], graphicErrorText(written));
  return 0;
}

int runXcursor(const Args& args) {
  if (args.size() != 2) return reportUsage("xcursor takes a cursor file and an output file");
  IconDocument doc;
  if (const std::string refusal = openRefusal(openLikeEditor(args[0], doc), doc, args[0]); !refusal.empty())
    return reportFileError(args[0], refusal);
  if (doc.kind == DocumentKind::Icon)
    std::cerr << args[0] << ": an icon has no hotspots: every size points from its top left pixel\n";
  const std::vector<std::uint8_t> bytes = encodeXcursor(doc);
  if (bytes.empty()) return reportFileError(args[1], graphicErrorText(GraphicError::MemoryError));
  errno = 0;
  if (writeFileAtomically(args[1], bytes, Flush::WhenReplacing) != AtomicWriteResult::Ok)
    return reportWriteError(args[1], graphicErrorText(GraphicError::ErrorWritingFile));
  return 0;
}

}  // namespace tsl::cli
