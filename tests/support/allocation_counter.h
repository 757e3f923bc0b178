// Counts every heap allocation of the executable that includes it, for the benchmarks and tests
// that prove a path does not allocate. Include it in exactly one file of an executable: it
// replaces the global operator new and delete. Counting is for the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace manifesto {

namespace allocation_counter_detail {
inline std::uint64_t count = 0;

inline void* Allocate(std::size_t size, std::size_t alignment) {
  ++count;
  if (size == 0) size = 1;
  void* memory = alignment > alignof(std::max_align_t)
                     ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                     : std::malloc(size);
  if (!memory) std::abort();
  return memory;
}
}  // namespace allocation_counter_detail

// Allocations since the executable started.
inline std::uint64_t HeapAllocations() { return allocation_counter_detail::count; }

}  // namespace manifesto

void* operator new(std::size_t size) { return manifesto::allocation_counter_detail::Allocate(size, 0); }
void* operator new[](std::size_t size) { return manifesto::allocation_counter_detail::Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return manifesto::allocation_counter_detail::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return manifesto::allocation_counter_detail::Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return manifesto::allocation_counter_detail::Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return manifesto::allocation_counter_detail::Allocate(size, 0);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
