#include "battle/HeroManager.h"

#include "battle/Hero.h"
#include "battle/HeroMagic.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "framework/AssetLoader.h"
#include "framework/ObjectPoolManager.h"
#include "engine/PicturesAhead.h"
#include "engine/Scene.h"

void HeroManager::Awake() {
  ManagerSingleton::Awake();
  heroList.reserve(HeroCount);
  pathBuffer.reserve(32);
}

void HeroManager::Init(Game* battle) {
  game = battle;
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
}

void HeroManager::CreateHeroes() {
  if (!myInfo) return;
  // These heroes are already recorded, so they are only placed.
  for (int32_t index : myInfo->GetHeroes()) CreateHero(index, false);
}

Hero* HeroManager::FindHero(int index) const {
  for (Hero* hero : heroList)
    if (hero->Number() == index) return hero;
  return nullptr;
}

void HeroManager::CreateHero(int index, bool isAdd) {
  if (index < 1 || index > HeroCount) {
    core::LogWarning(core::Format("HeroManager.CreateHero():: No hero {0}", index));
    return;
  }
  if (isAdd) {
    if (!myInfo || myInfo->ContainHero(index)) return;
    myInfo->AddHero(index);
  }
  // A saved list that names a hero twice would stack two on one place sharing one pool.
  if (FindHero(index)) return;
  core::FormatTo(pathBuffer, "Prefabs/Hero_{0:00}", index);
  Hero* hero = AssetLoader::Instantiate<Hero>(pathBuffer, GetObject());
  if (!hero) {
    core::LogError("HeroManager.CreateHero():: No hero template " + pathBuffer);
    return;
  }
  engine::Transform& t = hero->GetTransform();
  const auto& place = posList[static_cast<size_t>(index - 1)];
  t.SetLocalPosition({place[0], place[1], 0});
  t.SetLocalScale({1, 1, 1});
  core::FormatTo(nameBuffer, "{0}", index);
  hero->GetObject()->SetName(nameBuffer);
  hero->Init(this, index, true);
  heroList.push_back(hero);

  core::FormatTo(pathBuffer, "Prefabs/HeroMagic_{0:00}", index);
  const engine::SceneObject* shot = AssetLoader::Load(pathBuffer);
  if (!shot) {
    core::LogError("HeroManager.CreateHero():: No hero shot template " + pathBuffer);
    return;
  }
  ObjectPoolManager::Instance().CreatePool<HeroMagic>(game, static_cast<PoolType>(index), shot, hero->magicStart,
                                                      PoolMinSize, PoolMaxSize);
  // The hero's shooting pose and its shots show once it fires.
  if (engine::Scene* scene = GetObject()->GetScene()) {
    engine::PicturesAhead::Tell(scene->GetPicturesAhead(), hero->GetObject());
    engine::PicturesAhead::Tell(scene->GetPicturesAhead(), shot);
  }
}

void HeroManager::SetAutomaticFire() {
  for (Hero* hero : heroList) hero->SetAutomaticFire();
}

void HeroManager::SetSuperAutoFire(bool on) {
  for (Hero* hero : heroList) hero->SetSuperAutoFire(on);
}

void HeroManager::Dispose() {
  if (engine::Scene* scene = GetObject()->GetScene())
    for (Hero* hero : heroList) scene->Destroy(hero->GetObject());
  heroList.clear();
}
