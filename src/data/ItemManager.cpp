#include "data/ItemManager.h"

#include <cmath>

#include "battle/BattleMath.h"
#include "battle/Game.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemType.h"
#include "data/MyInfo.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/AssetLoader.h"
#include "framework/SoundManager.h"

namespace {

constexpr int Type(ItemType t) { return static_cast<int>(t); }

struct Chance {
  ItemType type;
  int hundredths;
};

// A space-monster hit: everything but Metal, the three rare materials at a lower chance.
constexpr Chance BossDrops[] = {
    {ItemType::GoldPouch, 50}, {ItemType::PowerStone, 50},   {ItemType::HeroStone, 50},
    {ItemType::Crystal, 50},   {ItemType::Blueprint, 50},    {ItemType::LifeStone, 50},
    {ItemType::Biburalnum, 20}, {ItemType::Angdamantium, 20}, {ItemType::Antimetal, 20},
};

// The materials a kill may add after its pouch and two stones.
constexpr Chance DeathDrops[] = {
    {ItemType::Metal, 3000}, {ItemType::Crystal, 1500}, {ItemType::Blueprint, 3000}, {ItemType::LifeStone, 3000}};

// A kill lists at most a pouch, two stones and four materials.
constexpr size_t MaxDrops = 3 + sizeof(DeathDrops) / sizeof(DeathDrops[0]);

}  // namespace

void ItemManager::Awake() {
  static_assert(ItemTypeCount == DataManager::TotalItemCount);
  if (engine::SceneObject* parent = GetObject()->Parent()) game = parent->GetComponent<Game>();
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
  itemList.reserve(MaxDrops);
  pathBuffer.reserve(32);
  // Room for the items a busy battle keeps of each type, so taking one back allocates nothing.
  for (auto& idle : idleItems) idle.reserve(32);
}

bool ItemManager::Roll(int hundredths) { return BattleMath::Random().Range(0, 10000) < hundredths; }

bool ItemManager::GetRandom(float percent) {
  return percent / 100.0f * 10000.0f > static_cast<float>(BattleMath::Random().Range(0, 10000));
}

uint64_t ItemManager::GetGold() const {
  const int level = myInfo ? myInfo->GetLevel(0) : 0;
  const float base = std::pow(1.2f, static_cast<float>(level)) * 100.0f;
  const float spread = base / 10.0f;
  const float value = base + BattleMath::Random().Range(-spread, spread);
  // Far beyond the magic's top level the float leaves the range of a whole 64-bit amount.
  if (!(value > 0.0f)) return 0;
  if (value >= 18446744073709551616.0f) return UINT64_MAX;
  return static_cast<uint64_t>(value);
}

void ItemManager::Create(CreateType type) {
  switch (type) {
    case CreateType::MonsterAttack:
      if (Roll(50)) CreateItem(Type(ItemType::GoldPouch), GetGold());
      if (Roll(50)) CreateItem(Type(ItemType::PowerStone), 0);
      if (Roll(20)) CreateItem(Type(ItemType::HeroStone), 0);
      break;
    case CreateType::BossAttack:
      for (const Chance& c : BossDrops)
        if (Roll(c.hundredths)) CreateItem(Type(c.type), c.type == ItemType::GoldPouch ? GetGold() : 0);
      break;
    case CreateType::MonsterDeath:
      // A release still running from an earlier kill would walk the new list with the old count.
      StopRoutine("Release");
      itemList.clear();
      count = 0;
      itemList.push_back({Type(ItemType::GoldPouch), GetGold()});
      itemList.push_back({Type(ItemType::PowerStone), 0});
      itemList.push_back({Type(ItemType::HeroStone), 0});
      for (const Chance& c : DeathDrops)
        if (Roll(c.hundredths)) itemList.push_back({Type(c.type), 0});
      StartRoutine(Release(), "Release");
      break;
  }
}

engine::Routine ItemManager::Release() {
  while (static_cast<size_t>(count) < itemList.size()) {
    timer = 0;
    while (timer < ReleaseInterval) {
      timer += engine::Time::deltaTime();
      co_await engine::WaitForFrames{1};
    }
    const ItemData drop = itemList[static_cast<size_t>(count)];
    // Only the pouch, first in the list, carries its value.
    CreateItem(drop.type, count == 0 ? drop.value : 0);
    ++count;
  }
}

void ItemManager::CreateItem(int itemType, uint64_t gold) {
  if (itemType < Type(ItemType::GoldPouch) || itemType > DataManager::TotalItemCount) {
    core::LogWarning(core::Format("ItemManager.CreateItem():: No item of type {0}", itemType));
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("ItemDrop", false);
  if (game) game->Shake();
  Item* item = TakeIdle(itemType);
  if (!item) {
    core::FormatTo(pathBuffer, "Prefabs/Item_{0:00}", itemType);
    item = AssetLoader::Instantiate<Item>(pathBuffer, GetObject());
  }
  if (!item) {
    core::LogError("ItemManager.CreateItem():: No item template " + pathBuffer);
    return;
  }
  item->Init(GetObject(), game, itemType, gold);
  platform::RandomSource& random = BattleMath::Random();
  const float x = random.Range(-100.0f, 101.0f);
  const float y = random.Range(-100.0f, 51.0f);
  item->Appear({x, y});
}

Item* ItemManager::TakeIdle(int itemType) {
  std::vector<Item*>& idle = idleItems[static_cast<size_t>(itemType - 1)];
  if (idle.empty()) return nullptr;
  Item* item = idle.back();
  idle.pop_back();
  return item;
}

size_t ItemManager::IdleCount(int itemType) const {
  if (itemType < 1 || itemType > ItemTypeCount) return 0;
  return idleItems[static_cast<size_t>(itemType - 1)].size();
}

namespace {

struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// An object's rectangle in the manager's space, offset by `at`, with `air` around it.
Box BoxOf(const engine::SceneObject& o, engine::Vector3 at, float air) {
  const auto* rect = o.GetComponent<engine::RectTransform>();
  const engine::Vector2 size = rect ? rect->Size() : engine::Vector2{0, 0};
  const engine::Vector2 pivot = rect ? rect->pivot : engine::Vector2{0.5f, 0.5f};
  const float x = at.x - pivot.x * size.x, y = at.y - pivot.y * size.y;
  return {x - air, y - air, x + size.x + air, y + size.y + air};
}

}  // namespace

// Items are drawn in the order of their objects, so a later item's picture would hide an
// earlier item's name: a name shows only clear of the names shown before it and of the
// pictures drawn after it.
void ItemManager::ArrangeNames() {
  constexpr float Air = 4;
  std::array<Box, MaxNames> pictures, names;
  std::array<Item*, MaxNames> resting{};
  size_t count = 0, shown = 0;
  engine::SceneObject* self = GetObject();
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    Item* item = self->Child(i)->GetComponent<Item>();
    engine::SceneObject* name = item ? item->NameObject() : nullptr;
    if (!name) continue;
    if (!item->IsShow() || item->IsGet() || count == MaxNames) {
      name->SetActive(false);
      continue;
    }
    resting[count] = item;
    pictures[count++] = BoxOf(*item->GetObject(), item->GetTransform().LocalPosition(), 0);
  }
  for (size_t i = 0; i < count; ++i) {
    Item& item = *resting[i];
    engine::SceneObject& name = *item.NameObject();
    const Box box = BoxOf(name, item.GetTransform().LocalPosition() + name.GetTransform().LocalPosition(), Air);
    bool show = true;
    for (size_t j = 0; show && j < shown; ++j) show = !box.Overlaps(names[j]);
    for (size_t j = i + 1; show && j < count; ++j) show = !box.Overlaps(pictures[j]);
    if (show) names[shown++] = box;
    name.SetActive(show);
  }
}

void ItemManager::ReturnItem(Item& item) {
  engine::SceneObject* o = item.GetObject();
  engine::Scene* scene = o->GetScene();
  if (!scene || (goIdle && o->Parent() == goIdle)) return;
  const int itemType = item.Type();
  if (itemType < 1 || itemType > ItemTypeCount) {
    scene->Destroy(o);
    return;
  }
  if (!goIdle) {
    goIdle = scene->CreateObject("Idle", GetObject());
    goIdle->SetActive(false);
  }
  // Hiding stops the item's routines.
  item.SetActive(false);
  o->SetParent(goIdle);
  idleItems[static_cast<size_t>(itemType - 1)].push_back(&item);
}
