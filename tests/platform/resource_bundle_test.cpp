/*
 * Tests checkResourceBundle and loadResourceBundle on bundles built by the fixture and on the
 * bundle the build produces. A sound bundle of any version must list every file with its inflated
 * size. A cut, any single damaged field, too deep a folder chain, too large a file or too large a
 * text page must be refused with no entries listed. Loading reports Unreadable when the file
 * cannot be read, Damaged when its bytes fail the check and Ok otherwise.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/resource_bundle.h"
#include "support/bundle_fixture.h"
#include "support/temp_folder.h"

namespace tsl {
namespace {

using test::BuiltBundle;
using test::buildBundle;

// banner.svg is stored zlib-compressed, two.txt is empty and one.txt sits two folders deep.
const std::vector<test::BundleFile> kFiles = {
    {"/about.html", "<p>About</p>"},
    {"/banner.svg", std::string(3000, 'x'), true},
    {"/pictures/deep/one.txt", "one"},
    {"/pictures/two.txt", ""},
};

// Sorted because a folder's entries come in name-hash order, not in path order.
std::vector<std::string> pathsOf(const BundleCheck& c) {
  std::vector<std::string> out;
  for (const BundleEntry& e : c.entries) out.push_back(e.path);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ResourceBundleTest, SoundBundlesOfEveryVersionListEveryFileWithItsSize) {
  for (int version : {1, 2, 3}) {
    const BuiltBundle b = buildBundle(kFiles, version);
    const BundleCheck c = checkResourceBundle(b.bytes);
    ASSERT_TRUE(c.ok()) << version << ": " << c.fault;
    EXPECT_EQ(pathsOf(c), (std::vector<std::string>{"/about.html", "/banner.svg", "/pictures/deep/one.txt",
                                                    "/pictures/two.txt"}));
    for (const BundleEntry& e : c.entries) {
      // The listed size is the inflated size, not the stored one.
      if (e.path == "/banner.svg") EXPECT_EQ(e.size, 3000u);  // inflated
    }
  }
}

TEST(ResourceBundleTest, TheBundleTheBuildMakesPasses) {
  const std::filesystem::path file = std::filesystem::path(TSL_BIN_DIR) / "TESSAL.EXE";
  // Skipped when the build made no editor executable.
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "a build without the editor makes no bundle";
  const LoadedBundle loaded = loadResourceBundle(file);
  ASSERT_EQ(loaded.status, LoadedBundle::Status::Ok) << loaded.check.fault;
  EXPECT_EQ(pathsOf(loaded.check), (std::vector<std::string>{"/about.html", "/banner.html", "/banner.svg"}));
  for (const BundleEntry& e : loaded.check.entries)
    EXPECT_EQ(e.size, std::filesystem::file_size(std::filesystem::path(TSL_SOURCE_DIR) / "resources/family" /
                                                 e.path.substr(1)))
        << e.path;
  // The loaded bytes are the whole executable.
  EXPECT_EQ(loaded.bytes.size(), std::filesystem::file_size(file));
}

TEST(ResourceBundleTest, EveryCutOfASoundBundleIsRefused) {
  const BuiltBundle b = buildBundle(kFiles);
  // Every prefix of a sound bundle, down to zero bytes, is refused.
  for (std::size_t size = 0; size < b.bytes.size(); ++size)
    EXPECT_FALSE(checkResourceBundle(std::span(b.bytes).first(size)).ok()) << size;
}

struct Damage {
  const char* name;
  std::function<void(BuiltBundle&)> apply;
};

TEST(ResourceBundleTest, DamagedBundlesAreRefused) {
  // Used as an offset or index far beyond the end of the small bundle built here.
  const std::uint32_t past = 0x00ffffff;
  // Offsets follow the fixture's layout. The header holds the version at 4, the tree, data and
  // names offsets at 8, 12 and 16, and the feature word at 20. A node holds its name offset at 0,
  // its flags at 4, a folder's count at 6 and first child at 10, and a file's data offset at 10. A
  // zlib record holds its length, then the inflated size at +4, then the stream.
  const Damage cases[] = {
      {"no magic", [](BuiltBundle& b) { b.bytes[0] = 'Q'; }},
      {"unknown version", [](BuiltBundle& b) { b.put32(4, 4); }},
      {"unknown feature", [](BuiltBundle& b) { b.put32(20, 8); }},
      {"tree past the end", [&](BuiltBundle& b) { b.put32(8, static_cast<std::uint32_t>(b.bytes.size())); }},
      {"names inside the header", [](BuiltBundle& b) { b.put32(16, 4); }},
      {"data past the end", [&](BuiltBundle& b) { b.put32(b.node("/about.html") + 10, past); }},
      {"data longer than the file", [](BuiltBundle& b) { b.put32(b.data, 0xfffffff0); }},
      {"name past the end", [&](BuiltBundle& b) { b.put32(b.node("/about.html"), past); }},
      {"name longer than the file", [](BuiltBundle& b) { b.bytes[b.names] = 0xff; }},
      {"name that is not its hash", [](BuiltBundle& b) { b.bytes[b.names + 5] ^= 1; }},
      {"root is a file", [](BuiltBundle& b) { b.put16(b.node("/") + 4, 0); }},
      {"entries out of order",
       [](BuiltBundle& b) {
         // The root's two last entries swapped: each keeps its own name, the order breaks.
         const std::size_t first = b.node("/about.html"), second = b.node("/banner.svg");
         // Copies the first node aside so the two records can be swapped whole.
         std::vector<std::uint8_t> a(b.bytes.begin() + first, b.bytes.begin() + first + b.nodeSize);
         std::copy(b.bytes.begin() + second, b.bytes.begin() + second + b.nodeSize, b.bytes.begin() + first);
         std::copy(a.begin(), a.end(), b.bytes.begin() + second);
       }},
      {"a folder that holds itself", [](BuiltBundle& b) { b.put32(b.node("/pictures") + 10, b.nodes.at("/pictures")); }},
      {"a folder that holds the root", [](BuiltBundle& b) { b.put32(b.node("/pictures") + 10, 0); }},
      {"two folders sharing entries",
       [](BuiltBundle& b) { b.put32(b.node("/pictures/deep") + 10, b.get32(b.node("/pictures") + 10)); }},
      {"a huge count", [](BuiltBundle& b) { b.put32(b.node("/") + 6, 0x7fffffff); }},
      {"a negative count", [](BuiltBundle& b) { b.put32(b.node("/") + 6, 0xffffffff); }},
      {"entries past the tree", [](BuiltBundle& b) { b.put32(b.node("/pictures") + 10, 0x7ffffff0); }},
      {"a compressed folder", [](BuiltBundle& b) { b.put16(b.node("/pictures") + 4, 3); }},
      {"unknown entry flags", [](BuiltBundle& b) { b.put16(b.node("/about.html") + 4, 0x10); }},
      {"zstd", [](BuiltBundle& b) { b.put16(b.node("/about.html") + 4, 4); }},
      {"stored file marked compressed", [](BuiltBundle& b) { b.put16(b.node("/about.html") + 4, 1); }},
      {"compressed size stated huge",
       [](BuiltBundle& b) { b.put32(b.data + b.get32(b.node("/banner.svg") + 10) + 4, 0xffffffff); }},
      {"compressed size stated wrong",
       [](BuiltBundle& b) { b.put32(b.data + b.get32(b.node("/banner.svg") + 10) + 4, 2999); }},
      {"compressed stream broken",
       [](BuiltBundle& b) { b.bytes[b.data + b.get32(b.node("/banner.svg") + 10) + 10] ^= 0x55; }},
  };
  for (const Damage& d : cases) {
    BuiltBundle b = buildBundle(kFiles);
    // The undamaged bundle must pass first, so a refusal comes from the damage alone.
    ASSERT_TRUE(checkResourceBundle(b.bytes).ok());
    d.apply(b);
    const BundleCheck c = checkResourceBundle(b.bytes);
    EXPECT_FALSE(c.ok()) << d.name;
    // A refused bundle lists no entries, not even those read before the fault.
    EXPECT_TRUE(c.entries.empty()) << d.name;
  }
}

TEST(ResourceBundleTest, NestingAndSizeAreBounded) {
  std::string deep;
  // kMaxBundleDepth + 1 folders above the file.
  for (int i = 0; i <= kMaxBundleDepth; ++i) deep += "/d";
  EXPECT_FALSE(checkResourceBundle(buildBundle({{deep + "/f", "x"}}).bytes).ok());
  std::string fine;
  // kMaxBundleDepth - 1 folders above the file, which passes.
  for (int i = 1; i < kMaxBundleDepth; ++i) fine += "/d";
  EXPECT_TRUE(checkResourceBundle(buildBundle({{fine + "/f", "x"}}).bytes).ok());

  BuiltBundle big = buildBundle(kFiles);
  // Padded with zero bytes to one past kMaxBundleBytes.
  big.bytes.resize(kMaxBundleBytes + 1);
  EXPECT_FALSE(checkResourceBundle(big.bytes).ok());
}

// A page is laid out as rich text when shown: a small bundle that inflates to a 12 MB page would
// hold the start-up for a minute, so each page is held to a few hundred KB, stored or packed; a
// picture is not a page.
TEST(ResourceBundleTest, EachPageShownIsBounded) {
  for (const bool zlib : {true, false}) {
    // A 12 MB page, compressed or not, fails with a message naming the page.
    const BundleCheck huge = checkResourceBundle(buildBundle({{"/banner.html", std::string(12 << 20, 'x'), zlib}}).bytes);
    EXPECT_EQ(huge.fault, "its text banner.html is too large") << zlib;
    // The limit holds for .txt pages as well as .html ones, at one byte over kMaxBundleText.
    EXPECT_FALSE(checkResourceBundle(buildBundle({{"/about.txt", std::string(kMaxBundleText + 1, 'x'), zlib}}).bytes).ok());
    // A page of exactly kMaxBundleText passes, and so does a 2 MB picture.
    EXPECT_TRUE(checkResourceBundle(buildBundle({{"/about.html", std::string(kMaxBundleText, 'x'), zlib},
                                                 {"/banner.svg", std::string(2 << 20, 'x'), zlib}})
                                        .bytes)
                    .ok());
  }
}

TEST(ResourceBundleTest, LoadingTellsAnUnreadableFileFromADamagedOne) {
  test::TempFolder dir;
  EXPECT_EQ(loadResourceBundle(dir / "missing").status, LoadedBundle::Status::Unreadable);
  // Creates a named pipe that has no writer.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(loadResourceBundle(dir / "fifo").status, LoadedBundle::Status::Unreadable);  // never waits
  test::writeFile(dir / "crafted", test::craftedBundle());
  // The crafted bundle's root points to an entry far outside the tree.
  const LoadedBundle crafted = loadResourceBundle(dir / "crafted");
  EXPECT_EQ(crafted.status, LoadedBundle::Status::Damaged);
  // A damaged bundle hands back no bytes.
  EXPECT_TRUE(crafted.bytes.empty());
  EXPECT_EQ(crafted.check.fault, "a folder's entries lie outside its tree");
  {
    std::ofstream huge(dir / "huge", std::ios::binary);
    // Seeking to kMaxBundleBytes and writing one byte makes a sparse file one byte over the limit
    // without writing 16 MB.
    huge.seekp(static_cast<std::streamoff>(kMaxBundleBytes));
    huge.put('\0');
  }
  const LoadedBundle huge = loadResourceBundle(dir / "huge");
  EXPECT_EQ(huge.status, LoadedBundle::Status::Damaged);
  EXPECT_EQ(huge.check.fault, "it is larger than 16 MB");
}

}  // namespace
}  // namespace tsl
