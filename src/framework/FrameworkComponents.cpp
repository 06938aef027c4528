#include "framework/FrameworkComponents.h"

#include "engine/ComponentRegistry.h"
#include "framework/ApplicationManager.h"
#include "framework/GameManager.h"
#include "framework/SoundManager.h"

void RegisterFrameworkComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<ApplicationManager>("ApplicationManager", [](ApplicationManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
  });
  registry.Register<GameManager>("GameManager", [](GameManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
  });
  registry.Register<SoundManager>("SoundManager", [](SoundManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.isDebugLog = j.value("isDebugLog", false);
  });
}
