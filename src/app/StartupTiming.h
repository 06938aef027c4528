#pragma once
#include <chrono>
#include <cstdio>
#include <string>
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
  /// A line printed after the stages ("drawing with ...").
  void Note(std::string text);
  /// One line per stage, then the total, then the notes.
  void Print(std::FILE* out) const;

 private:
  struct Stage {
    const char* name;
    double at;  // ms since the program's start
  };
  bool enabled;
  std::vector<Stage> stages;
  std::vector<std::string> notes;
};

}  // namespace app
