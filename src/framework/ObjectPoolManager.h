#pragma once
#include <map>
#include <memory>

#include "framework/ObjectPool.h"
#include "framework/PoolType.h"

/// The process-wide registry of object pools by type; at most one pool per type.
class ObjectPoolManager {
 public:
  /// The registry, made with no pools on first use.
  static ObjectPoolManager& Instance();

  /// Makes a pool, fills it and registers it; nullptr (and nothing made) when the type has one.
  template <class T>
  ObjectPool* CreatePool(Game* game, PoolType type, const engine::SceneObject* templ, engine::SceneObject* parent,
                         int minSize, int maxSize) {
    return Register<T>(type, std::make_unique<ObjectPool>(game, templ, parent, minSize, maxSize));
  }
  /// The same with a ring pool.
  template <class T>
  ObjectPool* CreatePoolEx(Game* game, PoolType type, const engine::SceneObject* templ, engine::SceneObject* parent,
                           int minSize, int maxSize) {
    return Register<T>(type, std::make_unique<ObjectPoolEx>(game, templ, parent, minSize, maxSize));
  }

  /// The pool of that type, or nullptr.
  ObjectPool* GetPool(PoolType type) const;
  /// One object from the pool of that type; nullptr when there is no such pool.
  template <class T>
  T* Spawn(PoolType type) {
    ObjectPool* pool = GetPool(type);
    return pool ? pool->Get<T>() : nullptr;
  }

  /// Clears every pool and empties the registry.
  void CleanUp();

 private:
  template <class T>
  ObjectPool* Register(PoolType type, std::unique_ptr<ObjectPool> pool) {
    if (objectPools.count(type)) return nullptr;
    pool->Create<T>();
    ObjectPool* raw = pool.get();
    objectPools.emplace(type, std::move(pool));
    return raw;
  }

  std::map<PoolType, std::unique_ptr<ObjectPool>> objectPools;
};
