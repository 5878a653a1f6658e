#pragma once
// A PNG of one colour at any size, made quickly (the rows are deflated at the fastest level), for
// pictures around the size cap; a header alone would not show whether the program can hold them.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tsl::test {

// 8 bits per channel: 3 channels for RGB, 4 for RGBA; `colour` gives them in that order.
inline std::vector<std::uint8_t> flatPng(std::uint32_t width, std::uint32_t height, int channels,
                                         std::array<std::uint8_t, 4> colour) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto put32 = [](std::vector<std::uint8_t>& v, std::uint32_t n) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(n >> s));
  };
  const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
  };
  std::vector<std::uint8_t> header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  chunk("IHDR", header);

  std::vector<std::uint8_t> row(1 + static_cast<std::size_t>(width) * channels);
  for (std::size_t i = 1; i < row.size(); ++i) row[i] = colour[(i - 1) % channels];
  std::vector<std::uint8_t> packed;
  z_stream z{};
  deflateInit(&z, 1);
  std::vector<std::uint8_t> buffer(1 << 16);
  for (std::uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      packed.insert(packed.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

}  // namespace tsl::test
