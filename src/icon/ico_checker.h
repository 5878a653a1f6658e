#pragma once
// A strict look at the bytes of an icon file: everything some reader refuses or reads
// differently, where the forgiving reader would quietly cope.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tsl {

enum class CheckKind {
  // Errors: a common reader refuses or misreads the file.
  BadReserved,
  BadType,
  NoEntries,
  PastEnd,
  Overlap,
  BadBitmapHeader,
  ShortResource,
  SizeMismatch,
  BrokenPng,
  UnknownCompression,
  // Warnings: readers differ.
  ZeroPlanesOrBits,
  SmallPng,
  InvisibleAlpha,
  NonSquare,
  DuplicateSize,
  Oversize,
  TrailingBytes,
  NotExamined,
};

bool isError(CheckKind kind);
// A stable name for scripts: "short-resource", "small-png", ...
const char* checkKindName(CheckKind kind);

struct CheckFinding {
  CheckKind kind;
  int entry = -1;  // -1: the file as a whole
  int width = 0, height = 0, bits = 0;
  std::string text;
};

// One directory entry as the checker understood it: the image's own size and depth where
// its header could be read, else the directory's.
struct CheckedEntry {
  int width = 0, height = 0, bits = 0;
  bool png = false;
};

struct CheckReport {
  std::vector<CheckFinding> findings;
  std::vector<CheckedEntry> entries;
  std::vector<int> lacking;  // usual square sizes with no entry
  int errors() const;
  int warnings() const;
};

inline constexpr int kUsualSizes[] = {16, 24, 32, 48, 256};

CheckReport checkIconBytes(std::span<const std::uint8_t> file);

}  // namespace tsl
