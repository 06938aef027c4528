#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "engine/Text.h"
#include "platform/AdsService.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Bonus = "Canvas2d/2_Lobby/Lobby/BT/BT_Crystal";

// A video service that reports every video watched to the end.
class WatchingAds : public platform::AdsService {
 public:
  void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded, std::function<void()>) override {
    placements.push_back(placement);
    if (onRewarded) onRewarded();
  }
  std::vector<std::string> placements;
};

std::string CountText(GameHarness& game) {
  return game.Find(std::string(Bonus) + "/Count")->GetComponent<engine::Text>()->text;
}

TEST(LobbyBonusTest, FreeCrystalEveryHalfHourOfRealTime) {
  GameHarness game;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  MyInfo& info = *DataManager::Instance()->myInfo;
  EXPECT_EQ(info.GetBonusDate(), static_cast<int64_t>(game.system.now)) << "the first visit starts the wait";
  EXPECT_TRUE(game.IsShown(std::string(Bonus) + "/Image_Time"));
  EXPECT_EQ(info.Crystal(), 1);

  game.system.now += 40 * 60;
  game.Frame();
  EXPECT_EQ(CountText(game), "+1");
  EXPECT_FALSE(game.IsShown(std::string(Bonus) + "/Image_Time"));

  ASSERT_TRUE(game.Tap(Bonus));
  EXPECT_EQ(info.Crystal(), 2);
  EXPECT_TRUE(game.IsShown(std::string(Bonus) + "/Image_Time")) << "the next wait starts";
  ASSERT_TRUE(game.Tap(Bonus));
  EXPECT_EQ(info.Crystal(), 2) << "a second press during the wait pays nothing";
}

TEST(LobbyBonusTest, TheWaitSurvivesARestart) {
  int64_t stamped = 0;
  {
    GameHarness game;
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    stamped = DataManager::Instance()->myInfo->GetBonusDate();
  }
  GameHarness game;
  game.SetPlayer([&](LocalData& d) { d.CertKey = std::to_string(stamped); });
  game.system.now = static_cast<double>(stamped) + 31 * 60;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  EXPECT_EQ(CountText(game), "+1");
}

TEST(LobbyBonusTest, PressDuringTheWaitOffersAVideoWorthTenCrystals) {
  GameHarness game;
  WatchingAds ads;
  platform::GetServices().ads = &ads;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  ASSERT_TRUE(game.Tap(Bonus));
  EXPECT_EQ(ads.placements, (std::vector<std::string>{"rewardedVideo"}));
  EXPECT_EQ(DataManager::Instance()->myInfo->Crystal(), 11);
}

}  // namespace
