#include "engine/Scene.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/Animator.h"
#include "engine/AudioChannel.h"
#include "engine/Collider2D.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Prefetch.h"
#include "engine/RaycastTarget.h"
#include "engine/ScrollView.h"
#include "platform/PrefsStore.h"
#include "platform/Services.h"

namespace engine {
namespace {
Scene* current = nullptr;
}  // namespace

Scene::Scene() : routines(clock), previous(current) {
  current = this;
  behaviours.reserve(1024);
  updateFlags.reserve(1024);
  destroyQueue.reserve(64);
  slots.reserve(1024);
  slots.push_back({});  // slot 0 is never used, so a zero handle is "none"
}

Scene::~Scene() {
  // Nothing is paused or resumed any more while the objects go.
  quit = true;
  // The whole scene is hidden, then told it goes, before anything is freed: the hooks of one
  // root may still reach the behaviours of another, whichever order the roots stand in (the
  // rows of a popup read the upgrades a manager owns when they are hidden).
  for (size_t i = roots.size(); i-- > 0;) {
    SceneObject* root = roots[i].get();
    root->pendingDestroy = true;
    if (root->activeInHierarchy) {
      root->SetActiveFlags(false);
      root->DeliverShownHooks();
    }
  }
  for (size_t i = roots.size(); i-- > 0;) DeliverOnDestroy(*roots[i]);
  for (size_t i = roots.size(); i-- > 0;) Unregister(*roots[i]);
  while (!roots.empty()) roots.pop_back();
  routines.Sweep();
  if (current == this) current = previous;
}

Scene* Scene::Current() { return current; }

SceneObject* Scene::CreateObject(std::string_view name, SceneObject* parent) {
  return Adopt(std::make_unique<SceneObject>(std::string(name)), parent);
}

// Registration and active flags cover the whole tree before the hooks run, so an Awake can already
// resolve handles and read the shown state of its neighbours. A parent from another scene is
// ignored and the object becomes a root.
SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  if (!object) return nullptr;
  if (parent && parent->scene != this) parent = nullptr;
  SceneObject* raw = object.get();
  raw->parent = parent;
  raw->transform.Changed();
  if (parent) {
    parent->AddSubtreeKinds(raw->subtreeKinds);
    parent->children.push_back(std::move(object));
  } else {
    roots.push_back(std::move(object));
  }
  Register(*raw);
  raw->SetActiveFlags(parent ? parent->activeInHierarchy : true);
  raw->DeliverShownHooks();
  return raw;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  return Adopt(original.Copy(), parent);
}

void Scene::Register(SceneObject& o) {
  o.scene = this;
  uint32_t slot;
  if (!freeSlots.empty()) { slot = freeSlots.back(); freeSlots.pop_back(); }
  else { slot = static_cast<uint32_t>(slots.size()); slots.push_back({}); }
  Slot& s = slots[slot];
  s.object = &o;
  // Reuse bumps the generation, so a handle {5, 1} kept from the former occupant fails against {5,
  // 2}. A fresh slot goes from 0 to 1, and 4294967295 wraps to 1, so 0 is never handed out.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  o.handle = {slot, s.generation};
  for (auto& c : o.components) RegisterComponent(*c);
  for (auto& child : o.children) Register(*child);
}

void Scene::RegisterComponent(Component& c) {
  if (auto* b = ComponentTypes::Cast<Behaviour>(&c)) {
    b->sceneIndex = static_cast<int32_t>(behaviours.size());
    behaviours.push_back(b);
    updateFlags.push_back(0);
    RefreshRuns(*b);
  } else if (auto* a = ComponentTypes::Cast<Animator>(&c)) {
    animators.push_back(a);
  } else if (auto* ch = ComponentTypes::Cast<AudioChannel>(&c)) {
    ch->SetDevice(audioDevice);
    audioChannels.push_back(ch);
  } else if (auto* col = ComponentTypes::Cast<Collider2D>(&c)) {
    const SceneObject* o = col->GetObject();
    physics.Add(col, o->activeInHierarchy && !o->pendingDestroy);
  } else if (auto* v = ComponentTypes::Cast<ScrollView>(&c)) {
    scrollViews.push_back(v);
  } else if (auto* l = dynamic_cast<HorizontalLayoutGroup*>(&c)) {
    layoutGroups.push_back(l);
  }
}

void Scene::Unregister(SceneObject& o) {
  for (auto& child : o.children) Unregister(*child);
  for (auto& c : o.components) {
    Component* p = c.get();
    if (auto* b = ComponentTypes::Cast<Behaviour>(p)) {
      routines.StopAll(b);
      if (b->sceneIndex >= 0 && static_cast<size_t>(b->sceneIndex) < behaviours.size() && behaviours[b->sceneIndex] == b) {
        behaviours[b->sceneIndex] = nullptr;
        updateFlags[b->sceneIndex] = 0;
      }
      b->sceneIndex = -1;
      needsCompact = true;
    } else if (auto* a = ComponentTypes::Cast<Animator>(p)) {
      animators.erase(std::remove(animators.begin(), animators.end(), a), animators.end());
    } else if (auto* ch = ComponentTypes::Cast<AudioChannel>(p)) {
      audioChannels.erase(std::remove(audioChannels.begin(), audioChannels.end(), ch), audioChannels.end());
    } else if (auto* col = ComponentTypes::Cast<Collider2D>(p)) {
      physics.Remove(col);
    } else if (auto* v = ComponentTypes::Cast<ScrollView>(p)) {
      scrollViews.erase(std::remove(scrollViews.begin(), scrollViews.end(), v), scrollViews.end());
    } else if (auto* l = dynamic_cast<HorizontalLayoutGroup*>(p)) {
      layoutGroups.erase(std::remove(layoutGroups.begin(), layoutGroups.end(), l), layoutGroups.end());
    }
  }
  if (o.handle.slot < slots.size() && slots[o.handle.slot].object == &o) {
    slots[o.handle.slot].object = nullptr;
    freeSlots.push_back(o.handle.slot);
  }
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->scene != this || object->pendingDestroy) return;
  destroyQueue.push_back(object->handle);
  struct Mark {
    static void Run(Scene& scene, SceneObject& o) {
      o.pendingDestroy = true;
      scene.RefreshFlags(o);
      for (auto& c : o.children) Run(scene, *c);
    }
  };
  Mark::Run(*this, *object);
}

SceneObject* Scene::Resolve(ObjectHandle h) const {
  if (h.slot == 0 || h.slot >= slots.size()) return nullptr;
  const Slot& s = slots[h.slot];
  return s.generation == h.generation ? s.object : nullptr;
}

// For "Canvas2d/Game" the root is Canvas2d and its own Find gets "Game". Only the first live root
// of that name is searched, so a path missing there fails even if a later root shares the name.
SceneObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& r : roots) {
    if (r->name != first || r->pendingDestroy) continue;
    if (slash == std::string_view::npos) return r.get();
    return r->Find(path.substr(slash + 1));
  }
  return nullptr;
}

// Goes parent before children and skips behaviours that never had Awake. Sizes are read again on
// each turn because a hook may add components or children.
void Scene::DeliverOnDestroy(SceneObject& o) {
  for (size_t i = 0; i < o.components.size(); ++i)
    if (auto* b = ComponentTypes::Cast<Behaviour>(o.components[i].get()); b && b->awoken) b->OnDestroy();
  for (size_t i = 0; i < o.children.size(); ++i) DeliverOnDestroy(*o.children[i]);
}

// The order matters: the hooks need a registered, living object, Unregister needs its components,
// and only then is the owner taken out of its list and released.
void Scene::DestroyNow(SceneObject* object) {
  object->pendingDestroy = true;
  if (object->activeInHierarchy) {
    object->SetActiveFlags(false);
    object->DeliverShownHooks();
  }
  DeliverOnDestroy(*object);
  Unregister(*object);
  std::unique_ptr<SceneObject> owned;
  if (object->parent) {
    owned = object->parent->TakeChild(object);
  } else {
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == object) {
        owned = std::move(roots[i]);
        roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  owned.reset();
}

void Scene::FlushDestroyed() {
  // OnDestroy hooks may ask for more destruction; those go in this pass too.
  for (size_t i = 0; i < destroyQueue.size(); ++i)
    if (SceneObject* o = Resolve(destroyQueue[i])) DestroyNow(o);
  destroyQueue.clear();
  if (needsCompact) Compact();
}

void Scene::Compact() {
  needsCompact = false;
  size_t kept = 0;
  for (size_t i = 0; i < behaviours.size(); ++i) {
    if (!behaviours[i]) continue;
    behaviours[kept] = behaviours[i];
    updateFlags[kept] = updateFlags[i];
    behaviours[kept]->sceneIndex = static_cast<int32_t>(kept);
    ++kept;
  }
  behaviours.resize(kept);
  updateFlags.resize(kept);
}

void Scene::RefreshRuns(Behaviour& b) {
  const int32_t i = b.sceneIndex;
  if (i < 0 || static_cast<size_t>(i) >= behaviours.size() || behaviours[i] != &b) return;
  const SceneObject* o = b.GetObject();
  const bool runs = b.enabled && o->activeInHierarchy && !o->pendingDestroy;
  updateFlags[i] = static_cast<uint8_t>((updateFlags[i] & ~Runs) | (runs ? Runs : 0));
}

void Scene::RefreshFlags(SceneObject& o) {
  if (!(o.kinds & (SceneObject::BehaviourKind | SceneObject::ColliderKind))) return;
  const bool shown = o.activeInHierarchy && !o.pendingDestroy;
  for (const auto& c : o.components) {
    if (auto* b = ComponentTypes::Cast<Behaviour>(c.get())) RefreshRuns(*b);
    else if (auto* col = ComponentTypes::Cast<Collider2D>(c.get())) physics.SetShown(col, shown);
  }
}

void Scene::RunUpdates() {
  // Behaviours made during this pass wait for the next frame. The flags are kept exact as
  // objects are shown, hidden and destroyed and behaviours enabled, also by the hooks this pass
  // runs, so a behaviour that does not run is passed over without reading it.
  const size_t count = behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    if (updateFlags[i] != Runs) continue;
    // The behaviours a few places on, and then their objects, are asked for ahead.
    if (i + 8 < count && updateFlags[i + 8] == Runs) PrefetchLines(behaviours[i + 8], 2);
    if (i + 4 < count && updateFlags[i + 4] == Runs) PrefetchLines(behaviours[i + 4]->GetObject(), 3);
    Behaviour* b = behaviours[i];
    if (!b->started) {
      b->started = true;
      b->Start();
      if (behaviours[i] != b || !b->IsActiveAndEnabled()) continue;
    }
    b->idleUpdate = false;
    b->Update();
    // Only the base's empty hook sets it: this kind has no Update, so calling it again does
    // nothing and the pass can leave it out.
    if (b->idleUpdate && behaviours[i] == b) updateFlags[i] |= Idle;
  }
}

void Scene::Step(double elapsedSeconds) {
  clock.Advance(elapsedSeconds);
  // Answers that arrived since the last frame are there for this frame's behaviours and routines.
  platform::PollServices();
  input.Dispatch(*this, clock.unscaledDeltaTime);
  RunUpdates();
  routines.Resume();
  physics.Step();
  // Loops by index: if a Tick creates objects, push_back may reallocate the list, which an index
  // survives and an iterator does not.
  for (size_t i = 0; i < animators.size(); ++i)
    if (animators[i]->GetObject()->ActiveInHierarchy()) animators[i]->Tick(clock.deltaTime);
  for (size_t i = 0; i < layoutGroups.size(); ++i)
    if (layoutGroups[i]->GetObject()->ActiveInHierarchy()) layoutGroups[i]->Arrange();
  for (size_t i = 0; i < scrollViews.size(); ++i)
    if (scrollViews[i]->GetObject()->ActiveInHierarchy()) scrollViews[i]->Tick(clock.unscaledDeltaTime);
  for (size_t i = 0; i < audioChannels.size(); ++i) audioChannels[i]->Tick(clock.unscaledDeltaTime);
  // Comes after the last loop over the component lists, because Unregister erases from them.
  FlushDestroyed();
  routines.Sweep();
  // The frame's saves go to the store's writer together, as one write.
  if (platform::PrefsStore* prefs = platform::GetServices().prefs) prefs->Commit();
}

void Scene::ApplicationPause(bool paused) {
  const size_t count = behaviours.size();
  for (size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours[i]; b && b->GetObject()->ActiveInHierarchy()) b->OnApplicationPause(paused);
  // What the pause hooks saved is on the disk before the application sleeps.
  if (platform::PrefsStore* prefs = platform::GetServices().prefs; prefs && paused) prefs->Flush();
}

void Scene::Pause(PauseReason reason) {
  if (quit) return;
  ++pauses[static_cast<size_t>(reason)];
  if (++pauseTotal > 1) return;
  core::Log(std::string("Scene.Pause():: paused (") + ToString(reason) + ")");
  timeScaleBeforePause = clock.timeScale;
  clock.timeScale = 0;
  ApplicationPause(true);
}

void Scene::Resume(PauseReason reason) {
  int& count = pauses[static_cast<size_t>(reason)];
  if (count == 0 || quit) return;
  --count;
  if (--pauseTotal > 0) return;
  core::Log(std::string("Scene.Resume():: resumed (") + ToString(reason) + " was the last pause)");
  clock.timeScale = timeScaleBeforePause;
  ApplicationPause(false);
}

void Scene::ApplicationQuit() {
  if (quit) return;
  // Set before the hooks, so a hook that calls back in returns at once.
  quit = true;
  const size_t count = behaviours.size();
  for (size_t i = 0; i < count; ++i)
    if (Behaviour* b = behaviours[i]; b && b->GetObject()->ActiveInHierarchy()) b->OnApplicationQuit();
  while (!roots.empty()) DestroyNow(roots.back().get());
  destroyQueue.clear();
  if (needsCompact) Compact();
  routines.Sweep();
  if (platform::PrefsStore* prefs = platform::GetServices().prefs) prefs->Flush();
}

const char* ToString(PauseReason reason) {
  switch (reason) {
    case PauseReason::Background: return "background";
    case PauseReason::Video: return "video";
    case PauseReason::StoreSheet: return "store sheet";
    case PauseReason::GameServiceScreen: return "game service screen";
  }
  return "unknown";
}

void Scene::SetAudioDevice(AudioDevice* device) {
  audioDevice = device;
  for (AudioChannel* c : audioChannels) c->SetDevice(device);
}

void Scene::RefreshInputKinds() {
  if (raycastChanges == RaycastTarget::Changes()) return;
  raycastChanges = RaycastTarget::Changes();
  for (auto& root : roots) root->RecomputeInput();
}

size_t Scene::BehaviourCount() const {
  size_t n = 0;
  // Destroyed behaviours leave null entries until Compact, so the list's size can be too high.
  for (Behaviour* b : behaviours) n += b ? 1 : 0;
  return n;
}

}  // namespace engine
