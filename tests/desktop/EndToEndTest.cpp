// The booted game with the desktop's store, videos and game service, played through presses
// as a person plays it.
#include <string>

#include "battle/Game.h"
#include "data/DataManager.h"
#include "data/PrefsSerializer.h"
#include "progression/GameServiceIds.h"
#include "progression/GameServiceManager.h"
#include "desktop/DesktopFixture.h"
#include "framework/PopupManager.h"

namespace {

// The paths end in a slash, so a child's path is appended directly; IsShown also takes them as
// they are.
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

// Follows one purchase from the shop to the lobby: the player starts with 3 rubies and the offer
// pays 140, which makes 143.
TEST_F(EndToEndTest, ShopBuyConfirmAndTheRubiesShow) {
  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Store"));
  const std::string offer = "Canvas2d/4_Popup/Popups/RubyShop/RubyShop/Ruby_05/";
  EXPECT_EQ(game->TextAt(offer + "Text_money"), "$9.99");
  ASSERT_TRUE(game->Tap(offer + "Bt_Buy"));
  ASSERT_TRUE(game->IsShown("TestStore"));
  EXPECT_EQ(game->TextAt("TestStore/Panel/Text_Price"), "$9.99");
  // The offer's button lies beneath the open dialog, so this press must neither buy nor start a
  // second purchase.
  ASSERT_TRUE(game->Tap(offer + "Bt_Buy")) << "a press beside the dialog";
  EXPECT_EQ(DataManager::Instance()->myInfo->Ruby(), 3) << "goes to the dialog's shade, not the shop";

  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Buy"));
  // The store's answer and the removal of the dialog take a frame to come through.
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

TEST_F(EndToEndTest, AVideoPausesTheGameAsAPhoneDoesAndABoostLosesNoTime) {
  MyInfo& info = *DataManager::Instance()->myInfo;
  info.SetCrystal(1);
  EnterBattle();
  game->Run(backend::TestAds::LoadSeconds);
  Game* battle = game->scene->FindObjectOfType<Game>();
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(game->Tap(std::string(Hud) + "Items_Bar/Bt_Item3"));
  ASSERT_EQ(info.Crystal(), 0) << "the super power stone took the last crystal";
  game->Run(1);
  // Without crystals the next boost offers a video.
  ASSERT_TRUE(game->Tap(std::string(Hud) + "Items_Bar/Bt_Item4"));
  ASSERT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::ShowAds));
  const float left = battle->superPowerStoneTimer;
  ASSERT_GT(left, 8.5f);
  const int pausesBefore = game->log.Count("Game is paused");
  info.SetGold(info.Gold() + core::Decimal::FromInt32(1234));  // not saved yet: the pause saves it and reports it
  ASSERT_TRUE(game->Tap("Canvas2d/4_Popup/Popups/ShowAds/Bt_Upgrade"));
  ASSERT_TRUE(game->IsShown("TestVideo"));

  EXPECT_TRUE(game->scene->IsPaused());
  EXPECT_EQ(game->scene->PauseCount(engine::PauseReason::Video), 1);
  EXPECT_EQ(game->log.Count("Game is paused"), pausesBefore + 1);
  EXPECT_EQ(PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey)->Gold, info.Gold()) << "saved by the pause";
  EXPECT_EQ(desktop->gameService.Records().Best(PlatformIds().leaderboard_gold_ranking),
            GameServiceManager::GoldScore(info.Gold()))
      << "and the gold reported";
  int frames = 0;
  for (; game->scene->IsPaused() && frames < 400; ++frames) game->Frame();
  EXPECT_NEAR(frames, backend::TestAds::VideoSeconds * 60, 2) << "paused for the whole video";
  game->Frame();  // the video's report arrives
  EXPECT_FALSE(game->Find("TestVideo"));
  EXPECT_TRUE(game->log.Contains("Game is unpaused"));
  EXPECT_EQ(info.Crystal(), 10);
  EXPECT_NEAR(battle->superPowerStoneTimer, left, 0.05f) << "no time of the boost went by under the video";
  game->Run(1);
  EXPECT_NEAR(battle->superPowerStoneTimer, left - 1, 0.05f) << "and it runs again after it";
}

TEST_F(EndToEndTest, TheStoreSheetAndTheGameServiceScreensPauseTheGameUntilTheLastOneCloses) {
  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Store"));
  ASSERT_TRUE(game->Tap("Canvas2d/4_Popup/Popups/RubyShop/RubyShop/Ruby_02/Bt_Buy"));
  EXPECT_EQ(game->scene->PauseCount(engine::PauseReason::StoreSheet), 1);
  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Cancel"));
  EXPECT_FALSE(game->scene->IsPaused());
  ASSERT_TRUE(game->Tap("Canvas2d/4_Popup/Popups/RubyShop/Bt_Close"));

  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Rank"));
  ASSERT_TRUE(game->IsShown("GameServiceLeaderboards"));
  EXPECT_EQ(game->scene->PauseCount(engine::PauseReason::GameServiceScreen), 1);
  const int resumes = game->log.Count("Game is unpaused");
  // From the list to one board and back: one screen replaces the other, the game stays paused.
  ASSERT_TRUE(game->Tap("GameServiceLeaderboards/Panel/Rows/Row_01"));
  ASSERT_TRUE(game->IsShown("GameServiceLeaderboard"));
  game->PressBack();
  ASSERT_TRUE(game->IsShown("GameServiceLeaderboards"));
  EXPECT_EQ(game->scene->PauseCount(engine::PauseReason::GameServiceScreen), 1);
  EXPECT_EQ(game->log.Count("Game is unpaused"), resumes);
  ASSERT_TRUE(game->Tap("GameServiceLeaderboards/Panel/Bt_Close"));
  game->Frame();
  EXPECT_FALSE(game->Find("GameServiceLeaderboards"));
  EXPECT_FALSE(game->scene->IsPaused());
  EXPECT_EQ(game->log.Count("Game is unpaused"), resumes + 1);
}

TEST_F(EndToEndTest, ServicesSetToFailPlayThePhonesFailurePaths) {
  game.reset();
  desktop.reset();
  game = std::make_unique<GameHarness>();
  app::DesktopServices::Settings failing;
  failing.adsFailStart = true;
  failing.storeFailStart = true;
  failing.signInFails = true;
  desktop = std::make_unique<app::DesktopServices>(DefaultAssetDir(), game->system, folder, "alice", failing);
  desktop->Install(platform::GetServices());
  ASSERT_TRUE(game->Boot()) << game->error;
  game->Run(backend::TestAds::ReloadSeconds);

  EXPECT_NE(game->TextAt(std::string(Lobby) + "Text_Service").find("Login Failed"), std::string::npos);
  EXPECT_FALSE(desktop->gameService.IsAuthenticated());
  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Rank"));
  EXPECT_FALSE(game->Find("GameServiceLeaderboards")) << "signed out: the service's screens do not open";

  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Crystal"));
  game->Frame();
  EXPECT_FALSE(game->Find("TestVideo")) << "no video without the ads service";

  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Store"));
  const std::string offer = "Canvas2d/4_Popup/Popups/RubyShop/RubyShop/Ruby_02/";
  EXPECT_NE(game->TextAt(offer + "Text_money"), "$1.99") << "no prices from a store that did not start";
  ASSERT_TRUE(game->Tap(offer + "Bt_Buy"));
  game->Frame();
  EXPECT_FALSE(desktop->store.IsDialogOpen());
  EXPECT_EQ(DataManager::Instance()->myInfo->Ruby(), 3);
  EXPECT_FALSE(game->scene->IsPaused());
}

TEST_F(EndToEndTest, DeclineInTheStoreSheetBuysNothingAndTheShopStaysUsable) {
  ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Store"));
  const std::string offer = "Canvas2d/4_Popup/Popups/RubyShop/RubyShop/Ruby_02/Bt_Buy";
  ASSERT_TRUE(game->Tap(offer));
  EXPECT_EQ(game->TextAt("TestStore/Panel/Text_Product"), "22 Rubies");
  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Decline"));
  EXPECT_TRUE(game->scene->IsPaused()) << "the sheet still tells of the refusal";
  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Cancel"));
  game->Run(0.5);
  EXPECT_FALSE(game->Find("TestStore"));
  EXPECT_FALSE(game->scene->IsPaused());
  EXPECT_EQ(DataManager::Instance()->myInfo->Ruby(), 3);
  EXPECT_TRUE(desktop->store.Unfinished().empty());
  ASSERT_TRUE(game->Tap(offer));
  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Buy"));
  game->Frame();
  EXPECT_EQ(DataManager::Instance()->myInfo->Ruby(), 25);
}

TEST_F(EndToEndTest, AVideoIsNotReadyRightAfterTheStartNorRightAfterOneWasWatched) {
  const std::string crystal = std::string(Lobby) + "BT/BT_Crystal";
  ASSERT_TRUE(game->Tap(crystal));
  game->Frame();
  EXPECT_FALSE(game->Find("TestVideo")) << "still loading: nothing happens, as the game has it";
  EXPECT_TRUE(game->log.Contains("AdsManager.ShowAd():: Video is not ready."));
  game->Run(backend::TestAds::LoadSeconds);
  ASSERT_TRUE(game->Tap(crystal));
  ASSERT_TRUE(game->IsShown("TestVideo"));
  game->Run(backend::TestAds::VideoSeconds + 0.2);
  ASSERT_FALSE(game->Find("TestVideo"));
  EXPECT_EQ(DataManager::Instance()->myInfo->Crystal(), 11) << "a new player's 1 and the video's 10";
  ASSERT_TRUE(game->Tap(crystal));
  game->Frame();
  EXPECT_FALSE(game->Find("TestVideo")) << "the next one is loading";
  game->Run(backend::TestAds::ReloadSeconds);
  ASSERT_TRUE(game->Tap(crystal));
  EXPECT_TRUE(game->IsShown("TestVideo"));
}

TEST_F(EndToEndTest, RankAfterAHuntShowsTheMonsterLeaderboardWithTheStageReached) {
  EnterBattle();
  const std::string result = "Canvas2d/4_Popup/Popups/Result/";
  // The number of taps is capped at 400, so a monster that never falls ends in a failed assertion
  // below and not in an endless loop.
  for (int tap = 0; tap < 400 && !game->IsShown(result); ++tap) game->Tap(std::string(Hud) + "TapArea");
  game->Run(2.5);
  ASSERT_TRUE(game->IsShown(result)) << "the monster of stage 1 was hunted";
  ASSERT_TRUE(game->Tap(result + "Button2"));
  ASSERT_TRUE(game->IsShown("GameServiceLeaderboard"));
  EXPECT_EQ(game->TextAt("GameServiceLeaderboard/Panel/Text_Title"), "Monster Ranking");
  EXPECT_EQ(game->TextAt("GameServiceLeaderboard/Panel/Entry/Text_Player"), "alice");
  // Hunting the monster of stage 1 brings the player to stage 2, and that is the score reported.
  EXPECT_EQ(game->TextAt("GameServiceLeaderboard/Panel/Entry/Text_Score"), "2");

  // One press closes one layer: the result popup beneath stays, and the game does not take the key
  // as a wish to quit.
  game->PressBack();
  EXPECT_FALSE(game->Find("GameServiceLeaderboard"));
  EXPECT_TRUE(game->IsShown(result)) << "the back key closed the service's screen only";
  EXPECT_FALSE(PopupManager::Instance()->IsShowPopup(PopupType::Quit));
}

}  // namespace
