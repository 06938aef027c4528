/*
 * Turns a path, component name and method name from scene data into a direct call. Walk finds the
 * object, the registry supplies the component and method, and the result is cached for later
 * calls.
 */
#include "engine/Binding.h"

#include "core/Log.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// From the holder, "../Game/Buttons" goes to the parent, then finds "Game", then "Buttons". Empty
// parts and "." stay in place, and a missing step ends the walk with null.
SceneObject* Walk(SceneObject& holder, std::string_view path) {
  if (!path.empty() && path.front() == '/') {
    Scene* scene = holder.GetScene();
    return scene ? scene->Find(path.substr(1)) : nullptr;
  }
  SceneObject* at = &holder;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..") at = at->Parent();
    else if (part != "." && !part.empty()) at = at->Find(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

bool Binding::Invoke(SceneObject& holder) const {
  Scene* scene = holder.GetScene();
  if (!scene) return false;
  // The cache counts only for the same holder and while the target's handle still resolves.
  const bool cached = cachedMethod && cachedHolder == holder.Handle() && scene->Resolve(cachedObject);
  if (!cached) {
    cachedMethod = nullptr;
    SceneObject* object = Walk(holder, target);
    const ComponentRegistry::Kind* kind = ComponentRegistry::Get().Find(component);
    Component* c = object && kind ? kind->find(*object) : nullptr;
    const auto m = kind ? kind->methods.find(method) : decltype(kind->methods.find(method)){};
    // With no kind, c is null too, so the test stops before touching kind.
    if (!c || m == kind->methods.end()) {
      if (!reported) {
        reported = true;
        core::LogError("Binding.Invoke():: no " + component + "." + method + " at '" + target + "' from " + holder.Name());
      }
      return false;
    }
    cachedObject = object->Handle();
    cachedHolder = holder.Handle();
    cachedComponent = c;
    cachedMethod = m->second;
  }
  cachedMethod(*cachedComponent, hasArgument ? argument : 0);
  return true;
}

}  // namespace engine
