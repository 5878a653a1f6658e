#pragma once
// Small icon files built in code, byte by byte, for the reader and writer tests.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "icon/byte_order.h"
#include "icon/ico_layout.h"
#include "icon/pixel.h"

namespace tsl::fixture {

using Bytes = std::vector<std::uint8_t>;

struct Entry {
  int width = 16, height = 16;  // as the directory says (256 is written as 0)
  Bytes image;                  // bitmap or PNG bytes at the entry's offset
  std::uint16_t bitCount = 0;   // directory bit count; a cursor's hotspot y
  std::uint16_t planes = 1;     // directory planes; a cursor's hotspot x
};

inline Bytes iconFile(const std::vector<Entry>& entries, std::uint16_t type = 1) {
  Bytes out(ico::kHeaderSize + ico::kEntrySize * entries.size(), 0);
  writeLe16(out.data() + 2, type);
  writeLe16(out.data() + 4, static_cast<std::uint16_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::uint8_t* e = out.data() + ico::entryPosition(i);
    e[0] = static_cast<std::uint8_t>(entries[i].width & 0xFF);
    e[1] = static_cast<std::uint8_t>(entries[i].height & 0xFF);
    writeLe16(e + 4, entries[i].planes);
    writeLe16(e + 6, entries[i].bitCount);
    writeLe32(e + 8, static_cast<std::uint32_t>(entries[i].image.size()));
    writeLe32(e + 12, static_cast<std::uint32_t>(out.size()));
    out.insert(out.end(), entries[i].image.begin(), entries[i].image.end());
  }
  return out;
}

struct BitmapSpec {
  int width = 16, height = 16, bits = 32;
  std::vector<Rgb> palette;      // written as given, padded with black to `paletteEntries`
  int paletteEntries = -1;       // entries in the file; -1: 2^bits up to 8 bits, else none
  std::uint32_t clrUsed = 0;
  // Raw pixel value per (x, y from the top): an index, a 16-bit 5-5-5 word, or a PixelValue.
  std::function<std::uint32_t(int, int)> pixel = [](int, int) { return 0u; };
  std::function<bool(int, int)> masked = [](int, int) { return false; };
  bool withMask = true;
  std::uint32_t headerSize = 40;
};

inline Bytes bitmapEntry(const BitmapSpec& s) {
  Bytes out(40, 0);
  writeLe32(out.data(), s.headerSize);
  writeLe32(out.data() + 4, static_cast<std::uint32_t>(s.width));
  writeLe32(out.data() + 8, static_cast<std::uint32_t>(2 * s.height));
  writeLe16(out.data() + 12, 1);
  writeLe16(out.data() + 14, static_cast<std::uint16_t>(s.bits));
  writeLe32(out.data() + 32, s.clrUsed);
  const int entries = s.paletteEntries >= 0 ? s.paletteEntries : (s.bits <= 8 ? 1 << s.bits : 0);
  for (int i = 0; i < entries; ++i) {
    const Rgb c = i < static_cast<int>(s.palette.size()) ? s.palette[i] : Rgb{};
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }
  const std::size_t stride = ico::stride(s.bits, s.width);
  for (int r = 0; r < s.height; ++r) {
    Bytes row(stride, 0);
    const int y = s.height - 1 - r;
    for (int x = 0; x < s.width; ++x) {
      const std::uint32_t v = s.pixel(x, y);
      switch (s.bits) {
        case 1: if (v) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); break;
        case 4: row[x / 2] |= static_cast<std::uint8_t>(x % 2 ? v & 15 : (v & 15) << 4); break;
        case 8: row[x] = static_cast<std::uint8_t>(v); break;
        case 15:
        case 16: writeLe16(row.data() + 2 * x, static_cast<std::uint16_t>(v)); break;
        case 24: row[3 * x] = blueOf(v), row[3 * x + 1] = greenOf(v), row[3 * x + 2] = redOf(v); break;
        case 32:
          row[4 * x] = blueOf(v), row[4 * x + 1] = greenOf(v), row[4 * x + 2] = redOf(v);
          row[4 * x + 3] = alphaOf(v);
          break;
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  if (s.withMask) {
    const std::size_t maskStride = ico::stride(1, s.width);
    for (int r = 0; r < s.height; ++r) {
      Bytes row(maskStride, 0);
      for (int x = 0; x < s.width; ++x)
        if (s.masked(x, s.height - 1 - r)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  return out;
}

inline Entry bitmap(const BitmapSpec& s) {
  return {s.width, s.height, bitmapEntry(s), static_cast<std::uint16_t>(s.bits)};
}

// A temporary folder of the test's own, removed at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tsl-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& p, const Bytes& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tsl::fixture
