#pragma once
// Threads behind one seam. The desktop build (ORVALITH_THREADS 1) runs work behind the frame on
// threads of its own; the portable build (ORVALITH_THREADS 0: the browser, and its check on the
// desktop) has none, and each user does the same work on the caller's thread instead, at a
// point it names (the save writer at the frame's end, the compositor's rows in one pass). Code
// that shares data between threads takes the types below, which cost nothing without threads;
// only starting a thread is written per build, under `#if ORVALITH_THREADS`.

#include <time.h>

#include <cerrno>
#include <chrono>

#ifndef ORVALITH_THREADS
#define ORVALITH_THREADS 1
#endif

#if ORVALITH_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace platform {

inline constexpr bool HasThreads = ORVALITH_THREADS != 0;

#if ORVALITH_THREADS

using Thread = std::thread;
using Mutex = std::mutex;
using RecursiveMutex = std::recursive_mutex;
/// Holds a Mutex until it goes (or until unlock()).
using Lock = std::unique_lock<std::mutex>;
using Condition = std::condition_variable;
using ThreadId = std::thread::id;
inline ThreadId ThisThread() { return std::this_thread::get_id(); }
/// Threads the machine runs at once (at least 1).
inline int HardwareThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

#else

class Mutex {
 public:
  void lock() {}
  void unlock() {}
};
using RecursiveMutex = Mutex;
class Lock {
 public:
  explicit Lock(Mutex&) {}
  void lock() {}
  void unlock() {}
};
/// With one thread nothing can make a condition true while its waiter waits: a wait finds it
/// true already, or the program is wrong and ends here rather than hang.
class Condition {
 public:
  void notify_one() {}
  void notify_all() {}
  template <class Ready>
  void wait(Lock&, Ready ready) {
    if (!ready()) __builtin_trap();
  }
};
using ThreadId = int;
inline ThreadId ThisThread() { return 0; }
inline int HardwareThreads() { return 1; }

#endif

/// Holds a mutex of either kind for as long as it lives.
template <class M>
class Hold {
 public:
  explicit Hold(M& mutex) : mutex(mutex) { mutex.lock(); }
  ~Hold() { mutex.unlock(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  M& mutex;
};

/// Sleeps the calling thread (not a thread of its own: the portable build has it too).
inline void SleepFor(std::chrono::nanoseconds span) {
  if (span.count() <= 0) return;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
  timespec wanted{static_cast<time_t>(seconds.count()), static_cast<long>((span - seconds).count())};
  while (nanosleep(&wanted, &wanted) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
