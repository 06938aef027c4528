#pragma once
#include <cstdint>

namespace engine {

/// Whether a widget takes pointer events: a bool that counts the changes of every widget's
/// flag, so input picking can know, per subtree, whether anything in it takes a pointer and
/// look again only after a flag has changed.
class RaycastTarget {
 public:
  constexpr RaycastTarget(bool on) : on(on) {}
  RaycastTarget(const RaycastTarget&) = default;
  RaycastTarget& operator=(const RaycastTarget& other) { return *this = other.on; }
  RaycastTarget& operator=(bool value) {
    if (on != value) {
      on = value;
      ++changes;
    }
    return *this;
  }
  operator bool() const { return on; }

  /// How many times any widget's flag has changed so far (main thread).
  static uint32_t Changes() { return changes; }

 private:
  bool on;
  inline static uint32_t changes = 0;
};

}  // namespace engine
