#include "engine/SceneObject.h"

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace engine {
namespace {

uint16_t KindOf(Component* c) {
  if (ComponentTypes::Cast<Behaviour>(c)) return SceneObject::BehaviourKind;
  if (ComponentTypes::Cast<RectTransform>(c)) return SceneObject::RectKind;
  if (ComponentTypes::Cast<Image>(c)) return SceneObject::ImageKind;
  if (ComponentTypes::Cast<Text>(c)) return SceneObject::TextKind;
  if (ComponentTypes::Cast<Button>(c)) return SceneObject::ButtonKind;
  if (ComponentTypes::Cast<EventTrigger>(c)) return SceneObject::TriggerKind;
  if (ComponentTypes::Cast<ScrollView>(c)) return SceneObject::ScrollKind;
  if (ComponentTypes::Cast<Collider2D>(c)) return SceneObject::ColliderKind;
  return 0;
}

// The kind, with InputKind when the component takes pointer events now.
uint16_t KindsOf(Component* c) {
  const uint16_t kind = KindOf(c);
  // Buttons, triggers and scroll views count as input whatever their settings, images and texts
  // only while raycastTarget is set. A later change of that flag reaches the bits through
  // RecomputeInput.
  bool input = (kind & (SceneObject::ButtonKind | SceneObject::TriggerKind | SceneObject::ScrollKind)) != 0;
  if (kind == SceneObject::ImageKind) input = static_cast<Image*>(c)->raycastTarget;
  if (kind == SceneObject::TextKind) input = static_cast<Text*>(c)->raycastTarget;
  return kind | (input ? SceneObject::InputKind : 0);
}

}  // namespace

SceneObject::SceneObject(std::string n) : transform(this), name(std::move(n)) {}

SceneObject::~SceneObject() {
  // Children go first so their components never see a half-destroyed parent.
  children.clear();
  rect = nullptr;
  components.clear();
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string n) {
  return std::make_unique<SceneObject>(std::move(n));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  if (!component) return;
  component->object = this;
  Component& c = *component;
  components.push_back(std::move(component));
  if (!rect) rect = ComponentTypes::Cast<RectTransform>(&c);
  const uint16_t kind = KindsOf(&c);
  AddKinds(kind);
  if (!scene) return;
  scene->RegisterComponent(c);
  if (activeInHierarchy && kind == BehaviourKind) DeliverShownHooks();
}

void SceneObject::AddKinds(uint16_t added) {
  kinds |= added;
  AddSubtreeKinds(added);
}

// Climbs until an ancestor already has the bits, relying on the rule that a parent's subtreeKinds
// includes its children's. Adding 0110 where the object has 0010 and its parent 0111 changes the
// object to 0110 and stops at the parent.
void SceneObject::AddSubtreeKinds(uint16_t added) {
  for (SceneObject* o = this; o && (o->subtreeKinds & added) != added; o = o->parent) o->subtreeKinds |= added;
}

// Only InputKind is cleared and worked out again, since raycastTarget can be switched off. The
// other bits are kept, and TakeChild clears none, so a set bit can outlast the component that
// brought it.
uint16_t SceneObject::RecomputeInput() {
  kinds &= static_cast<uint16_t>(~InputKind);
  for (const auto& c : components) kinds |= KindsOf(c.get()) & InputKind;
  subtreeKinds = static_cast<uint16_t>((subtreeKinds & ~InputKind) | kinds);
  for (const auto& child : children) subtreeKinds |= child->RecomputeInput();
  return subtreeKinds;
}

size_t SceneObject::SiblingIndex() const {
  if (parent) {
    for (size_t i = 0; i < parent->children.size(); ++i)
      if (parent->children[i].get() == this) return i;
  } else if (scene) {
    for (size_t i = 0; i < scene->roots.size(); ++i)
      if (scene->roots[i].get() == this) return i;
  }
  return 0;
}

void SceneObject::SetAsLastSibling() {
  auto& list = parent ? parent->children : scene ? scene->roots : children;
  if (&list == &children) return;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() != this) continue;
    // Moved out first: erasing the entry while it still owned the object would destroy it.
    auto self = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    list.push_back(std::move(self));
    return;
  }
}

// Hands ownership to the caller, or nullptr when child is not a direct child. Scene registration
// is left alone, so SetParent can put the object back with its handle intact.
std::unique_ptr<SceneObject> SceneObject::TakeChild(SceneObject* child) {
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i].get() != child) continue;
    auto owned = std::move(children[i]);
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    owned->parent = nullptr;
    owned->transform.Changed();
    return owned;
  }
  return nullptr;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  if (newParent == parent) return;
  // With A over B over C, A.SetParent(C) walks C, B, A and is refused; otherwise the three would
  // own each other and hang off no root.
  for (SceneObject* p = newParent; p; p = p->parent)
    if (p == this) { core::LogError("SceneObject.SetParent():: an object cannot go under itself: " + name); return; }
  if (!scene || (newParent && newParent->scene != scene)) {
    core::LogError("SceneObject.SetParent():: both objects must be in the same scene: " + name);
    return;
  }
  // Read before the object leaves its old parent, because the world position depends on the
  // parents. Rotation and scale are not compensated.
  const Vector3 world = transform.Position();
  std::unique_ptr<SceneObject> self;
  if (parent) self = parent->TakeChild(this);
  else {
    for (size_t i = 0; i < scene->roots.size(); ++i)
      if (scene->roots[i].get() == this) {
        self = std::move(scene->roots[i]);
        scene->roots.erase(scene->roots.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  if (!self) return;
  parent = newParent;
  transform.Changed();
  if (newParent) {
    newParent->children.push_back(std::move(self));
    newParent->AddSubtreeKinds(subtreeKinds);
  } else {
    scene->roots.push_back(std::move(self));
  }
  if (keepWorldPosition) transform.SetPosition(world);
  // Going under a hidden parent runs OnDisable on behaviours that were shown, while a move between
  // two shown parents changes no shown state and runs no hooks.
  SetActiveFlags(parent ? parent->activeInHierarchy : true);
  DeliverShownHooks();
}

// Takes one level per part and commits to the first live match: with two children named Row,
// "Row/Icon" looks only in the first. An empty path gives nullptr, not the object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& c : at->children)
      if (c->name == part && !c->pendingDestroy) { next = c.get(); break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

// Depth first: a match inside the first child is returned ahead of a second child that has the
// name itself.
SceneObject* SceneObject::FindDeep(std::string_view childName) const {
  for (const auto& c : children) {
    if (c->name == childName && !c->pendingDestroy) return c.get();
    if (SceneObject* found = c->FindDeep(childName)) return found;
  }
  return nullptr;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  if (!scene || pendingDestroy) return;
  SetActiveFlags(parent ? parent->activeInHierarchy : true);
  DeliverShownHooks();
}

void SceneObject::SetActiveFlags(bool parentActive) {
  activeInHierarchy = parentActive && activeSelf;
  if (scene) scene->RefreshFlags(*this);
  for (auto& c : children) c->SetActiveFlags(activeInHierarchy);
}

// Brings every behaviour of the subtree in line with its object's shown state. Idempotent, so
// hooks that show or hide other objects while it runs leave everything consistent.
void SceneObject::DeliverShownHooks() {
  if (!scene) return;
  for (size_t i = 0; (kinds & BehaviourKind) && i < components.size(); ++i) {
    auto* b = ComponentTypes::Cast<Behaviour>(components[i].get());
    if (!b) continue;
    // Awake runs on first being shown, even for a disabled behaviour. The flag is set before the
    // call, so a nested delivery does not repeat it.
    if (activeInHierarchy && !b->awoken) {
      b->awoken = true;
      b->Awake();
    }
    // Worked out after Awake, which may have disabled the behaviour or hidden the object.
    const bool shown = activeInHierarchy && b->enabled;
    if (shown && !b->shown) {
      b->shown = true;
      b->OnEnable();
    } else if (!shown && b->shown) {
      b->shown = false;
      b->OnDisable();
    }
    // Hiding the object stops its routines; a behaviour merely disabled on a shown object keeps
    // them here.
    if (!activeInHierarchy) scene->Routines().StopAll(b);
  }
  for (size_t i = 0; i < children.size(); ++i) children[i]->DeliverShownHooks();
}

std::unique_ptr<SceneObject> SceneObject::Copy() const {
  auto copy = std::make_unique<SceneObject>(name);
  copy->transform.SetLocalPosition(transform.LocalPosition());
  copy->transform.SetLocalScale(transform.LocalScale());
  copy->transform.SetLocalRotation(transform.LocalRotation());
  copy->activeSelf = activeSelf;
  for (const auto& c : components) {
    if (auto clone = c->Clone()) {
      clone->object = copy.get();
      copy->kinds |= KindsOf(clone.get());
      if (!copy->rect) copy->rect = ComponentTypes::Cast<RectTransform>(clone.get());
      copy->components.push_back(std::move(clone));
    } else {
      core::LogError(std::string("SceneObject.Copy():: ") + c->TypeName() + " on " + name + " cannot be copied");
    }
  }
  copy->subtreeKinds = copy->kinds;
  for (const auto& child : children) {
    auto c = child->Copy();
    c->parent = copy.get();
    copy->subtreeKinds |= c->subtreeKinds;
    copy->children.push_back(std::move(c));
  }
  return copy;
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  if (!child) return nullptr;
  // In a scene, Adopt registers the child and delivers its hooks before this returns. A detached
  // parent only links it, and waking waits until the tree is adopted.
  if (scene) {
    return scene->Adopt(std::move(child), this);
  }
  child->parent = this;
  child->transform.Changed();
  AddSubtreeKinds(child->subtreeKinds);
  children.push_back(std::move(child));
  return children.back().get();
}

SceneObject* SceneObject::CreateChild(std::string childName) {
  return AddChild(std::make_unique<SceneObject>(std::move(childName)));
}

}  // namespace engine
