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

// A new document made from one picture as the command-line build makes it, with the sizes up to
// the picture's larger side only (a 32 x 32 gives 32, 24 and 16; one smaller than 16 gives 16):
// the picture in its slot when it has one of the eight sizes, the others resampled from it with
// colour weighted by alpha. None when memory runs out.
std::optional<IconDocument> documentFromPicture(const PackedBitmap& picture);

// The standard sides a picture whose larger side is `side` makes, largest first; at least 16.
std::vector<int> sizesUpTo(int side);

// What the status bar says once a picture has been opened: "Made from logo.png: 3 sizes".
std::string madeFromText(const std::string& name, int sizes);

// Why a file that is neither an icon nor a picture Qt reads opens nothing.
inline constexpr char kNotAPictureText[] = "not an icon or a picture";

// Why a file whose entries are all of other sizes (or unreadable) opens nothing: there would be
// no image to show, and writing it back would leave an icon with no entries.
inline constexpr char kNoKeptImageText[] = "it holds no image of a size this editor keeps";

// The entries no row keeps, as the notice at open and the question at Save name them:
// "20 x 20, 40 x 40, 16 x 16 at 8 bits" (the first dozen, then how many more).
std::string othersText(const std::vector<ForeignEntry>& others);
// "This icon also holds 20 x 20, 16 x 16 at 8 bits that this editor does not keep: Save will
// ask whether to keep them."; empty when there are none.
std::string othersNoticeText(const std::vector<ForeignEntry>& others);
// "icon.ico holds 2 images this editor does not keep: 20 x 20, 16 x 16 at 8 bits."
std::string othersQuestionText(const std::string& name, const std::vector<ForeignEntry>& others);

// The path made absolute, its folder resolved as the system resolves it (links, then ".."), so
// that it names the same file from any folder later.
std::string absolutePath(const std::string& path);

}  // namespace tsl
