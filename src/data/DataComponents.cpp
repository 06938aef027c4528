#include "data/DataComponents.h"

#include "data/BonusItem.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/ItemManager.h"
#include "data/StoneItem.h"
#include "engine/ComponentRegistry.h"

void RegisterDataComponents() {
  engine::ComponentRegistry::Get().Register<DataManager>("DataManager", [](DataManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
    m.IsShowFps = j.Value("IsShowFps", m.IsShowFps);
    m.Version = j.Value("Version", m.Version);
    m.AssetVersion = j.Value("AssetVersion", m.AssetVersion);
    m.CountryCode = j.Value("CountryCode", m.CountryCode);
  });
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<Item>("Item", [](Item& i, engine::SceneSettings& j) {
    i.duration = j.Value("duration", i.duration);
    i.gravity = j.Value("gravity", i.gravity);
  }).Method<&Item::OnClickItemButton>("OnClickItemButton");
  registry.Register<ItemManager>("ItemManager");
  registry.Register<StoneItem>("StoneItem");
  registry.Register<BonusItem>("BonusItem");
}
