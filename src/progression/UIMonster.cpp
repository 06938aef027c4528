/*
 * Opens a monster card by making its display monster once; later calls only write the texts again.
 * The monster pointer also records that the card was opened, which Init relies on.
 */
#include "progression/UIMonster.h"

#include "battle/Monster.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/RectTransform.h"
#include "framework/AssetLoader.h"

void UIMonster::Awake() { FindParts(); }

void UIMonster::Init(UIMonsterManager&, engine::SceneObject* parent, int number, bool isOpen) {
  // A card that has shown its monster keeps it: the locked look never comes back.
  if (Place(parent, number, "Monster{0:00}", isOpen || monster, DataManager::TotalMonsterCount)) Set();
}

void UIMonster::Set() {
  // If the prefab could not be made, the pointer stays null and the next Set tries again.
  if (!monster) {
    // Prefabs are numbered from 1: index 0 loads Monster_01.
    monster = AssetLoader::Instantiate<Monster>(core::Format("Prefabs/Monster_{0:00}", index + 1));
    if (monster) {
      const auto* rect = monster->GetObject()->GetComponent<engine::RectTransform>();
      // The monster is lowered by half its height, so one 200 high is placed at y -100; without a
      // RectTransform it stays at 0.
      const float height = rect ? rect->Size().y : 0;
      monster->Init(nullptr, GetObject(), {0, -height / 2, 0}, index);
    }
  }
  const Strings& s = Strings::Get();
  ShowOpen(s.MonsterTitle, s.GetMonsterNames(index));
}
