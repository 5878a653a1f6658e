#pragma once
// Memory for large pixel blocks. A page touched for the first time costs more than the work
// done in it, and a pasted picture's planes are hundreds of megabytes: blocks of a few
// megabytes and up are asked for in large pages where the system gives them on request, so
// that filling one costs a handful of faults instead of tens of thousands.
#include <cstddef>

namespace tsl {

// Blocks from this size up are aligned to large pages and advised to use them.
inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;

// Raw blocks for LargePageAllocator: throw std::bad_alloc when memory runs out.
void* allocateBlock(std::size_t bytes);
void freeBlock(void* block, std::size_t bytes) noexcept;

// The allocator of a container of large blocks (a bitmap's bytes).
template <class T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <class U>
  LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(allocateBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { freeBlock(p, n * sizeof(T)); }

  template <class U>
  friend bool operator==(const LargePageAllocator&, const LargePageAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace tsl
