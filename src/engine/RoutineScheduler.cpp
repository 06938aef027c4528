#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <cstring>

#include "engine/FrameClock.h"
#include "engine/Prefetch.h"

namespace engine {
namespace {
// Wait times are sums of frame times; allow for their rounding.
constexpr double TimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : clock(clock) { entries.reserve(64); }

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries)
    if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, const char* name) {
  Routine::Handle h = routine.Release();
  // An empty routine yields id 0, which no entry has because ids start at 1.
  if (!h) return {};
  const uint32_t id = nextId++;
  entries.push_back({h, owner, name, id, false});
  Step(entries.size() - 1);
  // The routine may already have finished in its first step, in which case IsRunning is false for
  // this handle.
  return {id};
}

void RoutineScheduler::Step(size_t index) {
  Routine::Handle h = entries[index].handle;
  // Copied before resuming, because a nested Start can grow the vector and leave references or
  // pointers into it dangling.
  const uint32_t id = entries[index].id;
  ++running;
  h.resume();
  --running;
  // The routine may have started others, which can move the entries.
  if (h.done()) {
    if (Entry* e = Find(id)) { e->dead = true; anyDead = true; }
  }
}

bool RoutineScheduler::Ready(const RoutineWait& wait) const {
  switch (wait.kind) {
    case RoutineWait::Kind::None: return true;
    // With `until` at 10.5, a clock at 10.4999995 already counts as due instead of costing another
    // frame.
    case RoutineWait::Kind::Seconds: return clock.time + TimeEpsilon >= wait.until;
    case RoutineWait::Kind::RealSeconds: return clock.unscaledTime + TimeEpsilon >= wait.until;
    case RoutineWait::Kind::Frames: return clock.frameCount >= wait.frame;
    case RoutineWait::Kind::Condition: return wait.condition(wait.context);
    // A dead or already swept routine is not running, so waiting for it, or for id 0, ends at this
    // check.
    case RoutineWait::Kind::Routine: return !IsRunning({wait.routine});
  }
  return true;
}

void RoutineScheduler::Resume() {
  const size_t count = entries.size();
  for (size_t i = 0; i < count && i < entries.size(); ++i) {
    // The routine frame a few places on is asked for ahead (its wait is read next).
    if (i + 4 < entries.size()) PrefetchLines(entries[i + 4].handle.address(), 1);
    if (entries[i].dead) continue;
    if (!Ready(entries[i].handle.promise().wait)) continue;
    Step(i);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  if (!anyDead || running > 0) return;
  // Lowered before the loop so that a stop made by a destructor raises it again. An entry marked
  // behind the current index keeps its handle and is freed by a later Sweep.
  anyDead = false;
  // Destroying a frame runs destructors of its locals, which may stop other routines.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].dead && entries[i].handle) {
      Routine::Handle h = entries[i].handle;
      // Cleared before destroying, which keeps the frame from being destroyed twice and marks the
      // entry for the erase below.
      entries[i].handle = {};
      h.destroy();
    }
  }
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.handle; }),
                entries.end());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // The frame stays allocated until Sweep, so a routine may stop itself and still run on to its
  // next wait.
  if (Entry* e = Find(handle.id)) { e->dead = true; anyDead = true; }
}

void RoutineScheduler::Stop(Behaviour* owner, const char* name) {
  if (!name) return;
  for (auto& e : entries)
    if (!e.dead && e.owner == owner && e.name && std::strcmp(e.name, name) == 0) { e.dead = true; anyDead = true; }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  for (auto& e : entries)
    if (!e.dead && e.owner == owner) { e.dead = true; anyDead = true; }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->dead;
}

int RoutineScheduler::RunningCount() const {
  int n = 0;
  for (const auto& e : entries) n += e.dead ? 0 : 1;
  return n;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) {
  for (auto& e : entries)
    if (e.id == id) return &e;
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(uint32_t id) const {
  for (const auto& e : entries)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace engine
