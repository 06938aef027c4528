#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "engine/Behaviour.h"

class Game;
class MyInfo;

/// Rolls the drops of every hit and kill and makes one Item per drop under its own object,
/// a child of the battle. Keeps the drop list of the latest kill for the result popup.
class ItemManager : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(ItemManager)

  /// Why items are rolled.
  enum class CreateType { MonsterAttack = 0, BossAttack = 1, MonsterDeath = 2 };

  /// Seconds between the releases of a kill's drops.
  static constexpr float ReleaseInterval = 0.2f;

  /// Rolls and creates drops: at once for a hit, one after another for a kill.
  void Create(CreateType type);
  /// Makes one item now; a type outside 1 ... 10 or a missing template is logged and skipped.
  void CreateItem(int itemType, uint64_t gold);
  /// The gold of a new pouch: 100 x 1.2^magic level, give or take a tenth.
  uint64_t GetGold() const;
  /// The drops of the latest kill, gold pouch first.
  const std::vector<ItemData>& GetAllItems() const { return itemList; }
  /// True with `percent` per cent.
  static bool GetRandom(float percent);

  Game* game = nullptr;
  float timer = 0;
  int32_t count = 0;

 protected:
  void Awake() override;

 private:
  engine::Routine Release();
  // One roll: a whole number drawn from 0 ... 9,999 falls below `hundredths` (0.5 % is 50).
  static bool Roll(int hundredths);

  std::vector<ItemData> itemList;
  MyInfo* myInfo = nullptr;
  std::string pathBuffer;
};
