#pragma once
// The count kept by AllocationCounter.h, for the other source files of a program that
// includes that header once.
#include <atomic>

namespace allocation_counter {
inline std::atomic<long> count{0};
/// Allocations made so far by this program.
inline long Count() { return count.load(); }
}  // namespace allocation_counter
