#include "icon/png_codec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"

namespace tsl {

namespace {

void onPngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }

// The decoder writes pixels into our own bitmap; what libpng allocates itself is rows, zlib
// state and chunk data. A chunk may declare nearly 2 GiB in a few bytes of file, and libpng
// would allocate and clear that much before finding the file too short, so its allocations
// are capped well above anything a real stream needs.
constexpr png_alloc_size_t kMaxCodecAllocation = png_alloc_size_t{16} << 20;
png_voidp cappedMalloc(png_structp, png_alloc_size_t size) {
  return size <= kMaxCodecAllocation ? std::malloc(size) : nullptr;
}
void codecFree(png_structp, png_voidp p) { std::free(p); }
void onPngWarning(png_structp, png_const_charp) {}

void readFromInput(png_structp png, png_bytep dst, png_size_t n) {
  auto* input = static_cast<const PngInput*>(png_get_io_ptr(png));
  std::size_t got = 0;
  while (got < n) {
    const std::size_t step = (*input)(dst + got, n - got);
    if (step == 0) png_error(png, "truncated");
    got += step;
  }
}

struct ReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadState() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct Decoded {
  bool asPlanes = false;  // asked for: decodePngPlanes
  std::optional<PackedBitmap> bitmap;
  std::optional<PicturePlanes> planes;
  std::vector<png_bytep> rows;
  std::vector<std::uint8_t> row;
};

// Every row into `out`'s bitmap at once (an interlaced stream's passes need them all).
void readWhole(png_structp png, Decoded* out) {
  for (int y = 0; y < out->bitmap->height(); ++y) out->rows.push_back(out->bitmap->row(y));
  png_read_image(png, out->rows.data());
}

// All state lives in `out`, reached through a pointer, so nothing is lost across longjmp.
bool decodeInto(ReadState& rs, const PngInput& input, std::uint32_t maxSide, Decoded* out) {
  if (setjmp(png_jmpbuf(rs.png))) return false;
  png_set_user_limits(rs.png, maxSide, maxSide);
  png_set_chunk_malloc_max(rs.png, 8u << 20);
#ifdef TSL_PNG_IGNORE_CHECKSUMS
  // Fuzzing builds only: mutated streams reach the decoder instead of stopping at a checksum.
  png_set_crc_action(rs.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(rs.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_read_fn(rs.png, const_cast<PngInput*>(&input), readFromInput);
  png_read_info(rs.png, rs.info);

  const png_uint_32 width = png_get_image_width(rs.png, rs.info);
  const png_uint_32 height = png_get_image_height(rs.png, rs.info);
  const int colourType = png_get_color_type(rs.png, rs.info);
  const int bitDepth = png_get_bit_depth(rs.png, rs.info);
  const bool transparent =
      (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(rs.png, rs.info, PNG_INFO_tRNS);
  const bool indexed = colourType == PNG_COLOR_TYPE_PALETTE && !transparent && !out->asPlanes;

  if (bitDepth == 16) png_set_scale_16(rs.png);  // rounds, where stripping would truncate
  if (indexed) {
    png_set_packing(rs.png);  // one index per byte
  } else {
    png_set_expand(rs.png);  // palette and low grey depths to 8 bits, tRNS to alpha
    if (!(colourType & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(rs.png);
    png_set_bgr(rs.png);
    if (out->asPlanes && !transparent) png_set_filler(rs.png, 0xFF, PNG_FILLER_AFTER);
  }
  const int passes = png_set_interlace_handling(rs.png);
  png_read_update_info(rs.png, rs.info);

  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (out->asPlanes) {
    out->planes = createPlanes(w, h);
    if (!out->planes || png_get_rowbytes(rs.png, rs.info) != 4 * static_cast<std::size_t>(w)) return false;
    if (passes > 1) {
      out->bitmap = PackedBitmap::create(w, h, 32);
      if (!out->bitmap) return false;
      readWhole(rs.png, out);
      for (int y = 0; y < h; ++y) putRow(*out->planes, y, out->bitmap->row(y));
    } else {
      // One row at a time: a large picture is never held at 32 bits besides its planes.
      out->row.resize(4 * static_cast<std::size_t>(w));
      for (int y = 0; y < h; ++y) {
        png_read_row(rs.png, out->row.data(), nullptr);
        putRow(*out->planes, y, out->row.data());
      }
    }
    png_read_end(rs.png, nullptr);
    return true;
  }
  if (indexed) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(rs.png, rs.info, &entries, &count);
    Palette palette;
    for (int i = 0; i < count; ++i) palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
    // Always 8 bits: a 1-bit bitmap would later be read as black and white, whatever its palette.
    out->bitmap = PackedBitmap::create(w, h, palette, 8);
  } else {
    out->bitmap = PackedBitmap::create(w, h, transparent ? 32 : 24);
  }
  if (!out->bitmap) return false;
  if (png_get_rowbytes(rs.png, rs.info) > out->bitmap->stride()) return false;
  readWhole(rs.png, out);
  png_read_end(rs.png, nullptr);
  return true;
}

// Runs the decoder over `input`; `out` says what it is asked for and holds what it made.
bool decode(const PngInput& input, std::uint32_t maxSide, Decoded* out) {
  ReadState rs;
  rs.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning, nullptr,
                                    cappedMalloc, codecFree);
  if (!rs.png) return false;
  rs.info = png_create_info_struct(rs.png);
  if (!rs.info) return false;
  try {
    return decodeInto(rs, input, std::min<std::uint32_t>(maxSide, kMaxBitmapSide), out);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

PngInput inputOf(std::span<const std::uint8_t> data, std::size_t& pos) {
  return [data, &pos](std::uint8_t* dst, std::size_t n) {
    const std::size_t step = std::min(n, data.size() - pos);
    std::memcpy(dst, data.data() + pos, step);
    pos += step;
    return step;
  };
}

}  // namespace

std::optional<PngSize> pngSize(std::span<const std::uint8_t> head) {
  if (head.size() < 24 || !ico::startsAsPng(head)) return {};
  if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return {};
  const auto be32 = [](const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
  };
  return PngSize{be32(head.data() + 16), be32(head.data() + 20)};
}

std::optional<PackedBitmap> decodePng(const PngInput& input, std::uint32_t maxSide) {
  auto out = std::make_unique<Decoded>();
  if (!decode(input, maxSide, out.get())) return {};
  return std::move(out->bitmap);
}

std::optional<PackedBitmap> decodePng(std::span<const std::uint8_t> data, std::uint32_t maxSide) {
  std::size_t pos = 0;
  return decodePng(inputOf(data, pos), maxSide);
}

std::optional<PicturePlanes> decodePngPlanes(std::span<const std::uint8_t> data, std::uint32_t maxSide) {
  auto out = std::make_unique<Decoded>();
  out->asPlanes = true;
  std::size_t pos = 0;
  if (!decode(inputOf(data, pos), maxSide, out.get())) return {};
  return std::move(out->planes);
}

namespace {

void writeToVector(png_structp png, png_bytep src, png_size_t n) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), src, src + n);
}
void flushNothing(png_structp) {}

struct WriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteState() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

bool encodeInto(WriteState& ws, const PackedBitmap& bmp, std::vector<png_bytep>* rows,
                std::vector<std::uint8_t>* out) {
  if (setjmp(png_jmpbuf(ws.png))) return false;
  png_set_write_fn(ws.png, out, writeToVector, flushNothing);
  png_set_IHDR(ws.png, ws.info, static_cast<png_uint_32>(bmp.width()),
               static_cast<png_uint_32>(bmp.height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Sub and Paeth give nearly all of the adaptive filter's gain on icon art at a fraction of its time.
  png_set_filter(ws.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_PAETH);
  png_set_compression_level(ws.png, 6);
  png_write_info(ws.png, ws.info);
  png_set_bgr(ws.png);
  png_write_image(ws.png, rows->data());
  png_write_end(ws.png, nullptr);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const PackedBitmap& bitmap) {
  std::optional<PackedBitmap> converted;
  if (bitmap.bitCount() != 32) {
    converted = to32Bits(bitmap);
    if (!converted) return {};
  }
  const PackedBitmap& bmp = converted ? *converted : bitmap;
  WriteState ws;
  ws.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
  if (!ws.png) return {};
  ws.info = png_create_info_struct(ws.png);
  if (!ws.info) return {};
  try {
    auto rows = std::make_unique<std::vector<png_bytep>>();
    for (int y = 0; y < bmp.height(); ++y) rows->push_back(const_cast<png_bytep>(bmp.row(y)));
    auto out = std::make_unique<std::vector<std::uint8_t>>();
    out->reserve(bmp.pixelBytes().size() / 2 + 1024);
    if (!encodeInto(ws, bmp, rows.get(), out.get())) return {};
    return std::move(*out);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace tsl
