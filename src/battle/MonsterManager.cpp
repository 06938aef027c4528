#include "battle/MonsterManager.h"

#include <limits>

#include "battle/Game.h"
#include "battle/Monster.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "framework/AssetLoader.h"
#include "engine/PicturesAhead.h"
#include "engine/Scene.h"

int MonsterManager::TemplateNumber(int stage) {
  const int total = DataManager::TotalMonsterCount;
  if (stage < 1) return 1;
  // Shifting to zero-based and back keeps the result in 1..total: with a total of 150, stage 150
  // gives 150 and stage 151 gives 1 again.
  return (stage - 1) % total + 1;
}

void MonsterManager::Start() {
  if (!dieAnimator) dieAnimator = GetObject()->Find("Die");
  if (dieAnimator) dieAnimator->SetActive(false);
}

Monster* MonsterManager::CurrentMonster() const {
  if (!monster) return nullptr;
  engine::Scene* scene = GetObject()->GetScene();
  // The pointer alone cannot tell that the scene has destroyed the object, so the handle is
  // resolved first.
  engine::SceneObject* o = scene ? scene->Resolve(monsterHandle) : nullptr;
  return o && !o->IsDestroyed() ? monster : nullptr;
}

void MonsterManager::CreateMonster(int index) {
  RemoveMonster();
  core::FormatTo(pathBuffer, "Prefabs/Monster_{0:00}", TemplateNumber(index));
  Monster* made = AssetLoader::Instantiate<Monster>(pathBuffer, GetObject());
  if (!made) {
    core::LogError("MonsterManager.CreateMonster():: no monster template " + pathBuffer);
    return;
  }
  monster = made;
  monsterHandle = made->GetObject()->Handle();
  made->Init(game, GetObject(), {0, 0, 0}, index);
  ResetScorePoolPosition();
  // The next stage's monster is drawn while this one is fought (the last stage has none).
  engine::Scene* scene = GetObject()->GetScene();
  engine::PicturesAhead* ahead = scene ? scene->GetPicturesAhead() : nullptr;
  if (ahead && index < std::numeric_limits<int>::max()) {
    core::FormatTo(pathBuffer, "Prefabs/Monster_{0:00}", TemplateNumber(index + 1));
    engine::PicturesAhead::Tell(ahead, AssetLoader::Load(pathBuffer));
  }
}

engine::Vector3 MonsterManager::GetTargetPosition() const {
  const Monster* m = CurrentMonster();
  return m ? m->GetTargetPosition() : engine::Vector3{};
}

void MonsterManager::ResetScorePoolPosition() {
  if (game && CurrentMonster()) game->SetScorePoolPosition(monster->GetTargetPosition());
}

void MonsterManager::ShowMonster() {
  if (Monster* m = CurrentMonster()) m->GetObject()->SetActive(true);
}

void MonsterManager::HideMonster() {
  if (Monster* m = CurrentMonster()) m->GetObject()->SetActive(false);
}

void MonsterManager::RemoveMonster() {
  if (Monster* m = CurrentMonster())
    if (engine::Scene* scene = m->GetObject()->GetScene()) scene->Destroy(m->GetObject());
  monster = nullptr;
  monsterHandle = {};
}

void MonsterManager::Dispose() { RemoveMonster(); }
