#pragma once
#include <string>

#include "engine/SceneObject.h"

namespace engine {

/// A handler named in scene data: a method of a component on an object found by a path from
/// the object that holds the binding ("." itself, ".." its parent, "../Game/Buttons", or
/// "/Canvas2d/Game" from the scene root). Resolved on first use and again after a copy, so
/// bindings inside templates call the copy's own components.
struct Binding {
  std::string target = ".";
  std::string component;
  std::string method;
  int argument = 0;
  bool hasArgument = false;

  /// Runs the handler; false (and one logged error) when it cannot be found.
  bool Invoke(SceneObject& holder) const;

  Binding() = default;
  Binding(const Binding& other)
      : target(other.target), component(other.component), method(other.method), argument(other.argument),
        hasArgument(other.hasArgument) {}
  Binding& operator=(const Binding& other) {
    target = other.target; component = other.component; method = other.method;
    argument = other.argument; hasArgument = other.hasArgument;
    cachedObject = {}; cachedComponent = nullptr; cachedMethod = nullptr; cachedHolder = {}; reported = false;
    return *this;
  }

 private:
  mutable ObjectHandle cachedObject;
  mutable Component* cachedComponent = nullptr;
  mutable void (*cachedMethod)(Component&, int) = nullptr;
  mutable ObjectHandle cachedHolder;
  mutable bool reported = false;
};

}  // namespace engine
