// Any bytes as the family's resource bundle. Whatever the check passes is then read the way
// Qt's resource loader reads it, without bounds of its own: every folder listed, every path
// looked up by hash and name, every entry's data and stated size. A read outside the bytes is caught
// by AddressSanitizer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/resource_bundle.h"

namespace {

std::uint32_t read32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint16_t read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// Qt's reads, trusting every offset as it does.
struct TrustingReader {
  const std::uint8_t *tree, *names, *payloads;
  int nodeSize;

  const std::uint8_t* node(std::int32_t n) const { return tree + n * nodeSize; }
  std::uint32_t hash(std::int32_t n) const { return n == 0 ? 0 : read32(names + read32(node(n)) + 2); }
  std::u16string name(std::int32_t n) const {
    if (n == 0) return {};
    const std::uint8_t* p = names + read32(node(n));
    std::u16string s(read16(p), u'\0');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char16_t>(read16(p + 6 + 2 * i));
    return s;
  }
  bool folder(std::int32_t n) const { return read16(node(n) + 4) & 2; }

  // The binary search over a folder's hashes, then the walk over equal hashes.
  std::int32_t find(const std::vector<std::u16string>& path) const {
    std::int32_t count = static_cast<std::int32_t>(read32(tree + 6)), child = static_cast<std::int32_t>(read32(tree + 10));
    std::int32_t found = 0;
    for (const std::u16string& segment : path) {
      if (count == 0) return -1;
      const std::uint32_t h = tsl::resourceNameHash(segment);
      std::int32_t l = 0, r = count - 1, sub = (l + r + 1) / 2;
      while (r != l) {
        const std::uint32_t hs = hash(child + sub);
        if (h == hs) break;
        if (h < hs) r = sub - 1;
        else l = sub;
        sub = (l + r + 1) / 2;
      }
      sub += child;
      if (hash(sub) != h) return -1;
      while (sub > child && hash(sub - 1) == h) --sub;
      found = -1;
      for (; sub < child + count && hash(sub) == h; ++sub)
        if (name(sub) == segment) {
          found = sub;
          break;
        }
      if (found < 0) return -1;
      if (folder(found)) {
        count = static_cast<std::int32_t>(read32(node(found) + 6));
        child = static_cast<std::int32_t>(read32(node(found) + 10));
      } else {
        count = 0;
      }
    }
    return found;
  }

  std::size_t visit(std::int32_t folderNode, std::vector<std::u16string>& path) const {
    std::size_t sum = 0;
    const std::int32_t count = static_cast<std::int32_t>(read32(node(folderNode) + 6));
    const std::int32_t first = static_cast<std::int32_t>(read32(node(folderNode) + 10));
    for (std::int32_t c = first; c < first + count; ++c) {
      path.push_back(name(c));
      sum += static_cast<std::size_t>(find(path) + 1);
      if (folder(c)) {
        sum += visit(c, path);
      } else {
        const std::uint8_t* data = payloads + read32(node(c) + 10);
        const std::uint32_t length = read32(data);
        if (length > 0) sum += data[4 + length - 1];
        if ((read16(node(c) + 4) & 1) && length >= 4) sum += read32(data + 4);  // the stated size
      }
      path.pop_back();
    }
    return sum;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tsl::BundleCheck check = tsl::checkResourceBundle(std::span(data, size));
  if (!check.ok()) return 0;
  const int version = static_cast<int>(read32(data + 4));
  const TrustingReader qt{data + read32(data + 8), data + read32(data + 16), data + read32(data + 12),
                          version >= 2 ? 22 : 14};
  std::vector<std::u16string> path;
  volatile std::size_t sink = qt.visit(0, path);
  (void)sink;
  return 0;
}
