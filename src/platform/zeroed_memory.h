#pragma once
// Memory for pixel blocks. It comes zeroed from the system, so a new block is not cleared a
// second time, and a large block asks for huge pages: a picture of hundreds of megabytes then
// faults in a few hundred pages instead of a hundred thousand, which on a virtual machine is
// most of the time spent reading it.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace tsl {

// Zeroed memory of `bytes`; throws std::bad_alloc. Freed by releaseZeroed.
void* allocateZeroed(std::size_t bytes);
void releaseZeroed(void* p) noexcept;

// A container allocator over allocateZeroed: elements made without a value are left as the
// zeroed memory holds them. Only for containers that never shrink and grow again in place.
template <typename T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <typename U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(allocateZeroed(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t) noexcept { releaseZeroed(p); }
  template <typename U>
  void construct(U*) noexcept {}
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator<U>&) noexcept {
    return true;
  }
};

struct ZeroedDeleter {
  void operator()(void* p) const noexcept { releaseZeroed(p); }
};
// An array of n zeroed Ts (trivial types only); throws std::bad_alloc.
template <typename T>
std::unique_ptr<T[], ZeroedDeleter> zeroedArray(std::size_t n) {
  if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
  return std::unique_ptr<T[], ZeroedDeleter>(static_cast<T*>(allocateZeroed(n * sizeof(T))));
}

}  // namespace tsl
