/*
 * Checks the result popup: its texts, its row of item icons and its three buttons. Each test shows
 * the popup through the popup manager and then fills it with a list of drops, where kind 1 carries
 * the gold amount and the other kinds become icons. The popup is reused between openings, so a
 * shorter list must clear what a longer one left. Pressing a button runs the answer given for it,
 * and the popup stays open unless an answer closes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "battle/Game.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "progression/UIResult.h"

namespace {

constexpr const char* ResultPath = "Canvas2d/4_Popup/Popups/Result/";

std::string TextAt(const GameHarness& game, const std::string& path) {
  engine::SceneObject* o = game.Find(path);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

class ResultPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    popups = PopupManager::Instance();
  }

  // Show comes first and takes the answers; Set then fills in the texts and drops.
  UIResult* Open(const std::vector<ItemData>& drops, Popup::Actions answers = {}) {
    popups->Show(PopupType::Result, true, false, std::move(answers));
    auto* result = popups->GetPopup<UIResult>(PopupType::Result);
    if (result) result->Set("Monster Hunting Success", "Defeat a Wild Crab.", drops, "Upgrade", "RANK", "OK");
    return result;
  }

  // Icon objects are named from 1 to 7.
  engine::SceneObject* Icon(int n) const { return game.Find(std::string(ResultPath) + "Items/" + std::to_string(n)); }

  GameHarness game;
  PopupManager* popups = nullptr;
};

TEST_F(ResultPopupTest, GoldAndThreeItemsSitCentredInARow) {
  ASSERT_NE(Open({{1, 1234567}, {4, 0}, {2, 0}, {9, 0}}), nullptr);
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Text_Title"), "Monster Hunting Success");
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Text_Desc"), "Defeat a Wild Crab.");
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Text_GoldLabel"), "Gold Bonus");
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Text_Item"), "Items Acquired");
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Text_Gold"), "1,234,567");
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Button1/Text"), "Upgrade");
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Button2/Text"), "RANK");
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Button3/Text"), "OK");

  const Game* battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game);
  ASSERT_NE(battle, nullptr);
  // Icons are 90 apart and centred on 0, so three stand at -90, 0 and 90.
  const float xs[] = {-90, 0, 90};
  const int kinds[] = {4, 2, 9};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Icon(i + 1)->ActiveSelf()) << i;
    EXPECT_EQ(Icon(i + 1)->GetTransform().LocalPosition(), (engine::Vector3{xs[i], 0, 0})) << i;
    // Sprites are indexed from 0, so kind 4 uses entry 3.
    EXPECT_EQ(Icon(i + 1)->GetComponent<engine::Image>()->sprite, battle->itemSprites[kinds[i] - 1]) << i;
  }
  for (int n = 4; n <= 7; ++n) EXPECT_FALSE(Icon(n)->ActiveSelf()) << n;
}

TEST_F(ResultPopupTest, GoldOnlyShowsNoIconsEvenAfterALongerList) {
  Open({{1, 10}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {10, 0}});
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(Icon(n)->ActiveSelf()) << n;
  // Six icons span five gaps of 90, so the first stands at -5 * 90 / 2 = -225.
  EXPECT_EQ(Icon(1)->GetTransform().LocalPosition().x, -225);
  popups->Hide();
  Open({{1, 999}});
  EXPECT_EQ(TextAt(game, std::string(ResultPath) + "Text_Gold"), "999");
  for (int n = 1; n <= 7; ++n) EXPECT_FALSE(Icon(n)->ActiveSelf()) << n;
}

TEST_F(ResultPopupTest, ButtonsRunTheirAnswersAndAMissingOneOnlyClicks) {
  std::vector<int> ran;
  // Only two answers for three buttons, so Button3 has none.
  Open({{1, 5}}, {[&] { ran.push_back(0); }, [&] { ran.push_back(1); }});
  for (const char* button : {"Button3", "Button2", "Button1"}) {
    const int clicks = game.PlayCount("Button");
    ASSERT_TRUE(game.Tap(std::string(ResultPath) + button));
    EXPECT_EQ(game.PlayCount("Button"), clicks + 1) << button;
  }
  // Pressed in the order 3, 2, 1: Button3 adds nothing, then Button2 adds 1 and Button1 adds 0.
  EXPECT_EQ(ran, (std::vector<int>{1, 0}));
  EXPECT_TRUE(popups->IsShowPopup(PopupType::Result)) << "only the answers close it";
}

}  // namespace
