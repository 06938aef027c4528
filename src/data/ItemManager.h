#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ItemData.h"
#include "engine/Behaviour.h"

class Game;
class Item;
class MyInfo;

/// Rolls the drops of every hit and kill and makes one Item per drop under its own object,
/// a child of the battle. Keeps the drop list of the latest kill for the result popup.
/// Collected items are kept hidden and used again for the next drop of their type.
class ItemManager : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(ItemManager)

  /// Why items are rolled.
  enum class CreateType { MonsterAttack = 0, BossAttack = 1, MonsterDeath = 2 };

  /// Seconds between the releases of a kill's drops.
  static constexpr float ReleaseInterval = 0.2f;

  /// Rolls and creates drops: at once for a hit, one after another for a kill.
  void Create(CreateType type);
  /// Makes one item now (an idle one of its type, else a copy of its template); a type outside
  /// 1 ... 10 or a missing template is logged and skipped.
  void CreateItem(int itemType, uint64_t gold);
  /// Takes back an item whose life has ended: hidden, kept for the next drop of its type.
  void ReturnItem(Item& item);
  /// Items of this type waiting hidden to be used again.
  size_t IdleCount(int itemType) const;
  /// Shows the names of the items at rest where they can be read: the earlier item keeps its
  /// name, and a name that would overlap a name shown or lie under a later item's picture is
  /// not shown. Runs when an item comes to rest and when one is collected.
  void ArrangeNames();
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
  Item* TakeIdle(int itemType);

  static constexpr int ItemTypeCount = 10;
  /// Names shown at once at most; a busy battle has a few items at rest.
  static constexpr size_t MaxNames = 32;

  std::vector<ItemData> itemList;
  MyInfo* myInfo = nullptr;
  std::string pathBuffer;
  // Copying a template allocates, and a busy battle drops items every few frames, so collected
  // items wait here, hidden under goIdle, for the next drop of their type.
  std::array<std::vector<Item*>, ItemTypeCount> idleItems;
  engine::SceneObject* goIdle = nullptr;
};
