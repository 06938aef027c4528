/*
 * Registers the progression behaviours under the names that scene data uses, some with a reader
 * for their settings and some with click handlers that are found by name. A reader runs on a
 * component and its JSON and overwrites members, mostly keeping the present value where a key is
 * absent. Malformed colours and a wrong number of upgrade icons stop the load with a
 * SceneDataError. RegisterProgressionComponents is the single entry point and also registers the
 * collections.
 */
#include "progression/ProgressionComponents.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/SceneLoader.h"
#include "progression/GameServiceManager.h"
#include "progression/PresentationClip.h"
#include "progression/UIAchievement.h"
#include "progression/UIAchievementManager.h"
#include "progression/UIComplete.h"
#include "progression/UIHero.h"
#include "progression/UIHeroManager.h"
#include "progression/UIItem.h"
#include "progression/UIItemManager.h"
#include "progression/UIMagic.h"
#include "progression/UIMagicManager.h"
#include "progression/UIMonster.h"
#include "progression/UIMonsterManager.h"
#include "progression/UIResult.h"
#include "progression/UIUpgradeManager.h"
#include "progression/UpgradeManager.h"

namespace {

// Only an absent key gives the fallback. A key that is present but is not a string, or does not
// parse as a colour, throws, so a typing error in the scene data does not pass as the default.
engine::Color ReadColor(const nlohmann::json& j, const char* key, engine::Color fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  engine::Color color;
  if (!it->is_string() || !engine::Color::Parse(it->get<std::string>().c_str(), color))
    throw engine::SceneDataError(std::string("'") + key + "' must be a colour like \"#RRGGBB\"");
  return color;
}

}  // namespace

namespace {

// The collections and the achievements.
void RegisterCollections(engine::ComponentRegistry& registry) {
  registry.Register<UIMagicManager>("UIMagicManager");
  registry.Register<UIMagic>("UIMagic");
  registry.Register<UIMonsterManager>("UIMonsterManager");
  registry.Register<UIMonster>("UIMonster");
  registry.Register<UIHeroManager>("UIHeroManager", [](UIHeroManager& m, const nlohmann::json& j) {
    m.heroSprites = engine::ReadStrings(j, "heroSprites", m.heroSprites);
    m.itemSprites = engine::ReadStrings(j, "itemSprites", m.itemSprites);
  });
  // The strings are the names the handlers are registered under, separate from the C++
  // identifiers. Renaming a method leaves its registered name alone, and changing a string breaks
  // whatever refers to it.
  registry.Register<UIHero>("UIHero")
      .Method<&UIHero::OnClickCreateButton>("OnClickCreateButton")
      .Method<&UIHero::OnClickBuyButton>("OnClickBuyButton");
  // The order inside these lists matters: UIAchievement indexes `sprites` by achievement id,
  // `gradeSprites` by the grade reached and `rewardSprites` by the reward type's number.
  registry.Register<UIAchievementManager>("UIAchievementManager", [](UIAchievementManager& m, const nlohmann::json& j) {
    m.gradeSprites = engine::ReadStrings(j, "gradeSprites", m.gradeSprites);
    m.sprites = engine::ReadStrings(j, "sprites", m.sprites);
    m.rewardSprites = engine::ReadStrings(j, "rewardSprites", m.rewardSprites);
  }).Method<&UIAchievementManager::OnClickAchievementButton>("OnClickAchievementButton");
  registry.Register<UIAchievement>("UIAchievement").Method<&UIAchievement::OnClickRewardButton>("OnClickRewardButton");
}

}  // namespace

void RegisterProgressionComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<GameServiceManager>("GameServiceManager", [](GameServiceManager& m, const nlohmann::json& j) {
    // Without the key the flag becomes true whatever the member held before, unlike the settings
    // that fall back to their own present value.
    m.isDontDestroy = j.value("isDontDestroy", true);
    m.msgTextPath = j.value("msgText", m.msgTextPath);
  });
  registry.Register<UIResult>("UIResult")
      .Method<&UIResult::OnClickButton1>("OnClickButton1")
      .Method<&UIResult::OnClickButton2>("OnClickButton2")
      .Method<&UIResult::OnClickButton3>("OnClickButton3");
  registry.Register<UIItemManager>("UIItemManager");
  registry.Register<UIUpgradeManager>("UIUpgradeManager", [](UIUpgradeManager& m, const nlohmann::json& j) {
    auto it = j.find("sprites");
    // No list at all leaves the icons as they are. A list that is present has to hold exactly 12
    // entries, so 11 or 13 throw before the member is touched.
    if (it == j.end()) return;
    if (!it->is_array() || it->size() != 12) throw engine::SceneDataError("'sprites' must name the 12 upgrade icons");
    m.sprites = it->get<std::vector<std::string>>();
  });
  registry.Register<UpgradeManager>("UpgradeManager", [](UpgradeManager& m, const nlohmann::json& j) {
    // json::value falls back only when the key is absent; a value of an incompatible type throws
    // instead.
    m.cost = j.value("cost", m.cost);
    m.count = j.value("count", m.count);
    m.clickPower = j.value("clickPower", m.clickPower);
    m.itemName = j.value("itemName", m.itemName);
    m.standard = ReadColor(j, "standard", m.standard);
    m.affordable = ReadColor(j, "affordable", m.affordable);
    m.sliderValue = j.value("sliderValue", m.sliderValue);
  });
  registry.Register<UIComplete>("UIComplete").Method<&UIComplete::OnClickConfirmButton>("OnClickConfirmButton");
  registry.Register<PresentationClip>("PresentationClip", [](PresentationClip& s, const nlohmann::json& j) {
    s.raySpeed = j.value("raySpeed", s.raySpeed);
    s.startScale = j.value("startScale", s.startScale);
  });
  registry.Register<UIItem>("UIItem", [](UIItem& row, const nlohmann::json& j) {
    auto it = j.find("colors");
    if (it == j.end()) return;
    // The data's colours replace the list and are not added to it, so an empty array leaves the
    // row with none. Without the key, the return above keeps the present colours.
    row.colors.clear();
    for (const auto& c : *it) {
      engine::Color color;
      if (!c.is_string() || !engine::Color::Parse(c.get<std::string>().c_str(), color))
        throw engine::SceneDataError("'colors' must be colours like \"#RRGGBB\"");
      row.colors.push_back(color);
    }
  });
  RegisterCollections(registry);
}
