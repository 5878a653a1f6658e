#include "platform/zeroed_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace tsl {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the few pages are not worth a system call.
constexpr std::size_t kHugeFrom = std::size_t{4} << 20;
}  // namespace

void* allocateZeroed(std::size_t bytes) {
  // calloc leaves fresh memory from the system as it is: the system has zeroed it.
  void* p = std::calloc(bytes ? bytes : 1, 1);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (bytes >= kHugeFrom) {
    const auto start = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHugePage - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);  // a hint only
  }
#endif
  return p;
}

void releaseZeroed(void* p) noexcept { std::free(p); }

}  // namespace tsl
