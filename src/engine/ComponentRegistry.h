#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/SceneSettings.h"

namespace engine {

/// The component kinds scene files may name, with how to make one, how to read its settings
/// (a reader reports a bad setting through SceneSettings, never by throwing), and the methods
/// bindings may call on it.
class ComponentRegistry {
 public:
  using Json = nlohmann::json;
  using Reader = std::function<void(Component&, SceneSettings&)>;
  using MethodThunk = void (*)(Component&, int);

  struct Kind {
    std::function<std::unique_ptr<Component>()> make;
    Reader read;
    std::function<Component*(SceneObject&)> find;
    std::map<std::string, MethodThunk, std::less<>> methods;
  };

  /// Adds methods to a registered kind.
  template <class T>
  class KindBuilder {
   public:
    explicit KindBuilder(Kind& kind) : kind(kind) {}
    /// A method taking no argument.
    template <void (T::*M)()>
    KindBuilder& Method(std::string_view name) {
      kind.methods[std::string(name)] = [](Component& c, int) { (static_cast<T&>(c).*M)(); };
      return *this;
    }
    /// A method taking one whole number (the binding's argument).
    template <void (T::*M)(int)>
    KindBuilder& MethodWithArgument(std::string_view name) {
      kind.methods[std::string(name)] = [](Component& c, int a) { (static_cast<T&>(c).*M)(a); };
      return *this;
    }

   private:
    Kind& kind;
  };

  static ComponentRegistry& Get();

  /// Registers T under `name`; `read` (optional) applies the settings a scene file gives it.
  template <class T>
  KindBuilder<T> Register(std::string_view name, std::function<void(T&, SceneSettings&)> read = nullptr) {
    Kind& kind = kinds[std::string(name)];
    kind.make = [] { return std::make_unique<T>(); };
    kind.read = read ? Reader([read](Component& c, SceneSettings& s) { read(static_cast<T&>(c), s); }) : Reader();
    kind.find = [](SceneObject& o) -> Component* { return FindOn<T>(o); };
    return KindBuilder<T>(kind);
  }

  const Kind* Find(std::string_view name) const;

 private:
  ComponentRegistry();
  template <class T>
  static Component* FindOn(SceneObject& o);

  std::map<std::string, Kind, std::less<>> kinds;
};

}  // namespace engine

#include "engine/SceneObject.h"

template <class T>
engine::Component* engine::ComponentRegistry::FindOn(SceneObject& o) {
  return o.GetComponent<T>();
}
