#include "icon/ico_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "ico_fixture.h"
#include "icon/ico_reader.h"
#include "icon/icon_sinks.h"
#include "platform/atomic_file.h"
#include "support/unprivileged.h"

namespace tsl {
namespace {

using namespace fixture;

IconImage imageOf(int size, std::uint32_t seed) {
  auto bmp = PackedBitmap::create(size, size, 32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint32_t v = (x * 7 + y * 13 + seed) * 2654435761u;
      bmp->setPixel(x, y, (x + y) % 5 == 0 ? v & 0x00FFFFFFu : v);  // some fully transparent
    }
  return *IconImage::fromBitmap32(*bmp);
}

IconDocument documentWith(std::initializer_list<int> slots) {
  IconDocument doc;
  for (int s : slots) doc.slots[s] = imageOf(kResolutionSlots[s].width, static_cast<std::uint32_t>(s));
  return doc;
}

std::uint32_t entryWord(const Bytes& f, int i, std::size_t field) { return readLe32(f.data() + 6 + 16 * i + field); }

TEST(IcoWriter, UncompressedLayoutCarriesColourRowsThenTheMask) {
  const Bytes f = encodeIconFile(DocumentImageSource(documentWith({7})), false).bytes;
  ASSERT_EQ(f.size(), 6u + 16 + 40 + 1024 + 64);
  EXPECT_EQ(readLe16(f.data() + 2), 1);
  EXPECT_EQ(readLe16(f.data() + 4), 1);
  EXPECT_EQ(f[6], 16);
  EXPECT_EQ(f[8], 0);                                   // colour count
  EXPECT_EQ(readLe16(f.data() + 6 + 4), 1);             // planes
  EXPECT_EQ(readLe16(f.data() + 6 + 6), 32);            // bit count
  EXPECT_EQ(entryWord(f, 0, 8), 1064u + 64);
  EXPECT_EQ(entryWord(f, 0, 12), 22u);
  const std::uint8_t* h = f.data() + 22;
  EXPECT_EQ(readLe32(h), 40u);
  EXPECT_EQ(readLe32s(h + 8), 32);                      // twice the height
  EXPECT_EQ(readLe16(h + 14), 32);
  EXPECT_EQ(readLe32(h + 20), 1024u);                   // colour rows only
  // Mask bit set exactly where alpha is 0; mask row r covers image row 15 - r.
  const IconImage img = imageOf(16, 7);
  const PackedBitmap bmp = img.colourBitmap();
  const std::uint8_t* mask = f.data() + 22 + 40 + 1024;
  for (int r = 0; r < 16; ++r)
    for (int x = 0; x < 16; ++x) {
      const bool bit = mask[4 * r + x / 8] & (0x80 >> (x % 8));
      EXPECT_EQ(bit, alphaOf(bmp.pixel(x, 15 - r)) == 0) << x << "," << r;
    }
}

TEST(IcoWriter, SizesOrderAndOffsets) {
  const Bytes big = encodeIconFile(DocumentImageSource(documentWith({0})), false).bytes;
  EXPECT_EQ(big[6], 0);
  EXPECT_EQ(big[7], 0);
  EXPECT_EQ(entryWord(big, 0, 8), 262184u + 8192);

  const Bytes all = encodeIconFile(DocumentImageSource(documentWith({7, 3, 0, 5, 1, 6, 2, 4})), false).bytes;
  std::uint32_t next = 6 + 16 * 8;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(all[6 + 16 * i], kResolutionSlots[i].width & 0xFF);
    EXPECT_EQ(entryWord(all, i, 12), next);
    next += entryWord(all, i, 8);
  }
  EXPECT_EQ(next, all.size());

  const Bytes none = encodeIconFile(DocumentImageSource(IconDocument{}), false).bytes;
  EXPECT_EQ(none, (Bytes{0, 0, 1, 0, 0, 0}));
}

TEST(IcoWriter, EveryImageRoundTripsPixelForPixel) {
  const IconDocument doc = documentWith({0, 1, 2, 3, 4, 5, 6, 7});
  for (bool compress : {false, true}) {
    const Bytes f = encodeIconFile(DocumentImageSource(doc), compress).bytes;
    if (compress) {
      for (int i = 0; i < 8; ++i)  // PNG for the small sizes too
        EXPECT_EQ(f[entryWord(f, i, 12) + 1], 'P') << i;
    }
    IconDocument back;
    int possible = 0, read = 0;
    ASSERT_EQ(readIconBytes(f, [&](const IconImage& r) { return storeImage(back, r); }, &possible, &read),
              GraphicError::Ok);
    EXPECT_EQ(read, 8);
    for (int s = 0; s < 8; ++s) {  // the same record, read back as it was stored
      ASSERT_TRUE(back.slots[s]);
      EXPECT_TRUE(std::ranges::equal(back.slots[s]->bytes(), doc.slots[s]->bytes())) << "slot " << s << " compress " << compress;
      EXPECT_EQ(back.slots[s]->storage(), compress ? EntryStorage::Png : EntryStorage::Bitmap) << s;
    }
  }
}

TEST(IcoWriter, FailedSaveKeepsThePreviousFileAndLeavesNothingBehind) {
  TempDir dir;
  const auto target = dir / "kept.ico";
  writeFile(target, Bytes{1, 2, 3});
  const IconDocument doc = documentWith({7});

  EXPECT_EQ(writeIconFile(dir / "missing" / "x.ico", DocumentImageSource(doc), false),
            GraphicError::ErrorCreatingFile);
  ::mkfifo((dir / "fifo.ico").c_str(), 0644);  // refused at once, never opened for writing
  EXPECT_EQ(writeIconFile(dir / "fifo.ico", DocumentImageSource(doc), false), GraphicError::ErrorCreatingFile);
  ::unlink((dir / "fifo.ico").c_str());
  EXPECT_EQ(readFile(target), (Bytes{1, 2, 3}));

  ::chmod(target.c_str(), 0640);
  EXPECT_EQ(writeIconFile(target, DocumentImageSource(doc), false), GraphicError::Ok);
  EXPECT_EQ(readFile(target).size(), 1150u);
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// What the user made of a file survives saving over it: the ordinary user saves into a
// folder of theirs laid out by each case.
TEST(IcoWriter, SavingRespectsPermissionsLinksAndFolders) {
  namespace fs = std::filesystem;
  const IconDocument doc = documentWith({7});
  const Bytes saved = encodeIconFile(DocumentImageSource(doc), false).bytes;
  const Bytes old{1, 2, 3};
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> layOut;  // makes "t.ico" and what goes with it
    mode_t folderMode;
    GraphicError result;
    std::function<void(const fs::path& folder)> check;
  };
  const auto inode = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
  };
  ino_t before = 0;
  const std::vector<Case> cases = {
      {"read-only file", [&](const fs::path& f) { writeFile(f / "t.ico", old), giveToOrdinaryUser(f / "t.ico", 0444); },
       0755, GraphicError::ErrorCreatingFile,
       [&](const fs::path& f) { EXPECT_EQ(readFile(f / "t.ico"), old); }},
      {"read-only folder", [&](const fs::path& f) {
         writeFile(f / "t.ico", old), giveToOrdinaryUser(f / "t.ico", 0644), before = inode(f / "t.ico");
       },
       0555, GraphicError::Ok,
       [&](const fs::path& f) {
         EXPECT_EQ(readFile(f / "t.ico"), saved);
         EXPECT_EQ(inode(f / "t.ico"), before);
       }},
      {"read-only folder and file", [&](const fs::path& f) { writeFile(f / "t.ico", old), giveToOrdinaryUser(f / "t.ico", 0444); },
       0555, GraphicError::ErrorCreatingFile,
       [&](const fs::path& f) { EXPECT_EQ(readFile(f / "t.ico"), old); }},
      {"dangling link", [&](const fs::path& f) {
         fs::create_directory(f / "sub"), giveToOrdinaryUser(f / "sub", 0755);
         fs::create_symlink("sub/made.ico", f / "t.ico"), giveToOrdinaryUser(f / "t.ico", 0);
       },
       0755, GraphicError::Ok,
       [&](const fs::path& f) {
         EXPECT_TRUE(fs::is_symlink(f / "t.ico"));
         EXPECT_EQ(readFile(f / "sub" / "made.ico"), saved);
       }},
      {"hard link", [&](const fs::path& f) {
         writeFile(f / "t.ico", old), giveToOrdinaryUser(f / "t.ico", 0644);
         fs::create_hard_link(f / "t.ico", f / "other.ico");
       },
       0755, GraphicError::Ok,
       [&](const fs::path& f) {
         EXPECT_EQ(readFile(f / "t.ico"), saved);
         EXPECT_EQ(readFile(f / "other.ico"), saved);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const fs::path folder = dir / "user";
    fs::create_directory(folder);
    giveToOrdinaryUser(folder, 0755);
    c.layOut(folder);
    ::chmod(folder.c_str(), c.folderMode);
    const int result = asOrdinaryUser(
        [&] { return static_cast<int>(writeIconFile(folder / "t.ico", DocumentImageSource(doc), false)); });
    EXPECT_EQ(result, static_cast<int>(c.result));
    c.check(folder);
    ::chmod(folder.c_str(), 0755);
    for (const auto& e : fs::directory_iterator(folder))  // no temporary file left behind
      EXPECT_EQ(e.path().filename().string().front() == '.', false) << e.path();
  }
}

// A file with several names is written in place. A full disk or a size limit must refuse the
// write before it overwrites anything, or put the old bytes back: the old icon stays whole, the
// reason is given, and no temporary file is left. The disk is a 64 KB tmpfs (mounting needs
// root); the limit is set with setrlimit in a child, which ignores SIGXFSZ as the programs do.
TEST(IcoWriter, InPlaceWritesSurviveAFullDiskAndASizeLimit) {
  namespace fs = std::filesystem;
  const IconDocument big = documentWith({0});  // a 256 x 256 entry, far more than the room
  const auto layOut = [](const fs::path& folder) {
    writeFile(folder / "t.ico", Bytes(3000, 7));
    fs::create_hard_link(folder / "t.ico", folder / "other.ico");
    writeFile(folder / "single.ico", Bytes(3000, 9));  // one name: written through a temporary file
  };
  const auto intact = [](const fs::path& folder) {
    EXPECT_EQ(readFile(folder / "t.ico"), Bytes(3000, 7));
    EXPECT_EQ(readFile(folder / "single.ico"), Bytes(3000, 9));
    for (const auto& e : fs::directory_iterator(folder))
      EXPECT_NE(e.path().filename().string().front(), '.') << "left behind: " << e.path();
  };

  // The size limit.
  {
    TempDir dir;
    layOut(dir.path());
    const int status = inChild([&] {
      const rlimit limit{64 * 1024, 64 * 1024};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 90;
      ignoreFileSizeSignal();
      errno = 0;
      if (writeIconFile(dir / "t.ico", DocumentImageSource(big), false) != GraphicError::ErrorWritingFile) return 91;
      if (errno != EFBIG) return 92;
      if (writeIconFile(dir / "single.ico", DocumentImageSource(big), false) != GraphicError::ErrorWritingFile) return 93;
      return 0;
    });
    EXPECT_EQ(status, 0) << "-1: the size limit's signal ended the writer";
    intact(dir.path());
  }

  // The full disk.
  if (!runningAsRoot()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  TempDir dir;
  const fs::path disk = dir / "disk";
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small tmpfs could be mounted: " << std::strerror(errno);
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  layOut(disk);
  errno = 0;
  EXPECT_EQ(writeIconFile(disk / "t.ico", DocumentImageSource(big), false), GraphicError::ErrorWritingFile);
  EXPECT_EQ(writeErrorReason(errno), "no space left on the disk");
  EXPECT_EQ(writeIconFile(disk / "single.ico", DocumentImageSource(big), false), GraphicError::ErrorWritingFile);
  intact(disk);
  EXPECT_EQ(writeIconFile(disk / "t.ico", DocumentImageSource(documentWith({7})), false), GraphicError::Ok)
      << "a write that fits still goes through";
  EXPECT_EQ(readFile(disk / "other.ico"), readFile(disk / "t.ico"));
}

// A file the user made read-only is left alone even by root, and the refusal says why.
TEST(IcoWriter, AFileWithoutWriteBitsIsRefusedEvenForRoot) {
  TempDir dir;
  writeFile(dir / "frozen.ico", Bytes{1, 2, 3});
  ::chmod((dir / "frozen.ico").c_str(), 0444);
  errno = 0;
  EXPECT_EQ(writeIconFile(dir / "frozen.ico", DocumentImageSource(documentWith({7})), false),
            GraphicError::ErrorCreatingFile);
  EXPECT_EQ(writeErrorReason(errno), runningAsRoot() ? "the file or its disk is read-only" : "permission denied");
  EXPECT_EQ(readFile(dir / "frozen.ico"), (Bytes{1, 2, 3}));
}

TEST(IcoWriter, ASavedFileKeepsItsOwnerAndGroup) {
  if (!runningAsRoot()) return;  // an ordinary user only ever replaces files of their own
  TempDir dir;
  const auto target = dir / "theirs.ico";
  writeFile(target, Bytes{1, 2, 3});
  giveToOrdinaryUser(target, 0640);
  ASSERT_EQ(writeIconFile(target, DocumentImageSource(documentWith({7})), false), GraphicError::Ok);
  struct stat st {};
  ::stat(target.c_str(), &st);
  EXPECT_EQ(st.st_uid, kOrdinaryUser);
  EXPECT_EQ(st.st_gid, kOrdinaryGroup);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(readFile(target).size(), 1150u);
}

}  // namespace
}  // namespace tsl
