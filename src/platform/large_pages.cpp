#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace tsl {

namespace {
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}  // namespace

void* allocateBlock(std::size_t bytes) {
  if (bytes < kLargeBlock) return ::operator new(bytes);
  const std::size_t size = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  void* block = std::aligned_alloc(kLargePage, size);
  if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(block, size, MADV_HUGEPAGE);  // only advice: ordinary pages where it is refused
#endif
  return block;
}

void freeBlock(void* block, std::size_t bytes) noexcept {
  if (bytes < kLargeBlock) ::operator delete(block);
  else std::free(block);
}

}  // namespace tsl
