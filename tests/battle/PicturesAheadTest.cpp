// The battle tells the renderer, once, what it will show soon: its hidden parts, the drops, a
// new hero's shots and the next stage's monster, each time a monster comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/HeroManager.h"
#include "engine/Image.h"
#include "engine/PicturesAhead.h"
#include "support/GameHarness.h"

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The pictures told, shown or hidden, as a renderer collects them.
struct Told : engine::PicturesAhead {
  std::vector<std::string> names;
  void ShowSoon(const engine::SceneObject& object) override {
    if (const auto* image = object.GetComponent<engine::Image>())
      if (!image->sprite.empty()) names.push_back(image->sprite);
    for (size_t i = 0; i < object.ChildCount(); ++i) ShowSoon(*object.Child(i));
  }
};

TEST(BattlePicturesAhead, TheBattleTellsItsHiddenPartsDropsHeroShotsAndTheNextMonster) {
  GameHarness game;
  game.SetPlayer([](LocalData& d) { d.Monster = 7; });
  ASSERT_TRUE(game.Boot()) << game.error;
  Told told;
  game.scene->SetPicturesAhead(&told);
  game.Frame();
  if (game.IsShown("Canvas2d/1_Title/Title/Notice/Button")) game.Tap("Canvas2d/1_Title/Title/Notice/Button");
  game.Run(1.5);
  ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start"));
  game.Run(1.5);
  EXPECT_TRUE(Has(told.names, "Monster_08")) << "the next stage's monster";
  EXPECT_FALSE(Has(told.names, "Monster_09"));
  EXPECT_TRUE(Has(told.names, "Wizard_Attack")) << "the wizard's hidden shooting pose";
  EXPECT_TRUE(Has(told.names, "SpaceMonster")) << "the boss mode";
  for (const char* item : {"Item_01", "Item_05", "Item_10"}) EXPECT_TRUE(Has(told.names, item)) << item;
  EXPECT_FALSE(Has(told.names, "HeroMagic_03"));

  told.names.clear();
  HeroManager::Instance()->CreateHero(3, true);
  EXPECT_TRUE(Has(told.names, "Hero_03"));
  EXPECT_TRUE(Has(told.names, "HeroMagic_03"));
  game.scene->SetPicturesAhead(nullptr);
}

}  // namespace
