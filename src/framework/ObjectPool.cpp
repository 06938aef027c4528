/*
 * Lends out copies of one template and takes them back for reuse. `objectList` holds the objects
 * the pool keeps, lent or free, while `list` holds the free ones; Take pops from it and Release
 * finds an object's entry and pushes it back. ObjectPoolEx leaves `list` unused and walks
 * `objectList` in a circle instead.
 */
#include "framework/ObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/Scene.h"

void PoolBehaviour::Release() {
  if (objectPool) objectPool->Release(GetObject());
}

ObjectPool::ObjectPool(Game* game, const engine::SceneObject* templ, engine::SceneObject* parent, int minSize,
                       int maxSize)
    : game(game), templ(templ), parent(parent), minSize(minSize), maxSize(maxSize) {
  objectList.reserve(static_cast<size_t>(minSize > 0 ? minSize * 2 : 0));
  list.reserve(objectList.capacity());
}

ObjectPool::Pooled ObjectPool::SpawnPooled(bool active) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene || !templ || !usable) return {nullptr, nullptr};
  engine::SceneObject* object = scene->Instantiate(*templ, parent);
  object->GetTransform().SetLocalPosition({0, 0, 0});
  object->GetTransform().SetLocalScale({1, 1, 1});
  ++count;
  object->SetName(std::to_string(count));
  object->SetActive(active);
  PoolBehaviour* behaviour = object->GetComponent<PoolBehaviour>();
  // Gives the behaviour its pool before anyone receives it, since PoolBehaviour::Release does
  // nothing without one.
  if (behaviour) behaviour->Init(this);
  return {object, behaviour};
}

engine::SceneObject* ObjectPool::Spawn(bool active) { return SpawnPooled(active).object; }

void ObjectPool::Remember(const Pooled& p) {
  const uint32_t slot = p.object->Handle().slot;
  // At least doubles the table, so rising slots rarely resize it: with 4 entries, slot 4 gives
  // max(5, 8) = 8. New entries are -1, meaning no object is known there.
  if (positionBySlot.size() <= slot) positionBySlot.resize(std::max<size_t>(slot + 1, positionBySlot.size() * 2), -1);
  positionBySlot[slot] = static_cast<int32_t>(objectList.size());
  objectList.push_back(p);
}

void ObjectPool::CreateObjects() {
  for (int i = 0; i < minSize; ++i) {
    const Pooled p = SpawnPooled(false);
    if (!p.object) return;
    list.push_back(p);
    Remember(p);
  }
}

PoolBehaviour* ObjectPool::Take() {
  if (!list.empty()) {
    const Pooled p = list.back();
    list.pop_back();
    p.object->SetActive(true);
    return p.behaviour;
  }
  const Pooled p = SpawnPooled(true);
  if (!p.object) return nullptr;
  // The new object enters `objectList` only, because it is already in use; its first release puts
  // it on the free stack.
  Remember(p);
  return p.behaviour;
}

void ObjectPool::Release(engine::SceneObject* object) {
  if (!object) return;
  object->SetActive(false);
  const uint32_t slot = object->Handle().slot;
  if (slot < positionBySlot.size()) {
    const int32_t at = positionBySlot[slot];
    // Clear leaves the slot table as it was, so an entry may point past the list or at another
    // object. Both are checked before the position is used.
    if (at >= 0 && static_cast<size_t>(at) < objectList.size() && objectList[static_cast<size_t>(at)].object == object) {
      list.push_back(objectList[static_cast<size_t>(at)]);
      return;
    }
  }
  // Without a matching slot entry the list is searched. An object this pool does not hold is
  // hidden but never joins the free stack.
  for (const Pooled& p : objectList)
    if (p.object == object) { list.push_back(p); return; }
}

void ObjectPool::Clear() {
  count = 0;
  list.clear();
  if (engine::Scene* scene = engine::Scene::Current())
    for (const Pooled& p : objectList) scene->Destroy(p.object);
  objectList.clear();
}

void ObjectPool::CleanUp() {
  Clear();
  objectList.shrink_to_fit();
  list.shrink_to_fit();
  // SpawnPooled checks this flag, so later calls to Take find nothing free, make nothing and
  // return nullptr.
  usable = false;
}

void ObjectPoolEx::CreateObjects() {
  for (int i = 0; i < minSize; ++i) {
    const Pooled p = SpawnPooled(false);
    if (!p.object) return;
    Remember(p);
  }
}

PoolBehaviour* ObjectPoolEx::Take() {
  if (objectList.empty()) return nullptr;
  // Clear does not reset `index`, so after a remake with fewer objects it could lie past the end.
  if (index >= static_cast<int>(objectList.size())) index = 0;
  const Pooled p = objectList[static_cast<size_t>(index)];
  p.object->SetActive(true);
  // With three objects the turns run 0, 1, 2, 0, so the fourth call hands out the first object
  // again even if it is still in use.
  index = (index + 1) % static_cast<int>(objectList.size());
  return p.behaviour;
}

void ObjectPoolEx::Release(engine::SceneObject* object) {
  if (object) object->SetActive(false);
}
