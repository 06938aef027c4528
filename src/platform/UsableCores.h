#pragma once
#include <string_view>

namespace platform {

/// How many cores this process may really run on at once: the CPUs of its affinity mask (what
/// `taskset` or a container's cpuset leaves it), lowered to its CPU quota where a control group
/// sets one (cgroup v2 `cpu.max`, v1 `cpu.cfs_quota_us` over `cpu.cfs_period_us`), rounded up.
/// At least 1. Read anew on every call (cheap enough for start-up, not for a frame).
int UsableCores();

/// The cores a quota of `quota` over `period` microseconds allows, rounded up; 0 when it sets
/// no limit (a negative quota, a period of 0).
int CoresOfQuota(long long quota, long long period);

/// The cores a cgroup v2 `cpu.max` text ("max 100000", "150000 100000") allows; 0 when it sets
/// no limit or cannot be read.
int CoresOfCpuMax(std::string_view text);

/// The quota's cores for this process from its control groups (the tightest of its group and
/// the groups above it); 0 when none sets one.
int QuotaCores();

}  // namespace platform
