#pragma once
#include <chrono>
#include <cstdio>
#include <vector>

namespace app {

/// The stages of start-up, each timed from the program's start (`--timing`). A stage is marked
/// when it ends; the report lists every stage with its own length and the time since the start.
class StartupTiming {
 public:
  using Clock = std::chrono::steady_clock;

  explicit StartupTiming(bool enabled) : enabled(enabled) { stages.reserve(16); }

  bool Enabled() const { return enabled; }
  /// Ends the stage `name` (a literal) now.
  void Mark(const char* name);
  /// Milliseconds from the program's start to now.
  static double SinceStart();
  /// One line per stage, then the total.
  void Print(std::FILE* out) const;

 private:
  struct Stage {
    const char* name;
    double at;  // ms since the program's start
  };
  bool enabled;
  std::vector<Stage> stages;
};

}  // namespace app
