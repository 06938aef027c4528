#pragma once
#include "engine/Behaviour.h"

class ObjectPool;

/// Base of every behaviour on a pooled object: it knows the pool that made it and gives its
/// object back to it.
class PoolBehaviour : public engine::Behaviour {
 public:
  /// Called once by the pool when it makes the object.
  virtual void Init(ObjectPool* pool) { objectPool = pool; }
  /// Gives the object back to its pool.
  virtual void Release();

  ObjectPool* objectPool = nullptr;
};
