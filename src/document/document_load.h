#pragma once
// What an open brings in: an icon file as the editor keeps it, or a PNG picture turned into a
// new icon; and what the user is told about entries left out.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "icon/graphic_error.h"
#include "icon/icon_sinks.h"
#include "icon/resolution_table.h"

namespace tsl {

enum class FileKind { Icon, Png, Other };

// By the first bytes of a regular file: an icon or cursor header, or the PNG signature.
// Anything else, a folder or a pipe included, is Other (and nothing is read from a pipe).
FileKind sniffFileKind(const std::filesystem::path& path);

// A new document made from one picture as the command-line build makes it: the picture in its
// slot when it has one of the eight sizes, every other size resampled from it with colour
// weighted by alpha. `error` says why there is none.
std::optional<IconDocument> documentFromPicture(const std::filesystem::path& path, GraphicError& error);

// Why a file whose entries are all of other sizes (or unreadable) opens nothing: there would be
// no image to show, and writing it back would leave an icon with no entries.
inline constexpr char kNoKeptImageText[] = "it holds no image of a size this editor keeps";

// "This icon also holds 20 x 20, 40 x 40 that this editor does not keep: saving over the file
// drops them."; empty when nothing was left out.
std::string leftOutText(const std::vector<LeftOutEntry>& leftOut);

// The path made absolute and tidied, so that it means the same from any folder later.
std::string absolutePath(const std::string& path);

}  // namespace tsl
