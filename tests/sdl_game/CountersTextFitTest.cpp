// Every counter of the lobby, the battle's HUD, the shops and the popups drawn offscreen in
// English and Korean with the longest figures the records allow: gold up to the largest
// Decimal, stage 2,147,483,647, every count at the int maximum. A counter shrinks to fit its
// box on one line, down to a floor at which 24 digits with separators still fit whole; a longer
// figure is cut at its box, never broken over a second line.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "data/ItemData.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "progression/UIResult.h"
#include "sdl_game/TextFit.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Popups = "Canvas2d/4_Popup/Popups/";
// 24 digits with their separators: the longest figure a counter shows whole.
constexpr const char* WholeFigure = "999,999,999,999,999,999,999,999";

class CountersTextFitTest : public ::testing::TestWithParam<platform::SystemLanguage> {
 protected:
  CountersTextFitTest()
      : target(1280, 720),
        drawer(target.Renderer(), [this](std::string_view name) { return library.Get(name); },
               backend::FontLocator::Find()) {}

  void Boot() {
    game.system.language = GetParam();
    game.SetPlayer([](LocalData& d) {
      d.Gold = core::Decimal::MaxValue();
      d.Ruby = INT_MAX;
      d.Crystal = INT_MAX;
      d.PowerStone = INT_MAX;
      d.HeroStone = INT_MAX;
      d.Touch = INT_MAX;
      d.Monster = INT_MAX;
      d.Levels = {150, 120, 80, 9, 0, 7, 9, 100, 0, 9, 0};
      d.Heroes.Add(1);
      for (int type = 4; type <= 10; ++type) d.Items.Set(type, INT_MAX);
    });
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    ASSERT_TRUE(game.Tap("Canvas2d/1_Title/Title/Notice/Button"));  // the caution of a returning player
    game.Run(1.5);
    popups = PopupManager::Instance();
  }

  void Draw() {
    game.Frame();
    drawer.Draw(*game.scene, target.Width(), target.Height());
  }

  void ExpectAllFit(const std::string& path) {
    Draw();
    const engine::SceneObject* root = game.Find(path);
    ASSERT_NE(root, nullptr) << path;
    for (const TextMisfit& m : MisfittingTexts(drawer, *root)) ADD_FAILURE() << m.Describe();
  }

  // The counter at `path` holds its own figure, then 24 digits whole, then the text it had.
  void ExpectHoldsWholeFigures(const std::string& path) {
    engine::SceneObject* label = game.Find(path);
    ASSERT_NE(label, nullptr) << path;
    auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << path;
    EXPECT_FALSE(text->wrap) << path << " is a counter";
    EXPECT_TRUE(text->bestFit && text->minSize > 0) << path << " shrinks to a floor";
    const std::string kept = text->text;
    text->text = WholeFigure;
    drawer.Draw(*game.scene, target.Width(), target.Height());
    backend::SdlRenderer::TextLayout layout;
    ASSERT_TRUE(drawer.LayOutText(*label, layout)) << path;
    EXPECT_FALSE(layout.clipped) << path;
    EXPECT_LE(static_cast<float>(layout.width), layout.boxWidth + 1) << path;
    EXPECT_EQ(layout.lines, 1) << path;
    for (const TextMisfit& m : MisfittingTexts(drawer, *label)) ADD_FAILURE() << m.Describe();
    text->text = kept;
  }

  art::SpriteLibrary library;
  backend::SdlOffscreen target;
  backend::SdlRenderer drawer;
  GameHarness game;
  PopupManager* popups = nullptr;
};

TEST_P(CountersTextFitTest, TheLobbysCountersFit) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  ASSERT_TRUE(game.IsShown("Canvas2d/2_Lobby/Lobby"));
  EXPECT_EQ(game.TextAt("Canvas2d/2_Lobby/Lobby/Ruby/Text"), "2,147,483,647");
  ExpectAllFit("Canvas2d/2_Lobby/Lobby");
}

TEST_P(CountersTextFitTest, TheBattlesCountersFitAndGoldIsCutOnlyPastTwentyFourDigits) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game.Run(0.5);
  const std::string hud = "Canvas2d/3_Game/Game/";
  EXPECT_EQ(game.TextAt(hud + "Gold/Text"), "79,228,162,514,264,337,593,543,950,335");
  EXPECT_EQ(game.TextAt(hud + "Items_Bar/Bt_Item1/Count"), "2147483647");
  ExpectAllFit("Canvas2d/3_Game/Game");
  for (const char* counter : {"Gold/Text", "UI_Bar_Monster/Text"}) ExpectHoldsWholeFigures(hud + counter);
}

TEST_P(CountersTextFitTest, TheShopsCountersFit) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  for (PopupType shop : {PopupType::RubyShop, PopupType::ItemShop}) {
    popups->Show(shop, true, {});
    const std::string name = shop == PopupType::RubyShop ? "RubyShop" : "ItemShop";
    ExpectAllFit(Popups + name);
    ExpectHoldsWholeFigures(Popups + name + "/BG/Gold/Text");
    popups->Hide();
  }
}

TEST_P(CountersTextFitTest, ThePopupsCountersFit) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game.Run(0.5);
  struct Case {
    PopupType type;
    const char* name;
    const char* goldLine;  // a line of gold, or nullptr
  };
  for (const Case& c : {Case{PopupType::Upgrades, "Upgrades", "Gold/Text_Money"},
                        Case{PopupType::Achievements, "Achievements", "Gold/Text_Money"},
                        Case{PopupType::Heroes, "Heroes", nullptr}, Case{PopupType::Items, "Items", nullptr},
                        Case{PopupType::Magics, "Magics", nullptr}, Case{PopupType::Monsters, "Monsters", nullptr}}) {
    SCOPED_TRACE(c.name);
    popups->Show(c.type);
    game.Run(0.5);
    ExpectAllFit(std::string(Popups) + c.name);
    if (c.goldLine) ExpectHoldsWholeFigures(std::string(Popups) + c.name + "/" + c.goldLine);
    popups->Hide();
  }
  popups->Show(PopupType::Result, true, false, {});
  popups->GetPopup<UIResult>(PopupType::Result)
      ->Set("Result", "Stage", {ItemData{1, UINT64_MAX}}, "Upgrade", "RANK", "OK");
  ExpectAllFit(std::string(Popups) + "Result");
  ExpectHoldsWholeFigures(std::string(Popups) + "Result/Text_Gold");
}

INSTANTIATE_TEST_SUITE_P(Languages, CountersTextFitTest,
                         ::testing::Values(platform::SystemLanguage::English, platform::SystemLanguage::Korean),
                         [](const auto& info) {
                           return info.param == platform::SystemLanguage::Korean ? "Korean" : "English";
                         });

}  // namespace
