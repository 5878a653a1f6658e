#include "document/document_load.h"

#include <fstream>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"
#include "document/icon_builder.h"
#include "platform/small_file.h"

namespace tsl {

FileKind sniffFileKind(const std::filesystem::path& path) {
  if (!isRegularFile(path)) return FileKind::Other;
  std::ifstream file(path, std::ios::binary);
  std::uint8_t head[sizeof ico::kPngSignature] = {};
  file.read(reinterpret_cast<char*>(head), sizeof head);
  const auto got = static_cast<std::size_t>(file.gcount());
  if (ico::startsAsPng(std::span(head, got))) return FileKind::Png;
  if (got >= ico::kHeaderSize && readLe16(head) == 0) {
    const unsigned type = readLe16(head + ico::kHeaderType);
    if (type == ico::kTypeIcon || type == ico::kTypeCursor) return FileKind::Icon;
  }
  return FileKind::Other;
}

std::vector<int> sizesUpTo(int side) {
  std::vector<int> sizes;
  for (const ResolutionSlot& slot : kResolutionSlots)
    if (slot.width <= side) sizes.push_back(slot.width);
  if (sizes.empty()) sizes.push_back(kResolutionSlots.back().width);
  return sizes;
}

std::optional<IconDocument> documentFromPicture(const PackedBitmap& picture) {
  BuildOptions options;
  options.sizes = sizesUpTo(std::max(picture.width(), picture.height()));
  BuildOutcome built = buildIconDocument(std::span(&picture, 1), options);
  if (built.document.imageCount() == 0 || !built.failedSizes.empty()) return std::nullopt;
  return std::move(built.document);
}

std::string madeFromText(const std::string& name, int sizes) {
  return "Made from " + name + ": " + std::to_string(sizes) + (sizes == 1 ? " size" : " sizes");
}

std::string othersText(const std::vector<ForeignEntry>& others) {
  constexpr std::size_t kNamed = 12;
  std::string text;
  for (std::size_t i = 0; i < others.size() && i < kNamed; ++i) {
    const ForeignEntry& e = others[i];
    if (!text.empty()) text += ", ";
    text += std::to_string(e.width) + " x " + std::to_string(e.height);
    if (e.unreadable) text += " (unreadable)";
    else if (!e.png && e.bits > 0 && e.bits != 32) text += " at " + std::to_string(e.bits) + " bits";
  }
  if (others.size() > kNamed) text += " and " + std::to_string(others.size() - kNamed) + " more";
  return text;
}

std::string othersNoticeText(const std::vector<ForeignEntry>& others) {
  if (others.empty()) return {};
  return "This icon also holds " + othersText(others) + " that this editor does not keep: Save will ask whether to keep them.";
}

std::string othersQuestionText(const std::string& name, const std::vector<ForeignEntry>& others) {
  const std::string count = others.size() == 1 ? "1 image" : std::to_string(others.size()) + " images";
  return name + " holds " + count + " this editor does not keep: " + othersText(others) + ".";
}

std::string absolutePath(const std::string& path) {
  if (path.empty()) return path;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return path;
  // ".." is taken as the system takes it, after the links before it: "link/../x" is beside the
  // link's target, not beside the link. The file's own name stays, so a link to an icon is
  // saved through, as it was opened.
  const fs::path name = absolute.filename();
  const bool plainName = !name.empty() && name != "." && name != "..";
  const fs::path folder = fs::weakly_canonical(plainName ? absolute.parent_path() : absolute, ec);
  if (ec) return absolute.lexically_normal().string();
  return (plainName ? folder / name : folder).string();
}

}  // namespace tsl
