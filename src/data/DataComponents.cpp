/*
 * Registers five data components by name with the engine's registry, two of them with a loader
 * that fills their fields from JSON.
 */
#include "data/DataComponents.h"

#include "data/BonusItem.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemManager.h"
#include "data/StoneItem.h"
#include "engine/ComponentRegistry.h"

void RegisterDataComponents() {
  // A key missing from the JSON keeps the value the component already has, except isDontDestroy,
  // which falls back to true.
  engine::ComponentRegistry::Get().Register<DataManager>("DataManager", [](DataManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.IsShowFps = j.value("IsShowFps", m.IsShowFps);
    m.Version = j.value("Version", m.Version);
    m.AssetVersion = j.value("AssetVersion", m.AssetVersion);
    m.CountryCode = j.value("CountryCode", m.CountryCode);
  });
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<Item>("Item", [](Item& i, const nlohmann::json& j) {
    i.duration = j.value("duration", i.duration);
    i.gravity = j.value("gravity", i.gravity);
  }).Method<&Item::OnClickItemButton>("OnClickItemButton");
  registry.Register<ItemManager>("ItemManager");
  registry.Register<StoneItem>("StoneItem");
  registry.Register<BonusItem>("BonusItem");
}
