#include "progression/ProgressionComponents.h"

#include <string>

#include "engine/ComponentRegistry.h"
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

// The collections and the achievements.
void RegisterCollections(engine::ComponentRegistry& registry) {
  registry.Register<UIMagicManager>("UIMagicManager");
  registry.Register<UIMagic>("UIMagic");
  registry.Register<UIMonsterManager>("UIMonsterManager");
  registry.Register<UIMonster>("UIMonster");
  registry.Register<UIHeroManager>("UIHeroManager", [](UIHeroManager& m, engine::SceneSettings& j) {
    m.heroSprites = j.Strings("heroSprites", m.heroSprites);
    m.itemSprites = j.Strings("itemSprites", m.itemSprites);
  });
  registry.Register<UIHero>("UIHero")
      .Method<&UIHero::OnClickCreateButton>("OnClickCreateButton")
      .Method<&UIHero::OnClickBuyButton>("OnClickBuyButton");
  registry.Register<UIAchievementManager>("UIAchievementManager", [](UIAchievementManager& m, engine::SceneSettings& j) {
    m.gradeSprites = j.Strings("gradeSprites", m.gradeSprites);
    m.sprites = j.Strings("sprites", m.sprites);
    m.rewardSprites = j.Strings("rewardSprites", m.rewardSprites);
  }).Method<&UIAchievementManager::OnClickAchievementButton>("OnClickAchievementButton");
  registry.Register<UIAchievement>("UIAchievement").Method<&UIAchievement::OnClickRewardButton>("OnClickRewardButton");
}

}  // namespace

void RegisterProgressionComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<GameServiceManager>("GameServiceManager", [](GameServiceManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
    m.msgTextPath = j.Value("msgText", m.msgTextPath);
  });
  registry.Register<UIResult>("UIResult")
      .Method<&UIResult::OnClickButton1>("OnClickButton1")
      .Method<&UIResult::OnClickButton2>("OnClickButton2")
      .Method<&UIResult::OnClickButton3>("OnClickButton3");
  registry.Register<UIItemManager>("UIItemManager");
  registry.Register<UIUpgradeManager>("UIUpgradeManager", [](UIUpgradeManager& m, engine::SceneSettings& j) {
    if (!j.Find("sprites")) return;
    std::vector<std::string> sprites = j.Strings("sprites", {});
    if (sprites.size() != 12) return j.Fail("'sprites' must name the 12 upgrade icons");
    m.sprites = std::move(sprites);
  });
  registry.Register<UpgradeManager>("UpgradeManager", [](UpgradeManager& m, engine::SceneSettings& j) {
    m.cost = j.Value("cost", m.cost);
    m.count = j.Value("count", m.count);
    m.clickPower = j.Value("clickPower", m.clickPower);
    m.itemName = j.Value("itemName", m.itemName);
    m.standard = j.ColorValue("standard", m.standard, "\"#RRGGBB\"");
    m.affordable = j.ColorValue("affordable", m.affordable, "\"#RRGGBB\"");
    m.sliderValue = j.Value("sliderValue", m.sliderValue);
  });
  registry.Register<UIComplete>("UIComplete").Method<&UIComplete::OnClickConfirmButton>("OnClickConfirmButton");
  registry.Register<PresentationClip>("PresentationClip", [](PresentationClip& s, engine::SceneSettings& j) {
    s.raySpeed = j.Value("raySpeed", s.raySpeed);
    s.startScale = j.Value("startScale", s.startScale);
  });
  registry.Register<UIItem>("UIItem", [](UIItem& row, engine::SceneSettings& j) {
    if (!j.Find("colors")) return;
    std::vector<engine::Color> colors;
    for (const std::string& text : j.Strings("colors", {})) {
      engine::Color color;
      if (!engine::Color::Parse(text.c_str(), color)) return j.Fail("'colors' must be colours like \"#RRGGBB\"");
      colors.push_back(color);
    }
    if (j.Failed()) return;
    row.colors = std::move(colors);
  });
  RegisterCollections(registry);
}
