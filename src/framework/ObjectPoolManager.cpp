#include "framework/ObjectPoolManager.h"

namespace {
std::unique_ptr<ObjectPoolManager> registry;
}  // namespace

ObjectPoolManager& ObjectPoolManager::Instance() {
  if (!registry) registry = std::make_unique<ObjectPoolManager>();
  return *registry;
}

ObjectPool* ObjectPoolManager::GetPool(PoolType type) const {
  auto it = objectPools.find(type);
  return it == objectPools.end() ? nullptr : it->second.get();
}

void ObjectPoolManager::CleanUp() {
  for (auto& [type, pool] : objectPools) pool->CleanUp();
  // Callers may still hold the registry by reference, so it stays, empty.
  objectPools.clear();
}
