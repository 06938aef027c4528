#pragma once
#include <cstdint>
#include <vector>

#include "engine/SceneObject.h"
#include "framework/PoolBehaviour.h"

class Game;

/// Hands out copies of one template again and again instead of making and destroying them:
/// a free stack, last released first reused; when it is empty a new copy is made, without
/// limit (`maxSize` is recorded only).
class ObjectPool {
 public:
  ObjectPool(Game* game, const engine::SceneObject* templ, engine::SceneObject* parent, int minSize, int maxSize);
  virtual ~ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  /// Makes the first `minSize` objects, hidden.
  template <class T>
  void Create() { CreateObjects(); }
  /// Hands out one object and returns its behaviour T (nullptr if it has none).
  template <class T>
  T* Get() {
    ++handedOut;
    return engine::ComponentTypes::Cast<T>(Take());
  }
  /// Takes an object back.
  virtual void Release(engine::SceneObject* object);
  /// Replaces the template and remakes the pool; objects in use are destroyed with the rest.
  template <class T>
  void Recreate(const engine::SceneObject* newTemplate) {
    templ = newTemplate;
    Clear();
    Create<T>();
  }

  /// Makes one object under `parent`, named with the running count.
  engine::SceneObject* Spawn(bool active);
  bool IsAllRelease() const { return objectList.size() == list.size(); }
  /// Destroys every object the pool made and empties it.
  void Clear();
  /// Clear, then the pool cannot be used any more.
  void CleanUp();

  Game* game = nullptr;
  const engine::SceneObject* templ = nullptr;
  engine::SceneObject* parent = nullptr;
  int minSize = 0;
  int maxSize = 0;
  int count = 0;
  /// Objects handed out since the pool was made, remakes included (shots fired, for the
  /// automatic player's record).
  uint64_t handedOut = 0;

  struct Pooled {
    engine::SceneObject* object;
    PoolBehaviour* behaviour;
  };
  std::vector<Pooled> objectList;
  std::vector<Pooled> list;  // the free stack; its back is the top

 protected:
  virtual void CreateObjects();
  virtual PoolBehaviour* Take();
  Pooled SpawnPooled(bool active);
  /// Appends a new object to `objectList`.
  void Remember(const Pooled& p);
  bool usable = true;

 private:
  /// Where an object is in `objectList`, by the object's scene slot, so a release finds it
  /// without a search; checked against the list, which stays the authority.
  std::vector<int32_t> positionBySlot;
};

/// A ring: a fixed set of `minSize` objects handed out in turn whether or not the last user
/// has finished with one; releasing only hides the object.
class ObjectPoolEx : public ObjectPool {
 public:
  using ObjectPool::ObjectPool;
  void Release(engine::SceneObject* object) override;
  int index = 0;

 protected:
  void CreateObjects() override;
  PoolBehaviour* Take() override;
};
