#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class SceneObject;
class Transform;
class ComponentTypes;

/// Anything attached to a scene object: widgets, colliders, audio channels, behaviours.
/// A component belongs to exactly one object and dies with it.
class Component {
 public:
  virtual ~Component() = default;

  SceneObject* GetObject() const { return object; }
  Transform& GetTransform() const;

  /// A copy of this component for a copied object, or nullptr when the kind cannot be copied.
  /// Pointers a copy holds to other objects are the original's: behaviours find their widgets
  /// again when the copy is created.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  /// The registered name of the kind, used in messages and scene files.
  virtual const char* TypeName() const { return "Component"; }

 protected:
  Component() = default;
  // A copy is numbered by its own class (a copy made by a base class's Clone is of that class).
  Component(const Component& other) : object(other.object) {}
  Component& operator=(const Component& other) {
    object = other.object;
    return *this;
  }

 private:
  friend class SceneObject;
  friend class ComponentTypes;
  SceneObject* object = nullptr;
  mutable uint32_t classNumber = 0;  // ComponentTypes' number of the dynamic type; 0 until asked
};

}  // namespace engine

/// Gives a component kind its copy operation and its name. Put it in the public part of every
/// concrete component or behaviour that objects made from templates carry.
#define ENGINE_COMPONENT(Type)                                                        \
  std::unique_ptr<::engine::Component> Clone() const override {                      \
    return std::make_unique<Type>(*this);                                             \
  }                                                                                   \
  const char* TypeName() const override { return #Type; }

/// For kinds that are never copied (managers): only the name.
#define ENGINE_NAMED_COMPONENT(Type) \
  const char* TypeName() const override { return #Type; }
