#include "battle/BattleComponents.h"

#include <string>
#include <vector>

#include "battle/Blink.h"
#include "battle/BossMonster.h"
#include "battle/CurvedMagic.h"
#include "battle/DoctorStress.h"
#include "battle/DoctorStress2.h"
#include "battle/Game.h"
#include "battle/HeroCurvedMagic.h"
#include "battle/HeroMagic.h"
#include "battle/Magic.h"
#include "battle/Monster.h"
#include "battle/MonsterManager.h"
#include "battle/Score.h"
#include "battle/Shake.h"
#include "battle/Spark.h"
#include "battle/Star.h"
#include "battle/UIStarEffect.h"
#include "core/Format.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"

namespace {

using Json = nlohmann::json;

std::vector<std::string> ReadNames(engine::SceneSettings& j, const char* key, std::vector<std::string> fallback) {
  return j.Strings(key, std::move(fallback));
}

template <class T>
void ReadCurve(T& shot, engine::SceneSettings& j) {
  shot.sprites = ReadNames(j, "sprites", shot.sprites);
  shot.isRotation = j.Value("isRotation", shot.isRotation);
  shot.rotationSpeed = j.Value("rotationSpeed", shot.rotationSpeed);
}

void RegisterBehaviours() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<Magic>("Magic", [](Magic& m, engine::SceneSettings& j) { m.sprites = ReadNames(j, "sprites", m.sprites); });
  registry.Register<CurvedMagic>("CurvedMagic", [](CurvedMagic& m, engine::SceneSettings& j) { ReadCurve(m, j); });
  registry.Register<HeroMagic>("HeroMagic",
                               [](HeroMagic& m, engine::SceneSettings& j) { m.sprites = ReadNames(j, "sprites", m.sprites); });
  registry.Register<HeroCurvedMagic>("HeroCurvedMagic", [](HeroCurvedMagic& m, engine::SceneSettings& j) { ReadCurve(m, j); });
  registry.Register<Monster>("Monster");
  registry.Register<BossMonster>("BossMonster",
                                 [](BossMonster& m, engine::SceneSettings& j) { m.sprites = ReadNames(j, "sprites", m.sprites); });
  registry.Register<MonsterManager>("MonsterManager", [](MonsterManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", false);
  });
  registry.Register<Score>("Score", [](Score& s, engine::SceneSettings& j) { s.gravity = j.Value("gravity", s.gravity); });
  registry.Register<Spark>("Spark", [](Spark& s, engine::SceneSettings& j) { s.gravity = j.Value("gravity", s.gravity); });
  registry.Register<Star>("Star", [](Star& s, engine::SceneSettings& j) { s.gravity = j.Value("gravity", s.gravity); });
  registry.Register<Shake>("Shake", [](Shake& s, engine::SceneSettings& j) { s.shakeLength = j.Value("shakeLength", s.shakeLength); });
  registry.Register<Blink>("Blink");
  registry.Register<UIStarEffect>("UIStarEffect").Method<&UIStarEffect::OnPlayStarSound>("OnPlayStarSound");
  registry.Register<DoctorStress>("DoctorStress", [](DoctorStress& d, engine::SceneSettings& j) {
    d.iosWizardSprites = ReadNames(j, "iosWizardSprites", d.iosWizardSprites);
  });
  registry.Register<DoctorStress2>("DoctorStress2", [](DoctorStress2& d, engine::SceneSettings& j) {
    d.iosWizardSprites = ReadNames(j, "iosWizardSprites", d.iosWizardSprites);
  });
  registry.Register<Game>("Game", [](Game& g, engine::SceneSettings& j) { g.itemSprites = ReadNames(j, "itemSprites", g.itemSprites); })
      .Method<&Game::OnClickAttack>("OnClickAttack")
      .Method<&Game::OnClickHomeButton>("OnClickHomeButton")
      .Method<&Game::OnClickPowerStoneButton>("OnClickPowerStoneButton")
      .Method<&Game::OnClickHeroStoneButton>("OnClickHeroStoneButton")
      .Method<&Game::OnClickSuperPowerButton>("OnClickSuperPowerButton")
      .Method<&Game::OnClickCrystalButton>("OnClickCrystalButton")
      .Method<&Game::OnClickAutoFireButton>("OnClickAutoFireButton")
      .Method<&Game::OnClickTimeStopperButton>("OnClickTimeStopperButton")
      .Method<&Game::OnClickRubyButton>("OnClickRubyButton")
      .Method<&Game::OnClickGoldButton>("OnClickGoldButton")
      .Method<&Game::OnClickUpgradeButton>("OnClickUpgradeButton")
      .Method<&Game::OnClickAchievementButton>("OnClickAchievementButton")
      .Method<&Game::OnClickItemsButton>("OnClickItemsButton")
      .Method<&Game::OnClickMagicsButton>("OnClickMagicsButton")
      .Method<&Game::OnClickHeroesButton>("OnClickHeroesButton")
      .Method<&Game::OnClickMonstersButton>("OnClickMonstersButton")
      .Method<&Game::OnClickShopButton>("OnClickShopButton")
      .Method<&Game::OnClickItemShopButton>("OnClickItemShopButton")
      .Method<&Game::OnUpgrade>("OnUpgrade")
      .Method<&Game::OnRanking>("OnRanking")
      .Method<&Game::OnNextMonster>("OnNextMonster")
      .Method<&Game::OnRetry>("OnRetry")
      .Method<&Game::OnConfirm>("OnConfirm");
}

// Every third magic look arcs, the rest fly straight; among the heroes 2, 5 and 8 arc.
bool IsCurvedMagic(int number) { return number % 3 == 0; }
bool IsCurvedHeroMagic(int number) { return number % 3 == 2; }

// A shot: the root carries the behaviour and the trigger circle; "Magic" is the scaled picture
// (shots scale from 0.2 at the first magic level, so the picture is laid out large enough to
// read at that size) and "Critical" the marker placed over it.
Json ShotObject(const std::string& name, const std::string& behaviour, const std::string& sprite, bool withCritical) {
  // In these brace lists, a list made up solely of pairs that start with a string becomes a JSON
  // object, and other lists become arrays. So {280, 280} is an array of two numbers, while the
  // extra braces around a component make "components" an array of objects.
  Json children = Json::array();
  children.push_back({{"name", "Magic"},
                      {"rect", {280, 280}},
                      {"components", {{{"type", "Image"}, {"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}}}}});
  // Only shots built with this flag have a "Critical" child at all, and it starts inactive. Code
  // that looks it up on a hero shot will not find one.
  if (withCritical)
    children.push_back({{"name", "Critical"},
                        {"active", false},
                        {"rect", {100, 30}},
                        {"components",
                         {{{"type", "Text"}, {"text", "CRITICAL"}, {"fontSize", 22}, {"bold", true},
                           {"color", "#FF3030"}, {"outline", true}}}}});
  return {{"name", name},
          {"rect", {60, 60}},
          {"components",
           {{{"type", behaviour}}, {{"type", "Collider2D"}, {"shape", "circle"}, {"radius", 30}, {"layer", Game::ShotLayer}}}},
          {"children", children}};
}

// A monster stands on its root (the appear and death squashes keep its feet in place); its
// layout rectangle is the figure above its feet. The trigger box covers the target with the
// shots' random height spread around it.
Json MonsterObject(const std::string& name, const std::string& sprite) {
  // The figure's numbers depend on each other. With the pivot at the bottom centre, an offset of
  // 170 and a height of 340 make the box span 0 to 340 above the feet, and the picture and
  // "Target" use the same 170. Changing the height means changing all of them.
  return {{"name", name},
          {"rect", {{"size", {340, 340}}, {"pivot", {0.5, 0}}}},
          {"components",
           {{{"type", "Monster"}},
            {{"type", "Collider2D"}, {"shape", "box"}, {"size", {300, 340}}, {"offset", {0, 170}}, {"layer", Game::MonsterLayer}}}},
          {"children",
           {{{"name", "Shadow"}, {"position", {0, 0}}, {"rect", {300, 60}}, {"components", {{{"type", "Image"}, {"sprite", "Shadow"}, {"raycastTarget", false}}}}},
            {{"name", "Image"}, {"position", {0, 170}}, {"rect", {340, 340}}, {"components", {{{"type", "Image"}, {"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}}}}},
            {{"name", "Target"}, {"position", {0, 170}}}}}};
}

// No gravity is given here or for the spark, so both keep the default from their class.
Json ScoreObject() {
  return {{"name", "Score"},
          {"position", {0, 0}},
          {"rect", {300, 60}},
          {"components",
           {{{"type", "Text"}, {"text", "+"}, {"fontSize", 40}, {"bold", true}, {"outline", true}, {"outlineColor", "#FFFFFF"}},
            {{"type", "Score"}}}}};
}

Json SparkObject() {
  return {{"name", "Spark"},
          {"rect", {24, 24}},
          {"components", {{{"type", "Image"}, {"sprite", "Spark"}, {"raycastTarget", false}}, {{"type", "Spark"}}}}};
}

// A failed build is logged and skipped, so one bad description does not stop the remaining
// templates from being added. On success the built object is moved into the resources, and this
// function no longer owns it.
void AddTemplate(const std::string& path, const Json& object) {
  std::string error;
  auto built = engine::SceneLoader::BuildObject(object, path, &error);
  if (!built) {
    core::LogError("BattleComponents.AddTemplate():: " + error);
    return;
  }
  engine::Resources::Get().AddTemplate(path, std::move(built));
}

}  // namespace

void RegisterBattleComponents() { RegisterBehaviours(); }

// Numbers start at 1 and include the total. One name serves as object name, sprite name and end of
// the path: 3 gives Magic_03, stored as "Prefabs/Magic_03". As 3 % 3 is 0 it gets CurvedMagic,
// whereas HeroMagic_03 flies straight and HeroMagic_02 arcs.
void AddBattleTemplates() {
  for (int n = 1; n <= DataManager::TotalMagicCount; ++n) {
    const std::string name = core::Format("Magic_{0:00}", n);
    AddTemplate("Prefabs/" + name, ShotObject(name, IsCurvedMagic(n) ? "CurvedMagic" : "Magic", name, true));
  }
  for (int n = 1; n <= DataManager::TotalHeroCount; ++n) {
    const std::string name = core::Format("HeroMagic_{0:00}", n);
    AddTemplate("Prefabs/" + name, ShotObject(name, IsCurvedHeroMagic(n) ? "HeroCurvedMagic" : "HeroMagic", name, false));
  }
  for (int n = 1; n <= DataManager::TotalMonsterCount; ++n) {
    const std::string name = core::Format("Monster_{0:00}", n);
    AddTemplate("Prefabs/" + name, MonsterObject(name, name));
  }
  AddTemplate("Prefabs/Score", ScoreObject());
  AddTemplate("Prefabs/Spark", SparkObject());
}
