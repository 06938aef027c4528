#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>

#include "core/AllocationCounter.h"

namespace {

using core::AllocationCounter;

constexpr size_t Block = 8u << 20;
// A large block may be rounded up to the allocator's page; the rest of the program does not
// allocate between the two readings.
constexpr int64_t Slack = 64 << 10;

// An alignment of 64 exceeds what plain new guarantees on common platforms, so the compiler calls
// the aligned forms of new and delete.
struct alignas(64) Aligned {
  char bytes[Block];
};

// Each case pairs an allocation with its matching release, since memory from new[] must go back
// through delete[].
struct Case {
  const char* name;
  std::function<void*()> make;
  std::function<void(void*)> free;
};

TEST(AllocationCounter, EveryFormOfNewAddsItsBytesAndItsDeleteTakesThemBack) {
  const Case cases[] = {
      {"new[] / delete[]", [] { return static_cast<void*>(new char[Block]); }, [](void* p) { delete[] static_cast<char*>(p); }},
      {"operator new / sized delete", [] { return ::operator new(Block); }, [](void* p) { ::operator delete(p, Block); }},
      {"nothrow new / delete", [] { return ::operator new(Block, std::nothrow); }, [](void* p) { ::operator delete(p); }},
      {"over-aligned new / delete", [] { return static_cast<void*>(new Aligned); },
       [](void* p) { delete static_cast<Aligned*>(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t bytes = AllocationCounter::BytesInUse(), count = AllocationCounter::Count();
    void* p = c.make();
    ASSERT_NE(p, nullptr);
    const int64_t held = AllocationCounter::BytesInUse() - bytes;
    EXPECT_GE(held, static_cast<int64_t>(Block));
    EXPECT_LT(held, static_cast<int64_t>(Block) + Slack);
    EXPECT_EQ(AllocationCounter::Count(), count + 1);
    c.free(p);
    // This is exact, with no slack: whatever rounding was added on allocation must be taken off
    // again.
    EXPECT_EQ(AllocationCounter::BytesInUse(), bytes);
    EXPECT_EQ(AllocationCounter::Count(), count + 1) << "the count is of allocations, not of blocks held";
  }
}

// The replaced operator new fails as the standard's does: std::bad_alloc where the build has
// exceptions (without them, the program ends, as the standard library's own allocations do).
TEST(AllocationCounter, AnAllocationThatCannotBeMadeThrowsBadAlloc) {
#if !defined(__cpp_exceptions)
  GTEST_SKIP() << "this build has no exceptions";
#elif defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reports an impossible allocation itself";
#else
  const size_t impossible = SIZE_MAX / 2;
  const int64_t before = AllocationCounter::BytesInUse();
  EXPECT_THROW(static_cast<void>(::operator new(impossible)), std::bad_alloc);
  EXPECT_THROW(static_cast<void>(::operator new[](impossible)), std::bad_alloc);
  EXPECT_THROW(static_cast<void>(::operator new(impossible, std::align_val_t{64})), std::bad_alloc);
  EXPECT_EQ(::operator new(impossible, std::nothrow), nullptr);
  EXPECT_EQ(AllocationCounter::BytesInUse(), before) << "nothing is counted for a failed allocation";
#endif
}

}  // namespace
