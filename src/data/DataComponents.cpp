#include "data/DataComponents.h"

#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"

void RegisterDataComponents() {
  engine::ComponentRegistry::Get().Register<DataManager>("DataManager", [](DataManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.IsShowFps = j.value("IsShowFps", m.IsShowFps);
    m.Version = j.value("Version", m.Version);
    m.AssetVersion = j.value("AssetVersion", m.AssetVersion);
    m.CountryCode = j.value("CountryCode", m.CountryCode);
  });
}
