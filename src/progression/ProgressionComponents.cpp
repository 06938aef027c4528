#include "progression/ProgressionComponents.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/SceneLoader.h"
#include "progression/GameServiceManager.h"
#include "progression/UIItem.h"
#include "progression/UIItemManager.h"
#include "progression/UIResult.h"

void RegisterProgressionComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<GameServiceManager>("GameServiceManager", [](GameServiceManager& m, const nlohmann::json& j) {
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.msgTextPath = j.value("msgText", m.msgTextPath);
  });
  registry.Register<UIResult>("UIResult")
      .Method<&UIResult::OnClickButton1>("OnClickButton1")
      .Method<&UIResult::OnClickButton2>("OnClickButton2")
      .Method<&UIResult::OnClickButton3>("OnClickButton3");
  registry.Register<UIItemManager>("UIItemManager");
  registry.Register<UIItem>("UIItem", [](UIItem& row, const nlohmann::json& j) {
    auto it = j.find("colors");
    if (it == j.end()) return;
    row.colors.clear();
    for (const auto& c : *it) {
      engine::Color color;
      if (!c.is_string() || !engine::Color::Parse(c.get<std::string>().c_str(), color))
        throw engine::SceneDataError("'colors' must be colours like \"#RRGGBB\"");
      row.colors.push_back(color);
    }
  });
}
