// The replacements of the global allocation functions. They live in the library every program
// links, so each program (game, tools, tests, benchmarks) has exactly one set.
#include "core/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__APPLE__)
#include <malloc/malloc.h>
#else
#include <malloc.h>
#endif

namespace core {
namespace {

std::atomic<int64_t> count{0};
std::atomic<int64_t> bytes{0};

// The size the allocator gave the block; asked again when it is freed, so the two agree
// whatever size the caller passes to delete.
size_t BlockSize(void* p) {
#if defined(__APPLE__)
  return malloc_size(p);
#else
  return malloc_usable_size(p);
#endif
}

void* Counted(void* p) {
  if (p) {
    count.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(static_cast<int64_t>(BlockSize(p)), std::memory_order_relaxed);
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  bytes.fetch_sub(static_cast<int64_t>(BlockSize(p)), std::memory_order_relaxed);
  std::free(p);
}

void* Allocate(std::size_t size) { return Counted(std::malloc(size ? size : 1)); }

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  const size_t a = static_cast<size_t>(alignment) < sizeof(void*) ? sizeof(void*) : static_cast<size_t>(alignment);
  void* p = nullptr;
  if (posix_memalign(&p, a, size ? size : 1) != 0) return nullptr;
  return Counted(p);
}

// What a throwing allocation does when it fails: std::bad_alloc, or where the build has no
// exceptions (WebAssembly), the end of the program, as the standard library's own does there.
[[noreturn]] void OutOfMemory() {
#if defined(__cpp_exceptions)
  throw std::bad_alloc();
#else
  std::abort();
#endif
}

}  // namespace

int64_t AllocationCounter::Count() { return count.load(std::memory_order_relaxed); }
int64_t AllocationCounter::BytesInUse() { return bytes.load(std::memory_order_relaxed); }

}  // namespace core

// The replacements pair malloc with free, which GCC cannot see through once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = core::Allocate(size)) return p;
  core::OutOfMemory();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return core::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return core::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
  if (void* p = core::AllocateAligned(size, a)) return p;
  core::OutOfMemory();
}
void* operator new[](std::size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return core::AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return core::AllocateAligned(size, a);
}
void operator delete(void* p) noexcept { core::Release(p); }
void operator delete[](void* p) noexcept { core::Release(p); }
void operator delete(void* p, std::size_t) noexcept { core::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { core::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { core::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { core::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { core::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { core::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { core::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { core::Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { core::Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { core::Release(p); }
#pragma GCC diagnostic pop
