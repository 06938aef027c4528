// The item shop: rubies into crystals or gold, the notice when rubies are short, and the
// counters of the screen under it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Decimal.h"
#include "data/DataManager.h"
#include "data/PrefsSerializer.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "support/GameHarness.h"

namespace {

using core::Decimal;

// Ends in a slash so that child paths can be appended directly. The popup has a child of the same
// name that holds the offers, which is why ItemShop appears twice in their paths.
constexpr const char* Shop = "Canvas2d/4_Popup/Popups/ItemShop/";

// Turns an index from zero into the scene's numbering from one: BuyButton(0) ends in
// ItemShop/Item_01/Bt_Buy. The fixed "0" limits it to indexes up to 8.
std::string BuyButton(int index) { return std::string(Shop) + "ItemShop/Item_0" + std::to_string(index + 1) + "/Bt_Buy"; }

// One purchase attempt with a given number of rubies. A row where rubiesAfter equals rubies stands
// for a refused purchase, and the test picks its branch by that.
struct Case {
  int rubies;
  int index;
  int rubiesAfter;
  int crystalsGained;
  // Read only when the purchase goes through.
  const char* goldAfter;  // the shop's gold line
};

TEST(ItemShopTest, OffersSpendTheirRubiesOrShowTheNotice) {
  const Case cases[] = {
      {1, 0, 0, 5, "0"},
      {5, 1, 0, 25, "0"},
      {4, 1, 4, 0, "0"},
      {10, 2, 0, 0, "50,000,000,000"},
      {100, 4, 0, 0, "600,000,000,000"},
      {99, 4, 99, 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offer " << c.index << " with " << c.rubies << " rubies");
    GameHarness game;
    game.SetPlayer([&](LocalData& d) { d.Ruby = c.rubies; });
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    MyInfo& info = *DataManager::Instance()->myInfo;
    const int crystals = info.Crystal();
    ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Store"));
    ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/RubyShop/Item"));
    PopupManager& popups = *PopupManager::Instance();
    ASSERT_TRUE(popups.IsShowPopup(PopupType::ItemShop));
    ASSERT_TRUE(game.Tap(BuyButton(c.index)));

    EXPECT_EQ(info.Ruby(), c.rubiesAfter);
    EXPECT_EQ(info.Crystal(), crystals + c.crystalsGained);
    // The purchase is saved whole: the rubies spent and what they bought.
    const std::optional<LocalData> stored = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Ruby, c.rubiesAfter);
    EXPECT_EQ(stored->Crystal, info.Crystal());
    EXPECT_EQ(stored->Gold.ToString(), info.Gold().ToString());
    const bool bought = c.rubiesAfter != c.rubies;
    if (bought) {
      EXPECT_EQ(popups.Top(), popups.GetPopup(PopupType::ItemShop)) << "the shop stays open";
      EXPECT_EQ(game.TextAt(std::string(Shop) + "BG/Ruby/Text"), std::to_string(c.rubiesAfter));
      EXPECT_EQ(game.TextAt(std::string(Shop) + "BG/Gold/Text"), c.goldAfter);
      EXPECT_EQ(game.TextAt("Canvas2d/2_Lobby/Lobby/Crystal/Text"), std::to_string(info.Crystal()));
      EXPECT_EQ(game.TextAt("Canvas2d/2_Lobby/Lobby/Ruby/Text"), std::to_string(c.rubiesAfter));
    } else {
      EXPECT_EQ(popups.Top(), popups.GetPopup(PopupType::Notice));
      EXPECT_EQ(game.TextAt("Canvas2d/4_Popup/Popups/Notice/Text_Desc"), "Ruby is not enough.");
      ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/Notice/Button1"));
      EXPECT_EQ(popups.Top(), popups.GetPopup(PopupType::ItemShop)) << "the notice closes back to the shop";
    }
    if (c.index == 4 && bought) {
      EXPECT_EQ(info.Gold(), Decimal::FromUInt64(600000000000ULL)) << "exactly, as a decimal";
    }
  }
}

TEST(ItemShopTest, ShowsItsOffersAndABuyDuringTheBattleUpdatesTheHud) {
  GameHarness game;
  // Enough for both purchases below, at 5 and 50 rubies, with 5 left over.
  game.SetPlayer([](LocalData& d) { d.Ruby = 60; });
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game.Frame();
  // During the battle the gold counter itself opens the item shop.
  ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/Gold"));
  const char* offers[] = {"Arousal Crystal 5 EA", "Arousal Crystal 25 EA", "50 billion", "300 billion", "600 billion"};
  for (int i = 0; i < 5; ++i) {
    const std::string unit = std::string(Shop) + "ItemShop/Item_0" + std::to_string(i + 1) + "/";
    EXPECT_EQ(game.TextAt(unit + "Text_ex"), offers[i]);
    EXPECT_EQ(game.TextAt(unit + "Bt_Buy/Text"), "Buy");
  }
  EXPECT_EQ(game.TextAt(std::string(Shop) + "ItemShop/Item_05/Text_money"), "Use 100");
  EXPECT_EQ(game.TextAt(std::string(Shop) + "Ruby/Text"), "Ruby\nShop");

  // 60 - 5 leaves 55 rubies, and the 25 crystals come on top of the one the player starts with.
  ASSERT_TRUE(game.Tap(BuyButton(1)));
  EXPECT_EQ(game.TextAt("Canvas2d/3_Game/Game/Ruby/Text"), "55");
  EXPECT_EQ(game.TextAt("Canvas2d/3_Game/Game/Crystal/Text"), "26");
  // 55 - 50 leaves 5 rubies, and the gold goes from zero to 300 billion.
  ASSERT_TRUE(game.Tap(BuyButton(3)));
  EXPECT_EQ(game.TextAt("Canvas2d/3_Game/Game/Ruby/Text"), "5");
  EXPECT_EQ(game.TextAt("Canvas2d/3_Game/Game/Gold/Text"), "300,000,000,000");
}

}  // namespace
