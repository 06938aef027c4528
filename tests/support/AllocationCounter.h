#pragma once
// Replaces the global allocation functions with ones that count, so a test or benchmark can
// show that a path allocates nothing. Include it in exactly one source file of a program; the
// program's other files read the count through AllocationCount.h.
#include <cstdlib>
#include <new>

#include "support/AllocationCount.h"

// The replacements pair malloc with free, which GCC cannot see through once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++allocation_counter::count;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
