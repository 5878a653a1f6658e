// resize: one PNG picture scaled with the editor's resampler.
#include <cerrno>
#include <charconv>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "icon/picture_limits.h"
#include "icon/graphic_error.h"
#include "platform/atomic_file.h"
#include "icon/png_codec.h"
#include "document/icon_builder.h"
#include "transform/resample.h"
#include "transform/resample_filters.h"

namespace tsl::cli {

namespace {

std::optional<int> parseSide(const std::string& text) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > kMaxBitmapSide) return std::nullopt;
  return v;
}

}  // namespace

int runResize(const Args& args) {
  int filter = kFilterAutomatic;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    int status = 0;
    if (args[i] == "--filter") {
      if (!takeFilter(args, i, filter, status)) return status;
    } else if (args[i].starts_with("--")) {
      return reportUsage("unknown option '" + args[i] + "'");
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.size() != 4) return reportUsage("resize takes an input and an output PNG file, a width and a height");
  const auto width = parseSide(words[2]);
  const auto height = parseSide(words[3]);
  if (!width || !height)
    return reportUsage("width and height must be whole numbers from 1 to " + std::to_string(kMaxBitmapSide));
  // The picture it would make is held to the same cap as the pictures it reads.
  if (pictureTooLarge(static_cast<std::uint64_t>(*width), static_cast<std::uint64_t>(*height)))
    return reportFileError(words[1], kPictureTooLargeText);

  GraphicError error = GraphicError::Ok;
  auto picture = loadPngPicture(words[0], error);
  if (!picture) return reportFileError(words[0], graphicErrorText(error));
  // Palette pictures would be filtered as indices: colours first.
  if (picture->bitCount() <= 8) {
    auto full = to32Bits(*picture);
    if (!full) return reportFileError(words[0], graphicErrorText(GraphicError::MemoryError));
    picture = std::move(full);
  }
  const auto scaled = resample(*picture, *width, *height, filter);
  if (!scaled) return reportFileError(words[0], graphicErrorText(GraphicError::MemoryError));
  const auto png = encodePng(*scaled);
  if (!png) return reportFileError(words[1], graphicErrorText(GraphicError::MemoryError));
  errno = 0;
  if (writeFileAtomically(words[1], *png, Flush::WhenReplacing) != AtomicWriteResult::Ok)
    return reportWriteError(words[1], graphicErrorText(GraphicError::ErrorWritingFile));
  return 0;
}

}  // namespace tsl::cli
