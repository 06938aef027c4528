#include "platform/UsableCores.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <vector>

namespace {

// The affinity mask this test ran with, put back however the test ends.
class UsableCoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
  }
  void TearDown() override { sched_setaffinity(0, sizeof original, &original); }

  // Pins this thread to the first `n` CPUs it may use.
  void Pin(int n) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < n; ++i) CPU_SET(allowed[static_cast<size_t>(i)], &set);
    ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
  }

  // What a pin to `n` CPUs should give, where a control group's quota may allow fewer.
  static int Expected(int n) {
    const int quota = platform::QuotaCores();
    return quota > 0 ? std::min(n, quota) : n;
  }

  cpu_set_t original;
  std::vector<int> allowed;
};

TEST_F(UsableCoresTest, CountsTheCpusOfTheAffinityMask) {
  for (int n : {1, 2}) {
    if (static_cast<int>(allowed.size()) < n) GTEST_SKIP() << "this machine lets the test use fewer than " << n << " CPUs";
    Pin(n);
    EXPECT_EQ(platform::UsableCores(), Expected(n)) << "pinned to " << n;
  }
  sched_setaffinity(0, sizeof original, &original);
  EXPECT_EQ(platform::UsableCores(), Expected(static_cast<int>(allowed.size())));
}

TEST_F(UsableCoresTest, QuotasRoundUpAndNoLimitIsZero) {
  struct Case {
    const char* cpuMax;
    int cores;
  } cases[] = {
      {"max 100000\n", 0},     {"100000 100000\n", 1}, {"150000 100000", 2}, {"200000 100000\n", 2},
      {"50000 100000\n", 1},   {"1 100000\n", 1},      {"400000 100000\n", 4}, {"", 0},
      {"garbage\n", 0},        {"100000 0\n", 0},      {"12x 100000\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::CoresOfCpuMax(c.cpuMax), c.cores) << '"' << c.cpuMax << '"';
  EXPECT_EQ(platform::CoresOfQuota(-1, 100000), 0);  // cgroup v1's "no limit"
  EXPECT_EQ(platform::CoresOfQuota(250000, 100000), 3);
  EXPECT_EQ(platform::CoresOfQuota(100000, 0), 0);
}

}  // namespace
