#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class Behaviour;
class RectTransform;

/// Identifies an object that may be destroyed while others hold it: Resolve gives nullptr
/// once it is gone.
struct ObjectHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(ObjectHandle a, ObjectHandle b) { return a.slot == b.slot && a.generation == b.generation; }
};

/// A node of the one scene hierarchy: a name, a transform, components and children.
/// Objects are made by the scene (Scene::CreateObject, copies of templates) or as detached
/// templates, and destroyed through Scene::Destroy at the end of the frame.
class SceneObject {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  /// A detached object that belongs to no scene (a template).
  static std::unique_ptr<SceneObject> CreateDetached(std::string name);

  const std::string& Name() const { return name; }
  void SetName(std::string_view value) { name.assign(value.data(), value.size()); }

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  SceneObject* Parent() const { return parent; }
  /// Moves this object under `newParent` (nullptr: the scene root). Keeps the local values
  /// unless `keepWorldPosition`.
  void SetParent(SceneObject* newParent, bool keepWorldPosition = false);
  size_t ChildCount() const { return children.size(); }
  SceneObject* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
  /// Index among its parent's children (its drawing order among them).
  size_t SiblingIndex() const;
  void SetAsLastSibling();

  /// Puts a detached object under this one (into the scene when this one is in it).
  SceneObject* AddChild(std::unique_ptr<SceneObject> child);
  /// A new, active child.
  SceneObject* CreateChild(std::string childName);

  /// A direct child by name, or a descendant by a path of names separated by '/'.
  SceneObject* Find(std::string_view path) const;
  /// The first descendant with this name, depth first.
  SceneObject* FindDeep(std::string_view childName) const;

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  /// Shows or hides the object; hooks of the objects whose shown state changes run at once.
  void SetActive(bool value);

  bool IsPersistent() const { return persistent; }
  /// Keeps the object for the whole run.
  void MarkPersistent() { persistent = true; }
  bool IsDestroyed() const { return pendingDestroy; }

  Scene* GetScene() const { return scene; }
  ObjectHandle Handle() const { return handle; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  void AddComponent(std::unique_ptr<Component> component) { Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    // The rectangle, which input picking, layout and drawing ask for all the time, is kept.
    if constexpr (std::is_same_v<std::remove_cv_t<T>, RectTransform>) return rect;
    for (const auto& c : components)
      if (T* t = ComponentTypes::Cast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children)
      if (includeInactive || child->activeSelf)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& c : components)
      if (T* t = ComponentTypes::Cast<T>(c.get())) out.push_back(t);
    for (const auto& child : children)
      if (includeInactive || child->activeSelf) child->GetComponentsInChildren(out, includeInactive);
  }
  size_t ComponentCount() const { return components.size(); }
  Component* ComponentAt(size_t i) const { return i < components.size() ? components[i].get() : nullptr; }

  /// A deep copy (children and components), detached from any scene.
  std::unique_ptr<SceneObject> Copy() const;

  /// The engine's own component kinds, as bits, so hot paths (input picking, drawing, hooks)
  /// know what an object carries without looking at each component.
  enum Kind : uint16_t {
    RectKind = 1 << 0,
    ImageKind = 1 << 1,
    TextKind = 1 << 2,
    ButtonKind = 1 << 3,
    TriggerKind = 1 << 4,
    ScrollKind = 1 << 5,
    BehaviourKind = 1 << 6,
    ColliderKind = 1 << 7,
    /// A widget that takes pointer events (a handler, or an image or text with its raycast flag).
    InputKind = 1 << 8,
  };
  /// Widgets that may take a pointer.
  static constexpr uint16_t PointerKinds = ImageKind | TextKind | ButtonKind | TriggerKind | ScrollKind;
  /// The kinds this object carries.
  uint16_t Kinds() const { return kinds; }
  /// The kinds this object or a descendant carries, or once carried (a moved or destroyed
  /// descendant is not taken off): a subtree without a kind has none of it.
  uint16_t SubtreeKinds() const { return subtreeKinds; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  void SetActiveFlags(bool parentActive);
  void DeliverShownHooks();
  std::unique_ptr<SceneObject> TakeChild(SceneObject* child);
  void AddKinds(uint16_t added);
  void AddSubtreeKinds(uint16_t added);
  /// Works out InputKind anew for the subtree, exactly; returns the subtree's kinds.
  uint16_t RecomputeInput();

  // What every frame's passes read (the flags, the parent, the transform, the children and
  // components) comes first, together in the object's first cache lines; the name last.
  uint16_t kinds = 0;
  uint16_t subtreeKinds = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool persistent = false;
  bool pendingDestroy = false;
  SceneObject* parent = nullptr;
  RectTransform* rect = nullptr;  // the first component that is a RectTransform
  Transform transform;
  std::vector<std::unique_ptr<SceneObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  Scene* scene = nullptr;
  ObjectHandle handle;
  std::string name;
};

}  // namespace engine
