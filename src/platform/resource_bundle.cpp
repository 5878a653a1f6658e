#include "platform/resource_bundle.h"

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <new>

#include "platform/small_file.h"

namespace tsl {
namespace {

// The header: "qres", version, then the offsets of the tree, the data and the names, and
// from version 3 the compression methods the file uses.
constexpr std::size_t kHeaderV1 = 20;
constexpr std::size_t kHeaderV3 = 24;
// A tree node: name offset, flags, then a folder's child count and first child, or a file's
// territory, language and data offset; from version 2 a modification time after it.
constexpr std::size_t kNodeV1 = 14;
constexpr std::size_t kNodeV2 = 22;

constexpr std::uint16_t kZlib = 0x01;
constexpr std::uint16_t kFolder = 0x02;
constexpr std::uint16_t kZstd = 0x04;

constexpr const char* kTooLarge = "its entries are too large";

// The pages the About box and the banner lay out as rich text: a long one would hold the
// start-up for minutes.
bool isShownText(std::string_view path) {
  return path.ends_with(".html") || path.ends_with(".htm") || path.ends_with(".txt");
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A lone surrogate is shown as U+FFFD; it cannot be looked up anyway.
std::string toUtf8(std::u16string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

class Checker {
 public:
  explicit Checker(std::span<const std::uint8_t> bytes) : b_(bytes) {}

  BundleCheck run() {
    BundleCheck out;
    out.fault = walk(out.entries);
    if (!out.fault.empty()) out.entries.clear();
    return out;
  }

 private:
  struct Pending {
    std::uint32_t node;
    std::u16string path;
    int depth;
  };

  bool has(std::uint64_t offset, std::uint64_t length) const {
    return offset <= b_.size() && length <= b_.size() - offset;
  }
  std::uint32_t u32(std::size_t at) const {
    return std::uint32_t{b_[at]} << 24 | std::uint32_t{b_[at + 1]} << 16 | std::uint32_t{b_[at + 2]} << 8 |
           b_[at + 3];
  }
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(b_[at] << 8 | b_[at + 1]); }
  std::size_t nodeAt(std::uint32_t node) const { return tree_ + std::size_t{node} * nodeSize_; }

  std::string walk(std::vector<BundleEntry>& entries) {
    if (b_.size() > kMaxBundleBytes) return "it is larger than 16 MB";
    if (b_.size() < kHeaderV1) return "it is shorter than its header";
    if (b_[0] != 'q' || b_[1] != 'r' || b_[2] != 'e' || b_[3] != 's') return "it is no resource bundle";
    const std::uint32_t version = u32(4);
    if (version < 1 || version > 3) return "its format version " + std::to_string(version) + " is unknown";
    const std::size_t header = version >= 3 ? kHeaderV3 : kHeaderV1;
    if (b_.size() < header) return "it is shorter than its header";
    if (version >= 3 && (u32(20) & ~std::uint32_t{kZlib | kZstd}) != 0) return "it asks for unknown features";
    tree_ = u32(8);
    data_ = u32(12);
    names_ = u32(16);
    for (std::size_t offset : {tree_, data_, names_})
      if (offset < header || offset >= b_.size()) return "a part of it lies outside the file";
    nodeSize_ = version >= 2 ? kNodeV2 : kNodeV1;
    nodeCount_ = (b_.size() - tree_) / nodeSize_;
    if (nodeCount_ == 0) return "its tree is cut off";
    // Qt starts every look-up at node 0 as a folder.
    if (!(u16(nodeAt(0) + 4) & kFolder)) return "its tree has no root folder";

    std::vector<bool> seen(nodeCount_, false);
    seen[0] = true;
    std::deque<Pending> folders;
    folders.push_back({0, {}, 0});
    std::uint64_t inflated = 0;
    std::size_t listed = 0;  // folders and files
    while (!folders.empty()) {
      const Pending folder = std::move(folders.front());
      folders.pop_front();
      const std::size_t at = nodeAt(folder.node);
      const std::uint32_t count = u32(at + 6);
      const std::uint32_t first = u32(at + 10);
      if (count == 0) continue;
      // Children lie after the root and inside the tree; Qt reads them as signed numbers.
      if (count > 0x7fffffffu || first == 0 || first > 0x7fffffffu || std::uint64_t{first} + count > nodeCount_)
        return "a folder's entries lie outside its tree";
      if (folder.depth >= kMaxBundleDepth) return "its folders are nested too deep";
      std::uint32_t previousHash = 0;
      for (std::uint32_t child = first; child < first + count; ++child) {
        if (seen[child]) return "its tree loops back on itself";
        seen[child] = true;
        if (++listed > kMaxBundleEntries) return "it holds too many entries";
        std::u16string name;
        std::uint32_t hash = 0;
        if (std::string fault = readName(child, name, hash); !fault.empty()) return fault;
        if (hash < previousHash) return "a folder's entries are out of order";
        previousHash = hash;
        std::u16string path = folder.path + u'/' + name;
        if (path.size() > kMaxBundlePath) return "an entry's name is too long";

        const std::size_t node = nodeAt(child);
        const std::uint16_t flags = u16(node + 4);
        if (flags & ~(kZlib | kFolder | kZstd)) return "an entry has unknown flags";
        if (flags & kFolder) {
          if (flags & (kZlib | kZstd)) return "a folder is marked compressed";
          folders.push_back({child, std::move(path), folder.depth + 1});
          continue;
        }
        std::uint64_t size = 0;
        const std::string utf8 = toUtf8(path);
        if (std::string fault = readData(node, flags, isShownText(utf8) ? kMaxBundleText : kMaxBundleContent, size);
            !fault.empty())
          return fault == kTooLarge && isShownText(utf8) ? "its text " + utf8.substr(utf8.rfind('/') + 1) + " is too large"
                                                          : fault;
        inflated += size;
        if (inflated > kMaxBundleContent) return "its entries are too large";
        entries.push_back({utf8, static_cast<std::size_t>(size)});
      }
    }
    return {};
  }

  std::string readName(std::uint32_t child, std::u16string& name, std::uint32_t& hash) const {
    const std::uint64_t offset = std::uint64_t{names_} + u32(nodeAt(child));
    if (!has(offset, 6)) return "an entry's name lies outside the file";
    const std::uint16_t length = u16(offset);
    if (length == 0 || !has(offset + 6, std::uint64_t{length} * 2)) return "an entry's name lies outside the file";
    name.resize(length);
    for (std::uint16_t i = 0; i < length; ++i) name[i] = static_cast<char16_t>(u16(offset + 6 + 2u * i));
    if (name.find(u'/') != std::u16string::npos) return "an entry's name holds a '/'";
    hash = u32(offset + 2);
    if (hash != resourceNameHash(name)) return "an entry's name does not match its hash";
    return {};
  }

  std::string readData(std::size_t node, std::uint16_t flags, std::uint64_t limit, std::uint64_t& size) const {
    const std::uint64_t offset = std::uint64_t{data_} + u32(node + 10);
    if (!has(offset, 4)) return "an entry's data lies outside the file";
    const std::uint32_t length = u32(offset);
    if (!has(offset + 4, length)) return "an entry's data lies outside the file";
    if (flags & kZstd) return "an entry is compressed with a method this editor does not check";
    if (!(flags & kZlib)) {
      size = length;
      return size > limit ? kTooLarge : std::string();
    }
    // Qt sets aside the size the entry states before inflating it: check it is what the
    // stream really holds.
    if (length < 4) return "a compressed entry is cut off";
    const std::uint32_t stated = u32(offset + 4);
    if (stated > limit) return kTooLarge;
    try {
      std::vector<Bytef> out(std::max<std::uint32_t>(stated, 1));
      uLongf produced = stated;
      const int result = ::uncompress(out.data(), &produced, b_.data() + offset + 8, length - 4);
      if (result != Z_OK || produced != stated) return "a compressed entry is damaged";
    } catch (const std::bad_alloc&) {
      return kTooLarge;
    }
    size = stated;
    return {};
  }

  std::span<const std::uint8_t> b_;
  std::size_t tree_ = 0, data_ = 0, names_ = 0;
  std::size_t nodeSize_ = kNodeV1;
  std::size_t nodeCount_ = 0;
};

}  // namespace

// The hash Qt looks names up by; a folder's entries are sorted by it.
std::uint32_t resourceNameHash(std::u16string_view name) {
  std::uint32_t h = 0;
  for (char16_t c : name) {
    h = (h << 4) + c;
    h ^= (h & 0xf0000000u) >> 23;
    h &= 0x0fffffffu;
  }
  return h;
}

BundleCheck checkResourceBundle(std::span<const std::uint8_t> bytes) { return Checker(bytes).run(); }

LoadedBundle loadResourceBundle(const std::filesystem::path& file) {
  LoadedBundle out;
  // One byte past the cap tells a file that is too large from one that fits.
  const auto text = readSmallFile(file, kMaxBundleBytes + 1);
  if (!text) return out;
  out.bytes.assign(text->begin(), text->end());
  out.check = checkResourceBundle(out.bytes);
  out.status = out.check.ok() ? LoadedBundle::Status::Ok : LoadedBundle::Status::Damaged;
  if (!out.check.ok()) out.bytes.clear();
  return out;
}

}  // namespace tsl
