// The booted game with the desktop's store, videos and game service, played through presses
// as a person plays it.
#include <string>

#include "data/DataManager.h"
#include "desktop/DesktopFixture.h"
#include "framework/PopupManager.h"

namespace {

constexpr const char* Lobby = "Canvas2d/2_Lobby/Lobby/";
constexpr const char* Hud = "Canvas2d/3_Game/Game/";

class EndToEndTest : public DesktopFixture {
 protected:
  void SetUp() override {
    game = std::make_unique<GameHarness>();
    desktop = std::make_unique<app::DesktopServices>(DefaultAssetDir(), game->system, folder, "alice");
    desktop->Install(platform::GetServices());
    ASSERT_TRUE(game->Boot()) << game->error;
    game->Frame();
    ASSERT_TRUE(game->IsShown(std::string(Lobby)));
  }
  void TearDown() override { game.reset(); }

  /// Presses Play and waits out the fade into the battle.
  void EnterBattle() {
    ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Start"));
    game->Run(1.5);
    ASSERT_TRUE(game->IsShown(Hud));
  }

  // Made before the game and gone after it: the game's managers hold on to the services.
  std::unique_ptr<app::DesktopServices> desktop;
  std::unique_ptr<GameHarness> game;
};

TEST_F(EndToEndTest, ShopBuyConfirmAndTheRubiesShow) {
  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Store"));
  const std::string offer = "Canvas2d/4_Popup/Popups/RubyShop/RubyShop/Ruby_05/";
  EXPECT_EQ(game->TextAt(offer + "Text_money"), "$9.99");
  ASSERT_TRUE(game->Tap(offer + "Bt_Buy"));
  ASSERT_TRUE(game->IsShown("TestStore"));
  EXPECT_EQ(game->TextAt("TestStore/Panel/Text_Price"), "$9.99");
  ASSERT_TRUE(game->Tap(offer + "Bt_Buy")) << "a press beside the dialog";
  EXPECT_EQ(DataManager::Instance()->myInfo->Ruby(), 3) << "goes to the dialog's shade, not the shop";

  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Buy"));
  game->Frame();
  EXPECT_FALSE(game->Find("TestStore"));
  EXPECT_EQ(DataManager::Instance()->myInfo->Ruby(), 143);
  EXPECT_EQ(game->TextAt("Canvas2d/4_Popup/Popups/RubyShop/BG/Ruby/Text"), "143");
  ASSERT_TRUE(game->Tap("Canvas2d/4_Popup/Popups/RubyShop/Bt_Close"));
  EXPECT_EQ(game->TextAt(std::string(Lobby) + "Ruby/Text"), "143");
  EXPECT_TRUE(desktop->store.Unfinished().empty());
}

TEST_F(EndToEndTest, QuittingWithTheDialogAndAVideoUpBuysNothing) {
  game->Run(backend::TestAds::LoadSeconds + 0.1);
  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Crystal"));
  ASSERT_TRUE(game->IsShown("TestVideo"));
  game->scene->ApplicationQuit();
  game.reset();
  EXPECT_FALSE(desktop->ads.IsPlaying());
  EXPECT_TRUE(desktop->store.Unfinished().empty());

  game = std::make_unique<GameHarness>();
  desktop->Install(platform::GetServices());
  ASSERT_TRUE(game->Boot()) << game->error;
  game->Frame();
  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Store"));
  ASSERT_TRUE(game->Tap("Canvas2d/4_Popup/Popups/RubyShop/RubyShop/Ruby_01/Bt_Buy"));
  ASSERT_TRUE(desktop->store.IsDialogOpen());
  game.reset();
  EXPECT_FALSE(desktop->store.IsDialogOpen());
  EXPECT_TRUE(desktop->store.Unfinished().empty());
}

TEST_F(EndToEndTest, ABoostWithoutCrystalsOffersAVideoThatPaysTenWhenWatchedToTheEnd) {
  DataManager::Instance()->myInfo->SetCrystal(0);
  EnterBattle();
  game->Run(backend::TestAds::LoadSeconds);
  ASSERT_TRUE(game->Tap(std::string(Hud) + "Items_Bar/Bt_Item4"));
  ASSERT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::ShowAds));
  ASSERT_TRUE(game->Tap("Canvas2d/4_Popup/Popups/ShowAds/Bt_Upgrade"));
  ASSERT_TRUE(game->IsShown("TestVideo"));
  game->Run(4.5);
  EXPECT_EQ(DataManager::Instance()->myInfo->Crystal(), 0);
  game->Run(1);
  EXPECT_FALSE(game->Find("TestVideo"));
  EXPECT_EQ(DataManager::Instance()->myInfo->Crystal(), 10);
  EXPECT_EQ(game->TextAt(std::string(Hud) + "Crystal/Text"), "10");
  EXPECT_FALSE(DataManager::Instance()->myInfo->GetFlag(0)) << "the first video's achievement is confirmed";
}

TEST_F(EndToEndTest, RankAfterAHuntShowsTheMonsterLeaderboardWithTheStageReached) {
  EnterBattle();
  const std::string result = "Canvas2d/4_Popup/Popups/Result/";
  for (int tap = 0; tap < 400 && !game->IsShown(result); ++tap) game->Tap(std::string(Hud) + "TapArea");
  game->Run(2.5);
  ASSERT_TRUE(game->IsShown(result)) << "the monster of stage 1 was hunted";
  ASSERT_TRUE(game->Tap(result + "Button2"));
  ASSERT_TRUE(game->IsShown("GameServiceLeaderboard"));
  EXPECT_EQ(game->TextAt("GameServiceLeaderboard/Panel/Text_Title"), "Monster Ranking");
  EXPECT_EQ(game->TextAt("GameServiceLeaderboard/Panel/Entry/Text_Player"), "alice");
  EXPECT_EQ(game->TextAt("GameServiceLeaderboard/Panel/Entry/Text_Score"), "2");

  game->PressBack();
  EXPECT_FALSE(game->Find("GameServiceLeaderboard"));
  EXPECT_TRUE(game->IsShown(result)) << "the back key closed the service's screen only";
  EXPECT_FALSE(PopupManager::Instance()->IsShowPopup(PopupType::Quit));
}

}  // namespace
