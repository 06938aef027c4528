#pragma once
#include <cstdint>

namespace core {

/// Counts what the program allocates through the global operator new and frees through operator
/// delete: the program, its tests and its benchmarks all run with these replacements, so a
/// test can show that a path allocates nothing and the performance overlay shows the heap in
/// use. Relaxed atomic counters: any thread may allocate; the figures are exact once the
/// threads that allocated are seen to be done.
class AllocationCounter {
 public:
  /// Allocations made so far.
  static int64_t Count();
  /// Bytes held now, as the allocator reserved them (a request may be rounded up).
  static int64_t BytesInUse();
};

}  // namespace core
