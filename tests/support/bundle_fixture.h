/*
 * Builds resource bundles byte by byte for tests and keeps the offsets needed to damage them
 * afterwards. buildBundle turns file paths into a folder tree and numbers its nodes breadth first,
 * with each folder's children sorted by name hash. It then writes the header, data records, name
 * records and node records, and finally fills the tree, data and names offsets into the header.
 * BuiltBundle holds the bytes, those section offsets, the node size and a path-to-index map; its
 * helpers read and write big-endian fields in place.
 */
#pragma once
// Binary resource bundles made in code, laid out as rcc lays them out (header, data, names,
// tree; a folder's entries sorted by name hash), so that tests can damage one field at a time.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tsl::test {

using BundleBytes = std::vector<std::uint8_t>;

struct BundleFile {
  std::string path;  // "/a/b.txt", ASCII
  std::string content;
  // Stored zlib-compressed, behind its inflated size.
  bool zlib = false;
};

struct BuiltBundle {
  BundleBytes bytes;
  // Byte offsets of the tree, data and names sections, and the size of one node record.
  std::size_t tree = 0, data = 0, names = 0, nodeSize = 0;
  std::map<std::string, std::uint32_t> nodes;  // path ("/" for the root) to node index

  // Byte offset of the node record for path; map::at throws std::out_of_range for an unknown path.
  std::size_t node(const std::string& path) const { return tree + nodes.at(path) * nodeSize; }
  // Writes v big-endian, so 0x01020304 becomes 01 02 03 04.
  void put32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  }
  void put16(std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<std::uint8_t>(v >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(v);
  }
  std::uint32_t get32(std::size_t at) const {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
  }
};

// Each byte shifts the hash 4 bits left; bits 28 to 31 are XORed down 23 places and then cleared,
// so the hash stays within 28 bits. For "ab": 0x61, then 0x610 + 0x62 = 0x672.
inline std::uint32_t bundleNameHash(const std::string& name) {
  std::uint32_t h = 0;
  for (unsigned char c : name) {
    h = (h << 4) + c;
    h ^= (h & 0xf0000000u) >> 23;
    h &= 0x0fffffffu;
  }
  return h;
}

// version defaults to 3; versions 1 and 2 change the header size and the node size.
inline BuiltBundle buildBundle(const std::vector<BundleFile>& files, int version = 3) {
  struct Node {
    std::string name, path;
    bool folder = true;
    const BundleFile* file = nullptr;
    std::vector<Node*> children;
    std::uint32_t index = 0, first = 0;
  };
  std::vector<std::unique_ptr<Node>> all;
  all.push_back(std::make_unique<Node>());
  all[0]->path = "/";
  // Returns the existing child of that name, so files in one folder share its node; the root's
  // children get paths without a double slash.
  auto child = [&](Node* parent, const std::string& name) {
    for (Node* c : parent->children)
      if (c->name == name) return c;
    all.push_back(std::make_unique<Node>());
    Node* c = all.back().get();
    c->name = name;
    c->path = (parent->path == "/" ? "" : parent->path) + "/" + name;
    parent->children.push_back(c);
    return c;
  };
  for (const BundleFile& f : files) {
    Node* at = all[0].get();
    std::size_t start = 1;
    // Each segment between slashes after the leading '/' is a folder, and what follows the last
    // slash is the file.
    for (std::size_t slash; (slash = f.path.find('/', start)) != std::string::npos; start = slash + 1)
      at = child(at, f.path.substr(start, slash - start));
    Node* leaf = child(at, f.path.substr(start));
    leaf->folder = false;
    leaf->file = &f;
  }
  // Breadth first: a folder's entries get consecutive numbers, in hash order.
  std::vector<Node*> order{all[0].get()};
  for (std::size_t i = 0; i < order.size(); ++i) {
    Node* n = order[i];
    // Stable, so names with equal hashes keep the order in which the files were given.
    std::stable_sort(n->children.begin(), n->children.end(),
                     [](Node* a, Node* b) { return bundleNameHash(a->name) < bundleNameHash(b->name); });
    // The children are appended next, so their first index is the list's size at this point.
    n->first = static_cast<std::uint32_t>(order.size());
    for (Node* c : n->children) order.push_back(c);
  }
  // A node's index is its position in breadth-first order, with the root at 0.
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->index = static_cast<std::uint32_t>(i);

  BuiltBundle out;
  BundleBytes& b = out.bytes;
  auto add32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * i)));
  };
  auto add16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
  };
  // Magic, version, then three offsets written as 0 and set at the end; version 3 adds a feature
  // word.
  b = {'q', 'r', 'e', 's'};
  add32(static_cast<std::uint32_t>(version));
  add32(0);
  add32(0);
  add32(0);
  if (version >= 3) add32(0);

  out.data = b.size();
  std::map<const Node*, std::uint32_t> dataAt, nameAt;
  for (Node* n : order) {
    if (n->folder) continue;
    // Data offsets count from the start of the data section.
    dataAt[n] = static_cast<std::uint32_t>(b.size() - out.data);
    std::string stored = n->file->content;
    if (n->file->zlib) {
      // compress2 at level 9 writes into a buffer of compressBound size, which is trimmed to what
      // it wrote; the record then holds the inflated size in 4 big-endian bytes before the stream.
      uLongf size = compressBound(static_cast<uLong>(stored.size()));
      std::string packed(size, '\0');
      compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(stored.data()),
                static_cast<uLong>(stored.size()), 9);
      packed.resize(size);
      const std::uint32_t plain = static_cast<std::uint32_t>(stored.size());
      stored = std::string{char(plain >> 24), char(plain >> 16), char(plain >> 8), char(plain)} + packed;
    }
    // Every data record starts with its stored length.
    add32(static_cast<std::uint32_t>(stored.size()));
    b.insert(b.end(), stored.begin(), stored.end());
  }
  out.names = b.size();
  for (Node* n : order) {
    // The root has no name record; its node writes name offset 0.
    if (n->index == 0) continue;
    nameAt[n] = static_cast<std::uint32_t>(b.size() - out.names);
    // A name record holds a 16-bit length, a 32-bit hash, then each character as a 16-bit unit.
    add16(static_cast<std::uint16_t>(n->name.size()));
    add32(bundleNameHash(n->name));
    for (unsigned char c : n->name) add16(c);
  }
  out.tree = b.size();
  // A node is 14 bytes in version 1, either a folder's 4 + 2 + 4 + 4 or a file's 4 + 2 + 2 + 2 +
  // 4; version 2 adds 8 bytes.
  out.nodeSize = version >= 2 ? 22 : 14;
  for (Node* n : order) {
    add32(n->index == 0 ? 0 : nameAt[n]);
    // The flags are 2 for a folder, 1 for a zlib file and 0 for a stored one.
    std::uint16_t flags = n->folder ? 2 : (n->file->zlib ? 1 : 0);
    add16(flags);
    if (n->folder) {
      add32(static_cast<std::uint32_t>(n->children.size()));
      add32(n->first);
    } else {
      add16(0);  // any territory
      add16(1);  // the C language
      add32(dataAt[n]);
    }
    if (version >= 2) {
      // Version 2 and 3 nodes carry two more 32-bit words, written as zero.
      add32(0);
      add32(0);
    }
    out.nodes[n->path] = n->index;
  }
  // Fills in the header offsets now that the sections are laid out.
  out.put32(8, static_cast<std::uint32_t>(out.tree));
  out.put32(12, static_cast<std::uint32_t>(out.data));
  out.put32(16, static_cast<std::uint32_t>(out.names));
  if (version >= 3) out.put32(20, 1);  // the file uses zlib
  return out;
}

// A bundle that Qt's own loader accepts and then follows out of the file: the root folder's
// one entry is numbered far past the end.
inline std::string craftedBundle() {
  BuiltBundle b = buildBundle({{"/about.html", "<p>A bundle with a trap in it.</p>"}}, 1);
  // Offset 10 of the root node is its first-child index; the count stays 1.
  b.put32(b.node("/") + 10, 0x01000000);
  return std::string(b.bytes.begin(), b.bytes.end());
}

}  // namespace tsl::test
