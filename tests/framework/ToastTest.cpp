// Outcomes without a screen of their own tell the player in a toast, in the chosen language:
// a watched video's crystals, rubies credited by the store, a press on a greyed hero button,
// Rate & Review. A video that is not ready still shows nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataManager.h"
#include "framework/PopupManager.h"
#include "framework/UIToast.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Lobby = "Canvas2d/2_Lobby/Lobby/";
constexpr const char* Hud = "Canvas2d/3_Game/Game/";
constexpr const char* Popups = "Canvas2d/4_Popup/Popups/";

std::string Shown() {
  UIToast* toast = UIToast::Current();
  return toast ? std::string(toast->Shown()) : "<no toast>";
}

struct ToastCase {
  const char* name;
  /// The presses that lead to the outcome, from the lobby of a new player with no crystals.
  std::function<void(GameHarness&)> play;
  const char* english;
  const char* korean;
};

void EnterBattle(GameHarness& game) {
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Start"));
  game.Run(1.5);
}

void OpenHeroes(GameHarness& game) {
  EnterBattle(game);
  ASSERT_TRUE(game.Tap(std::string(Hud) + "Buttons/Bt_Heroes"));
}

const ToastCase Cases[] = {
    {"LobbyVideo",
     [](GameHarness& game) {
       // A new player's free crystal is still waiting: the button offers a video.
       ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Crystal"));
       game.Frame();
     },
     "Thanks for watching! +10 Arousal Crystals", "시청해 주셔서 감사합니다! 각성 크리스탈 +10"},
    {"BattleVideo",
     [](GameHarness& game) {
       EnterBattle(game);
       ASSERT_TRUE(game.Tap(std::string(Hud) + "Items_Bar/Bt_Item4"));
       ASSERT_TRUE(game.Tap(std::string(Popups) + "ShowAds/Bt_Upgrade"));
       game.Frame();
     },
     "Thanks for watching! +10 Arousal Crystals", "시청해 주셔서 감사합니다! 각성 크리스탈 +10"},
    {"RubiesCredited",
     [](GameHarness& game) {
       ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Store"));
       ASSERT_TRUE(game.Tap(std::string(Popups) + "RubyShop/RubyShop/Ruby_02/Bt_Buy"));
       game.Frame();
     },
     "Purchase complete: +22 Rubies", "구매 완료: 루비 +22"},
    {"HeroCreateGreyed",
     [](GameHarness& game) {
       OpenHeroes(game);
       ASSERT_TRUE(game.Tap(std::string(Popups) + "Heroes/ScrollView/Content/Hero/Button"));
     },
     "Collect all the materials to create this hero.", "이 영웅을 생성하려면 재료를 모두 모으세요."},
    {"HeroBuyGreyed",
     [](GameHarness& game) {
       OpenHeroes(game);
       ASSERT_TRUE(game.Tap(std::string(Popups) + "Heroes/ScrollView/Content/Hero/Button2"));
     },
     "Not enough Arousal Crystals to buy this hero.", "이 영웅을 구매할 각성 크리스탈이 부족합니다."},
    {"RateFromTheLobby", [](GameHarness& game) { ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Review")); },
     "Thank you! Opening the store page to rate Orvalith.", "감사합니다! 평가할 수 있도록 스토어 페이지를 엽니다."},
    {"RateFromTheOptions",
     [](GameHarness& game) {
       ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Option"));
       ASSERT_TRUE(game.Tap(std::string(Popups) + "Options/Buttons/Bt_RateReview"));
     },
     "Thank you! Opening the store page to rate Orvalith.", "감사합니다! 평가할 수 있도록 스토어 페이지를 엽니다."},
    {"RateFromTheQuitPopup",
     [](GameHarness& game) {
       game.PressBack();
       ASSERT_TRUE(game.Tap(std::string(Popups) + "Quit/Button3"));
     },
     "Thank you! Opening the store page to rate Orvalith.", "감사합니다! 평가할 수 있도록 스토어 페이지를 엽니다."},
};

class ToastTest : public ::testing::TestWithParam<std::tuple<ToastCase, platform::SystemLanguage>> {};

TEST_P(ToastTest, TheOutcomeIsToldInTheChosenLanguageAndTheToastGoesByItself) {
  const auto& [c, language] = GetParam();
  GameHarness game;
  game.system.language = language;
  game.SetPlayer([](LocalData& d) { d.Crystal = 0; });
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  game.Frame();
  ASSERT_EQ(Shown(), "") << "nothing to tell yet";
  c.play(game);
  EXPECT_EQ(Shown(), language == platform::SystemLanguage::Korean ? c.korean : c.english);
  EXPECT_TRUE(game.log.Contains("UIToast.Show():: "));
  game.Run(UIToast::ShowSeconds + 0.1);
  EXPECT_EQ(Shown(), "") << "gone by itself";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ToastTest,
                         ::testing::Combine(::testing::ValuesIn(Cases),
                                            ::testing::Values(platform::SystemLanguage::English,
                                                              platform::SystemLanguage::Korean)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == platform::SystemLanguage::Korean ? "Korean" : "English");
                         });

TEST(ToastTest, AVideoThatIsNotReadyStillShowsNothing) {
  GameHarness game;
  game.ads.ready = false;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Crystal"));
  game.Run(1);
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(game.log.Contains("AdsManager.ShowAd():: Video is not ready."));
}

TEST(ToastTest, ASecondMessageReplacesTheFirstAndRunsItsFullTime) {
  GameHarness game;
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Frame();
  UIToast::Show("first");
  game.Run(2);
  UIToast::Show("second");
  game.Run(UIToast::ShowSeconds - 0.5);
  EXPECT_EQ(Shown(), "second");
  game.Run(0.6);
  EXPECT_EQ(Shown(), "");
}

}  // namespace
