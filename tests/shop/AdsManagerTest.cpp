// Rewarded videos: which action a video's end runs, the not-ready path, and the three offers
// of the game that go through AdsManager.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "shop/AdsManager.h"
#include "support/GameHarness.h"

namespace {

using backend::ScriptedAnswer;
using Placement = AdsManager::AdPlacement;

// Runs the real manager against the harness's scripted ad service, game.ads, which records the
// videos shown and answers as each test tells it. The two actions of a request leave their trace
// in calls.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    ads = AdsManager::Instance();
  }
  bool Show(int tag) {
    // The tag is captured by value because the actions run on a later frame, after this call has
    // returned. The result tells whether the service had a video ready.
    return ads->ShowAd(Placement::rewardedVideo, [this, tag] { Note('+', tag); }, [this, tag] { Note('-', tag); });
  }
  // Appends the sign and the tag, so a skipped second video adds "-2". With tags of one digit,
  // each report adds two characters.
  void Note(char sign, int tag) {
    calls += sign;
    calls += std::to_string(tag);
  }

  GameHarness game;
  AdsManager* ads = nullptr;
  std::string calls;
};

TEST_F(AdsManagerTest, StartsTheServiceWithTheSettingsGameIdAndListens) {
  EXPECT_TRUE(game.ads.initialized);
  EXPECT_EQ(game.ads.gameId, "3961577");
  EXPECT_FALSE(game.ads.testMode);
  EXPECT_EQ(game.ads.ListenerCount(), 1u);
  EXPECT_STREQ(AdsManager::PlacementId(Placement::video), "video");
}

TEST_F(AdsManagerTest, AVideoEndRunsTheMatchingActionOnce) {
  // The answers are used in order, one per video. Both a cancelled and a failed video run the
  // second action, hence the two minus signs below.
  game.ads.show.next = {ScriptedAnswer::Succeed(), ScriptedAnswer::Cancel(), ScriptedAnswer::Fail()};
  for (int tag = 1; tag <= 3; ++tag) {
    ASSERT_TRUE(Show(tag));
    // Two characters per finished video: before the third one reports, calls is "+1-2", so 2 * (3
    // - 1) = 4.
    EXPECT_EQ(calls.size(), static_cast<size_t>(2 * (tag - 1))) << "nothing before the service reports";
    game.Run(0.5);
  }
  EXPECT_EQ(calls, "+1-2-3");
  EXPECT_EQ(game.ads.shown, (std::vector<std::string>{"rewardedVideo", "rewardedVideo", "rewardedVideo"}));
}

TEST_F(AdsManagerTest, TwoRequestsInARowRunOnlyTheSecondsActions) {
  // The first answer is due before the second. The manager holds one pair of actions at a time, so
  // the second request replaces the first pair, and the first report uses up what is left.
  game.ads.show.next = {ScriptedAnswer::Succeed(10), ScriptedAnswer::Succeed(20)};
  ASSERT_TRUE(Show(1));
  ASSERT_TRUE(Show(2));
  game.Run(1);
  EXPECT_EQ(calls, "+2") << "the first video's report runs the second's action, and the second's report nothing";
}

TEST_F(AdsManagerTest, AVideoThatIsNotReadyReturnsFalseLogsAndCallsNothing) {
  game.ads.ready = false;
  EXPECT_FALSE(Show(1));
  // The refusal is immediate; the extra time shows that no action follows later either.
  game.Run(0.5);
  EXPECT_EQ(calls, "");
  EXPECT_TRUE(game.ads.shown.empty());
  EXPECT_TRUE(game.log.Contains("AdsManager.ShowAd():: Video is not ready."));
}

TEST_F(AdsManagerTest, TheBattlesAdOfferPaysTenCrystalsForAWatchedVideoOnly) {
  MyInfo& info = *DataManager::Instance()->myInfo;
  // Starting from zero makes the final count equal to what the videos paid: 0 for the skipped one,
  // then 10.
  info.SetCrystal(0);
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game.Frame();
  const std::string offer = "Canvas2d/4_Popup/Popups/ShowAds/Bt_Upgrade";
  game.ads.show.next = {ScriptedAnswer::Cancel(), ScriptedAnswer::Succeed()};
  for (int watched = 0; watched < 2; ++watched) {
    ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/Items_Bar/Bt_Item4"));
    ASSERT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::ShowAds));
    ASSERT_TRUE(game.Tap(offer));
    // Checked before the next frame, so the popup is gone before the video's result is handled.
    EXPECT_FALSE(PopupManager::Instance()->IsShowPopup()) << "the offer closes itself first";
    game.Frame();
  }
  EXPECT_EQ(info.Crystal(), 10) << "the skipped one paid nothing";
  EXPECT_EQ(game.Find("Canvas2d/3_Game/Game/Crystal/Text")->GetComponent<engine::Text>()->text, "10");
}

TEST_F(AdsManagerTest, UnregistersFromTheServiceWhenDisposed) {
  // Destroying the scene disposes of the manager, while game.ads belongs to the harness and can
  // still be asked for its listeners.
  game.runner.reset();
  game.scene.reset();
  EXPECT_EQ(game.ads.ListenerCount(), 0u);
}

}  // namespace
