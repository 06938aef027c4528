// A new player plays ten minutes of game time through taps and presses only: taps on the
// battlefield, the continue button of every result, and, in one of two runs with the same dice,
// the cheapest row the upgrade popup offers whenever it is opened. Buying must pay: a later
// stage and more gold per shot than the run that never buys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/GameHarness.h"
#include "battle/Game.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "progression/UIUpgrade.h"
#include "progression/UIUpgradeManager.h"

namespace {

constexpr double Step = 1.0 / 30;
constexpr double PlayTime = 600;
constexpr double TapEvery = 0.1;
constexpr double ShopEvery = 10;
constexpr const char* Popups = "Canvas2d/4_Popup/Popups/";

struct Outcome {
  int stage = 0;
  core::Decimal shotGold;
  int purchases = 0;
};

class Player {
 public:
  explicit Player(bool buys) : buys(buys), game(20240601) {}

  Outcome Play() {
    EXPECT_TRUE(game.Boot()) << game.error;
    Frame();
    Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start");
    while (!game.IsShown("Canvas2d/3_Game/Game/TapArea") || game.IsShown("Canvas2d/6_FadeInOut")) Frame();
    popups = PopupManager::Instance();
    battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game);
    double nextTap = 0, nextShop = ShopEvery;
    while (time < PlayTime) {
      // What a player answers first: the popup on top.
      if (popups->IsShowPopup(PopupType::Result)) {
        Tap(std::string(Popups) + "Result/Button3");
      } else if (popups->IsShowPopup(PopupType::Complete)) {
        Tap(std::string(Popups) + "Complete/Button");
      } else if (popups->IsShowPopup(PopupType::Upgrades)) {
        BuyCheapestOrClose();
      } else if (popups->IsShowPopup()) {
        ADD_FAILURE() << "an unexpected popup is open: " << popups->Top()->GetObject()->Name();
        break;
      } else if (buys && time >= nextShop) {
        Tap("Canvas2d/3_Game/Game/Bt_MagicUpdate");
        nextShop = time + ShopEvery;
      } else if (time >= nextTap) {
        Tap("Canvas2d/3_Game/Game/TapArea");
        nextTap += TapEvery;
      } else {
        Frame();
      }
    }
    MyInfo* info = DataManager::Instance()->myInfo.get();
    return {info->Monster(), battle->GetGold(WizardType::Doctor, false), purchases};
  }

 private:
  void Frame() {
    game.Frame(Step);
    time += Step;
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(game.Tap(path, Step)) << path;
    time += Step;
  }

  // Buys the cheapest row the popup offers (a drag brings it into the window, then a touch on
  // its button), or closes the popup when none is affordable.
  void BuyCheapestOrClose() {
    auto* upgrades = popups->GetPopup<UIUpgradeManager>(PopupType::Upgrades);
    UIUpgrade* cheapest = nullptr;
    uint64_t price = UINT64_MAX;
    for (UIUpgrade* row : upgrades->Rows()) {
      if (row->Type() != UIUpgrade::ButtonType::Enable) continue;
      const uint64_t cost = DataManager::Instance()->GetUpgrade(static_cast<UpgradeType>(row->Index()))->cost;
      if (cost < price) {
        price = cost;
        cheapest = row;
      }
    }
    if (!cheapest) {
      Tap(std::string(Popups) + "Upgrades/Bt_Close");
      return;
    }
    const float x = cheapest->GetTransform().LocalPosition().x;
    const float range = UIUpgradeManager::RowWidth * UIUpgradeManager::RowCount - 1280;
    upgrades->ScrollRect()->SetHorizontalNormalizedPosition(std::clamp((x - 640) / range, 0.0f, 1.0f));
    const core::Decimal before = DataManager::Instance()->myInfo->Gold();
    game.scene->GetInput().Tap(GameHarness::CanvasCentre(*cheapest->GetButton()->GetObject()));
    Frame();
    EXPECT_LT(DataManager::Instance()->myInfo->Gold(), before) << cheapest->GetObject()->Name();
    ++purchases;
  }

  bool buys;
  GameHarness game;
  PopupManager* popups = nullptr;
  Game* battle = nullptr;
  double time = 0;
  int purchases = 0;
};

TEST(UpgradesMatterTest, TenMinutesOfBuyingTheCheapestRowGoFurtherThanNeverBuying) {
  const Outcome never = Player(false).Play();
  const Outcome buying = Player(true).Play();
  EXPECT_EQ(never.purchases, 0);
  EXPECT_GT(buying.purchases, 20);
  EXPECT_GT(buying.stage, never.stage);
  EXPECT_GT(buying.shotGold, never.shotGold)
      << never.shotGold.ToString() << " gold per shot without buying, " << buying.shotGold.ToString() << " with";
}

}  // namespace
