#pragma once
// A benchmark's own share of the machine: it pins itself to 1, 2 or all of the cores it may use,
// as a player's machine or a container gives the game, before it makes the threads it draws
// with (threads inherit the mask of the thread that makes them).
#include <sched.h>

#include <vector>

#include "platform/UsableCores.h"

namespace bench {

class PinnedCores {
 public:
  /// The first `cores` CPUs of the mask this thread runs with; 0 leaves them all.
  explicit PinnedCores(int cores) {
    CPU_ZERO(&original);
    if (sched_getaffinity(0, sizeof original, &original) != 0) return;
    kept = true;
    if (cores <= 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
      if (CPU_ISSET(cpu, &original)) {
        CPU_SET(cpu, &set);
        ++taken;
      }
    sched_setaffinity(0, sizeof set, &set);
  }
  ~PinnedCores() {
    if (kept) sched_setaffinity(0, sizeof original, &original);
  }
  PinnedCores(const PinnedCores&) = delete;
  PinnedCores& operator=(const PinnedCores&) = delete;

  /// The cores the benchmark runs on now, as the game counts them.
  static int Count() { return platform::UsableCores(); }

 private:
  cpu_set_t original;
  bool kept = false;
};

}  // namespace bench
