#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Binding.h"
#include "engine/Math.h"

namespace engine {

/// One component's settings as a scene file gives them, read without throwing. A setting of the
/// wrong type, or one a reader refuses (Fail), keeps the reader's fallback and records the
/// first error, which the loader reports with the file and the place; the object is not built.
class SceneSettings {
 public:
  using Json = nlohmann::json;

  /// Settings of `json` (normally an object) whose errors go to `error`.
  SceneSettings(const Json& json, std::string& error) : json(json), error(error) {}

  /// The setting under `key`, or `fallback` when it is absent; a setting of another type than
  /// the fallback's (true or false, a number, a text) is an error and gives the fallback.
  template <class V>
  V Value(const char* key, V fallback);
  std::string Value(const char* key, const char* fallback) { return Value<std::string>(key, fallback); }

  /// The raw setting, or null when absent.
  const Json* Find(const char* key) const;
  /// The list of texts under `key` (picture names, links), or `fallback` when it is absent.
  std::vector<std::string> Strings(const char* key, std::vector<std::string> fallback);
  /// A colour "#RRGGBB" or "#RRGGBBAA".
  Color ColorValue(const char* key, Color fallback, const char* expected = "\"#RRGGBB\" or \"#RRGGBBAA\"");
  /// A number (both coordinates) or [x, y].
  Vector2 Vector2Value(const char* key, Vector2 fallback);
  /// One of the names, as the value paired with it.
  template <class E, size_t N>
  E Enum(const char* key, E fallback, const std::pair<const char*, E> (&names)[N]);
  /// A binding as scene files write it: {"target": "../Game", "component": "Game",
  /// "method": "OnClickAttack", "argument": 2}.
  Binding ReadBinding(const Json& entry);

  /// Settings nested inside these (a list's entries); errors go to the same place.
  SceneSettings Within(const Json& inner) { return SceneSettings(inner, error); }

  /// Records an error unless one is already recorded.
  void Fail(std::string message);
  bool Failed() const { return !error.empty(); }
  const Json& Raw() const { return json; }

 private:
  static const char* TypeName(bool) { return "true or false"; }
  static const char* TypeName(const std::string&) { return "a text"; }
  template <class V>
  static const char* TypeName(const V&) { return "a number"; }
  template <class V>
  static bool Holds(const Json& j);
  void FailUnknown(const char* key, const Json& given);

  const Json& json;
  std::string& error;
};

template <class V>
bool SceneSettings::Holds(const Json& j) {
  if constexpr (std::is_same_v<V, bool>) return j.is_boolean();
  else if constexpr (std::is_same_v<V, std::string>) return j.is_string();
  else {
    static_assert(std::is_arithmetic_v<V>, "a setting is true or false, a number or a text");
    return j.is_number();
  }
}

template <class V>
V SceneSettings::Value(const char* key, V fallback) {
  const Json* found = Find(key);
  if (!found) return fallback;
  if (!Holds<V>(*found)) {
    Fail(std::string("'") + key + "' must be " + TypeName(fallback));
    return fallback;
  }
  return found->get<V>();
}

template <class E, size_t N>
E SceneSettings::Enum(const char* key, E fallback, const std::pair<const char*, E> (&names)[N]) {
  const Json* found = Find(key);
  if (!found) return fallback;
  if (found->is_string())
    for (const auto& [name, value] : names)
      if (found->get_ref<const std::string&>() == name) return value;
  FailUnknown(key, *found);
  return fallback;
}

}  // namespace engine
