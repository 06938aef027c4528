// The magics, monsters, heroes and achievements popups drawn offscreen in English and Korean:
// every text of theirs, in every look of their cards and with the longest values a player
// meets, fits inside its box as the renderer lays it out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "data/ItemType.h"
#include "data/PrefsSerializer.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "progression/UIAchievement.h"
#include "progression/UIAchievementManager.h"
#include "sdl_game/TextFit.h"
#include "support/GameHarness.h"

namespace {

// A player at the end of the game: every magic and monster met, half the heroes made, the
// materials and crystals of a long game, and the largest gold.
void Veteran(LocalData& d) {
  d.Levels = {200, 150, 100, 10, 10, 8, 10, 120, 10, 9, 0};
  d.Monster = 150;
  d.Crystal = 1234567;
  d.Gold = *core::Decimal::Parse("123456789012345678901");
  for (int hero = 1; hero <= 5; ++hero) d.Heroes.Add(hero);
  for (int kind = static_cast<int>(ItemType::Metal); kind <= static_cast<int>(ItemType::Antimetal); ++kind)
    d.Items.Set(kind, 999);
}

// A new player with no materials but crystals enough to buy: every hero card offers its price.
void Buyer(LocalData& d) { d.Crystal = 99999; }

class CollectionsTextFitTest : public ::testing::TestWithParam<platform::SystemLanguage> {
 protected:
  CollectionsTextFitTest()
      : target(1280, 720),
        drawer(target.Renderer(), [this](std::string_view name) { return library.Get(name); },
               backend::FontLocator::Find()) {}

  void Boot(const std::function<void(LocalData&)>& player, const std::vector<std::pair<int, int>>& collected = {}) {
    game.system.language = GetParam();
    game.SetPlayer(player);
    LocalDataEx ex = LocalDataEx::NewPlayer();
    for (auto [id, grade] : collected) ex.Achievements.Set(id, static_cast<uint8_t>(grade));
    ASSERT_TRUE(PrefsSerializer::Save(MyInfo::LocalDataExKey, ex));
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
    game.Frame();
    popups = PopupManager::Instance();
  }

  /// Opens the popup and checks every text of it, cards scrolled away included.
  void ExpectPopupFits(PopupType type, const std::string& when) {
    popups->Show(type);
    game.Run(0.2);
    drawer.Draw(*game.scene, target.Width(), target.Height());
    ExpectAllFit(*popups->GetPopup(type)->GetObject(), when);
  }

  void ExpectAllFit(const engine::SceneObject& root, const std::string& when) {
    for (const TextMisfit& m : MisfittingTexts(drawer, root)) ADD_FAILURE() << when << ": " << m.Describe();
  }

  art::SpriteLibrary library;
  backend::SdlOffscreen target;
  backend::SdlRenderer drawer;
  GameHarness game;
  PopupManager* popups = nullptr;
};

TEST_P(CollectionsTextFitTest, EveryCardOfTheCollectionsFitsOpenAndLocked) {
  Boot(Veteran);
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  // Open: every magic's and every monster's title and name; the heroes made and ready.
  ExpectPopupFits(PopupType::Magics, "magics, all open");
  popups->Hide();
  ExpectPopupFits(PopupType::Monsters, "monsters, all open");
  popups->Hide();
  ExpectPopupFits(PopupType::Heroes, "heroes, made and ready");
}

TEST_P(CollectionsTextFitTest, LockedCardsAndHeroesForSaleFit) {
  Boot(Buyer);
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  ExpectPopupFits(PopupType::Magics, "magics, locked");
  popups->Hide();
  ExpectPopupFits(PopupType::Monsters, "monsters, locked");
  popups->Hide();
  ExpectPopupFits(PopupType::Heroes, "heroes for sale");
}

TEST_P(CollectionsTextFitTest, AchievementRowsFitInEveryStateWithTheirReward) {
  // Magic upgrade complete, the monster hunt and the heroes waiting to be collected, the rest
  // in progress; the largest percentages and missions.
  Boot(Veteran, {{0, 10}, {1, 9}, {5, 8}});
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  ExpectPopupFits(PopupType::Achievements, "achievements");
  auto* achievements = popups->GetPopup<UIAchievementManager>(PopupType::Achievements);
  for (UIAchievement* row : achievements->Rows()) {
    const std::string name = row->GetObject()->Name();
    for (UIAchievement::ButtonType look :
         {UIAchievement::ButtonType::Reward, UIAchievement::ButtonType::Progress, UIAchievement::ButtonType::Complete}) {
      row->SetButton(look);
      ExpectAllFit(*row->GetObject(), name + " in look " + std::to_string(static_cast<int>(look)));
    }
    row->Set();
  }
  // The reward rising from a row that is collected.
  UIAchievement* hunt = achievements->Rows()[0];
  ASSERT_EQ(hunt->Type(), UIAchievement::ButtonType::Reward);
  hunt->OnClickRewardButton();
  game.Run(0.3);
  drawer.Draw(*game.scene, target.Width(), target.Height());
  ASSERT_TRUE(hunt->GetObject()->Find("Rewards")->ActiveInHierarchy());
  ExpectAllFit(*hunt->GetObject()->Find("Rewards"), "reward");
}

INSTANTIATE_TEST_SUITE_P(Languages, CollectionsTextFitTest,
                         ::testing::Values(platform::SystemLanguage::English, platform::SystemLanguage::Korean),
                         [](const auto& info) {
                           return info.param == platform::SystemLanguage::Korean ? "Korean" : "English";
                         });

}  // namespace
