#pragma once

namespace engine {

/// Asks for the first `lines` cache lines of an object ahead of its use, so that the misses of
/// the objects a pass is about to visit overlap instead of each waiting on the one before (after
/// a drawn frame none of the scene is in a cache). A hint only: nothing is read through it, and
/// a pointer to anything (or nullptr) is fine.
inline void PrefetchLines(const void* object, int lines) {
#if defined(__GNUC__) || defined(__clang__)
  const char* p = static_cast<const char*>(object);
  for (int i = 0; i < lines; ++i) __builtin_prefetch(p + 64 * i);
#else
  (void)object;
  (void)lines;
#endif
}

}  // namespace engine
