#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// Type ids for the typed look-ups (GetComponent<T> and friends), so a look-up compares small
/// integers instead of running a runtime cast on every component it passes. Each component class
/// gets a number the first time one of its objects is looked at (by its dynamic type), each
/// class asked for a number on its first request; whether class C is a T is found out once per
/// pair with one runtime cast and kept in a table. Main thread only, as the scene is.
class ComponentTypes {
 public:
  /// The number of T as a class asked for.
  template <class T>
  static uint32_t Asked() {
    static const uint32_t id = NextAsked();
    return id;
  }

  /// `component` as a T, or nullptr.
  template <class T>
  static T* Cast(Component* component) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
      return component;
    } else if constexpr (!std::is_base_of_v<Component, U>) {
      return dynamic_cast<T*>(component);
    } else {
      if (!component) return nullptr;
      int8_t& known = Known(ClassOf(*component), Asked<U>());
      if (known < 0) known = dynamic_cast<U*>(component) ? 1 : 0;
      return known ? static_cast<U*>(component) : nullptr;
    }
  }

  /// The number of a component's class.
  static uint32_t ClassOf(const Component& component) {
    if (component.classNumber == 0) component.classNumber = Number(typeid(component));
    return component.classNumber;
  }
  /// The number given to this dynamic type (made on first use).
  static uint32_t Number(const std::type_info& type);

 private:
  static uint32_t NextAsked();
  /// -1 unknown, 0 no, 1 yes; the reference is good until the next call.
  static int8_t& Known(uint32_t classNumber, uint32_t asked) {
    if (classNumber < known.size()) {
      std::vector<int8_t>& row = known[classNumber];
      if (asked < row.size()) return row[asked];
    }
    return Grow(classNumber, asked);
  }
  static int8_t& Grow(uint32_t classNumber, uint32_t asked);

  inline static std::vector<std::vector<int8_t>> known;  // [class][asked]
};

}  // namespace engine
