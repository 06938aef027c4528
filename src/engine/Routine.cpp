/*
 * Supplies the memory for coroutine frames and turns each co_await into a RoutineWait stored in
 * the promise. Freed frames go to a free list for their size class, from which later routines of
 * that class are served before the heap is asked. The await_transform overloads record a deadline,
 * frame number or routine id; the scheduler reads it to decide when to resume.
 */
#include "engine/Routine.h"

#include <cstdlib>
#include <new>

#include "engine/Scene.h"

namespace engine {
namespace {

// Size classes of 64, 128, ... 4096 bytes; larger frames go to the heap directly.
constexpr std::size_t ClassCount = 7;
constexpr std::size_t ClassSize(std::size_t c) { return std::size_t{64} << c; }

// Lies over the first bytes of an idle frame, so the free lists need no memory of their own.
struct FreeFrame { FreeFrame* next; };

struct FramePool {
  FreeFrame* free[ClassCount] = {};
  RoutinePoolStats stats;
  ~FramePool() {
    for (auto*& head : free)
      while (head) { FreeFrame* next = head->next; std::free(head); head = next; }
  }
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

// Picks the smallest class that fits: 200 bytes go to class 2, of 256 bytes. ClassCount means too
// large to pool.
std::size_t ClassOf(std::size_t size) {
  for (std::size_t c = 0; c < ClassCount; ++c)
    if (size <= ClassSize(c)) return c;
  return ClassCount;
}

double Now(bool real) {
  const Scene* scene = Scene::Current();
  if (!scene) return 0;
  return real ? scene->Clock().unscaledTime : scene->Clock().time;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  FramePool& pool = Pool();
  ++pool.stats.framesInUse;
  const std::size_t c = ClassOf(size);
  if (c < ClassCount && pool.free[c]) {
    FreeFrame* frame = pool.free[c];
    pool.free[c] = frame->next;
    return frame;
  }
  ++pool.stats.frameAllocations;
  // The full class size is allocated, not `size`, because the block may later serve a bigger frame
  // of the same class.
  void* p = std::malloc(c < ClassCount ? ClassSize(c) : size);
  if (!p) std::abort();
  return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  FramePool& pool = Pool();
  --pool.stats.framesInUse;
  // `size` equals the one given to operator new, so the block returns to the class it was
  // allocated for.
  const std::size_t c = ClassOf(size);
  if (c == ClassCount) { std::free(p); return; }
  auto* frame = static_cast<FreeFrame*>(p);
  frame->next = pool.free[c];
  pool.free[c] = frame;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  // Clears what the previous wait left behind, since one promise serves all the waits of its
  // routine.
  wait = {};
  wait.kind = RoutineWait::Kind::Seconds;
  wait.until = Now(false) + w.seconds;
  return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {};
  wait.kind = RoutineWait::Kind::RealSeconds;
  wait.until = Now(true) + w.seconds;
  return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForFrames w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Frames;
  const Scene* scene = Scene::Current();
  // Counts below 1 are raised to 1: at frame 100, both 0 and 1 resume at frame 101.
  wait.frame = (scene ? scene->Clock().frameCount : 0) + (w.frames < 1 ? 1 : w.frames);
  return {};
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForRoutine w) {
  wait = {};
  wait.kind = RoutineWait::Kind::Routine;
  wait.routine = w.routine.id;
  return {};
}

RoutinePoolStats GetRoutinePoolStats() { return Pool().stats; }

}  // namespace engine
