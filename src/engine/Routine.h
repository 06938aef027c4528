#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended routine waits for. The scheduler checks it once per frame.
struct RoutineWait {
  enum class Kind : uint8_t { None, Seconds, RealSeconds, Frames, Condition, Routine };
  Kind kind = Kind::None;
  double until = 0;          // scene time (scaled or real) to resume at
  int64_t frame = 0;         // frame number to resume at
  bool (*condition)(void*) = nullptr;
  void* context = nullptr;
  uint32_t routine = 0;      // routine id to wait for
};

/// Waits this many seconds of scaled game time.
struct WaitForSeconds { float seconds; };
/// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime { float seconds; };
/// Waits this many frames; one frame resumes in the next frame.
struct WaitForFrames { int frames = 1; };

/// Waits until the callable returns true; checked once per frame from the next frame on.
template <class F>
struct WaitUntilCondition { F condition; };
template <class F>
WaitUntilCondition<F> WaitUntil(F condition) { return {std::move(condition)}; }

/// Identifies a started routine; stays valid (and says "finished") after it ends.
struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

/// Waits until another routine has finished or was stopped.
struct WaitForRoutine { RoutineHandle routine; };

/// The coroutine type of every routine: `Routine Fly() { co_await WaitForSeconds{1}; ... }`.
/// A routine is started with Behaviour::StartRoutine and runs at once up to its first wait.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }

    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(WaitForFrames w);
    Awaiter await_transform(WaitForRoutine w);
    template <class F>
    Awaiter await_transform(WaitUntilCondition<F>& w) {
      wait = {};
      wait.kind = RoutineWait::Kind::Condition;
      wait.condition = [](void* f) { return static_cast<bool>((*static_cast<F*>(f))()); };
      wait.context = &w.condition;
      return {};
    }
    template <class F>
    Awaiter await_transform(WaitUntilCondition<F>&& w) { return await_transform(w); }

    // Frames come from a pool: starting a routine allocates nothing once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) { Reset(); handle = std::exchange(other.handle, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Routine(Handle h) : handle(h) {}
  void Reset() { if (handle) { handle.destroy(); handle = {}; } }
  Handle handle;
};

/// Statistics of the routine frame pool, for benchmarks and tests.
struct RoutinePoolStats {
  std::size_t frameAllocations = 0;  // frames taken from the heap
  std::size_t framesInUse = 0;
};
RoutinePoolStats GetRoutinePoolStats();

}  // namespace engine
