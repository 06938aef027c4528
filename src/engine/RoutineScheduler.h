#pragma once
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Behaviour;
struct FrameClock;

/// Keeps the started routines, resumes those whose wait is over, and destroys the finished and
/// the stopped ones at safe points.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine up to its first wait. `name` must outlive the routine (a literal).
  RoutineHandle Start(Behaviour* owner, Routine routine, const char* name);
  void Stop(RoutineHandle handle);
  void Stop(Behaviour* owner, const char* name);
  void StopAll(Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  int RunningCount() const;

  /// One pass: resumes every routine whose wait is over, then frees finished frames.
  void Resume();
  /// Frees the frames of finished and stopped routines.
  void Sweep();

 private:
  struct Entry {
    Routine::Handle handle;
    Behaviour* owner;
    const char* name;
    uint32_t id;
    bool dead;
  };
  bool Ready(const RoutineWait& wait) const;
  void Step(size_t index);
  Entry* Find(uint32_t id);
  const Entry* Find(uint32_t id) const;

  const FrameClock& clock;
  std::vector<Entry> entries;
  uint32_t nextId = 1;
  bool anyDead = false;
  int running = 0;  // depth of Step calls; frames are not freed while a routine runs
};

}  // namespace engine
