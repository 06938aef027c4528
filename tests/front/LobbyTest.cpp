#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/GameManager.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "front/UILobby.h"
#include "front/UITitle.h"

namespace {

// A sixteenth is exact in binary, so eight steps add up to 0.5 s with no rounding and a check can
// name the very frame of a change.
constexpr double Step = 1.0 / 16;
constexpr const char* Lobby = "Canvas2d/2_Lobby/Lobby/";
constexpr const char* Options = "Canvas2d/4_Popup/Popups/Options/Buttons/";
constexpr const char* StoreUrl = "market://details?id=com.quillory.orvalith";

std::string TextAt(const GameHarness& game, const std::string& path) {
  engine::SceneObject* o = game.Find(path);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

// Asks the singleton on each call, since each test boots its own game; call it only after the
// boot.
MyInfo& Player() { return *DataManager::Instance()->myInfo; }

class LobbyTest : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros need it; a failed one leaves this helper, not the test
  // that called it.
  void Boot(platform::SystemLanguage language = platform::SystemLanguage::English) {
    // Has to come before the boot, so that the game starts with the texts of this language.
    game.system.language = language;
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame(Step);
    ASSERT_TRUE(game.IsShown("Canvas2d/2_Lobby/Lobby"));
  }

  GameHarness game;
};

TEST_F(LobbyTest, ShowsTheTitlesLabelsAndThePlayersStock) {
  Boot();
  // Paths are relative to Lobby. The last two entries are a new player's stock, 3 rubies and 1
  // crystal, on which the sums in the later tests build.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Text_Main", "Orvalith"},      {"Text_subtitle", "Tamberlyn"}, {"BT/BT_Start/Text", "Game Play"},
      {"BT/BT_Store/Text", "SHOP"},   {"BT/BT_Rank/Text", "RANK"},    {"BT/BT_Option/Text", "OPTIONS"},
      {"BT/BT_Review/Text", "Rate&\nReview"}, {"Ruby/Text", "3"},     {"Crystal/Text", "1"},
  };
  for (const auto& [path, text] : expected) EXPECT_EQ(TextAt(game, Lobby + path), text) << path;
  EXPECT_FALSE(game.IsShown(std::string(Lobby) + "BT/BT_Story")) << "English texts have no story";
}

TEST_F(LobbyTest, PlayFadesToTheBattleAndHomeComesBackWithTheCurrentStock) {
  Boot();
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Start", Step));
  EXPECT_EQ(SoundManager::Instance()->BgmSoundName(), "BGGame");
  EXPECT_EQ(game.PlayCount("Button"), 1);
  // Seven steps of 1/16 s make 0.4375 s, still before the half-way point; the single frame below
  // is the eighth and swaps the screens.
  game.Run(0.4375, Step);
  EXPECT_FALSE(game.IsShown("Canvas2d/3_Game"));
  game.Frame(Step);
  EXPECT_TRUE(game.IsShown("Canvas2d/3_Game"));
  EXPECT_FALSE(game.IsShown("Canvas2d/2_Lobby"));
  // Lets the rest of the fade pass before the battle's home button is tapped.
  game.Run(1, Step);

  // Rubies and crystals won in the battle show as soon as the lobby is back.
  Player().AddRuby(1234);
  Player().AddCrystal(10);
  ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/Bt_Home", Step));
  game.Run(0.5, Step);
  ASSERT_TRUE(game.IsShown("Canvas2d/2_Lobby"));
  EXPECT_FALSE(game.IsShown("Canvas2d/3_Game"));
  // 3 + 1,234 = 1,237, shown with a thousands separator; the crystals are 1 + 10 = 11.
  EXPECT_EQ(TextAt(game, std::string(Lobby) + "Ruby/Text"), "1,237");
  EXPECT_EQ(TextAt(game, std::string(Lobby) + "Crystal/Text"), "11");
}

// The Story button opens the title's book and the book stays until the player leaves it; the
// request is used up by that one opening.
TEST_F(LobbyTest, KoreanStoryButtonOpensTheStoryBookAndItsSkipComesBack) {
  Boot(platform::SystemLanguage::Korean);
  Player().SaveStory();
  const std::string story = std::string(Lobby) + "BT/BT_Story";
  const std::string book = "Canvas2d/1_Title/Title/Story";
  ASSERT_TRUE(game.IsShown(story));
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    ASSERT_TRUE(game.Tap(story, Step));
    game.Run(0.5, Step);
    EXPECT_TRUE(game.IsShown("Canvas2d/1_Title")) << "the title at the fade's half-way point";
    EXPECT_FALSE(game.IsShown("Canvas2d/2_Lobby"));
    EXPECT_TRUE(Player().Story()) << "set again";
    EXPECT_TRUE(game.IsShown(book)) << "the book is open";
    EXPECT_FALSE(game.IsShown("Canvas2d/1_Title/Title/Notice"));
    EXPECT_EQ(GUIManager::Instance()->Get<UITitle>(GUIManager::LayerType::Title)->Page(), 0);
    game.Run(3, Step);
    EXPECT_TRUE(game.IsShown(book)) << "it waits for the reader";
    EXPECT_FALSE(game.IsShown("Canvas2d/2_Lobby"));
    EXPECT_FALSE(game.IsShown("Canvas2d/6_FadeInOut"));

    const int writes = game.prefs.Writes();
    ASSERT_TRUE(game.Tap(book + "/Button_Skip", Step));
    EXPECT_FALSE(Player().Story());
    EXPECT_EQ(game.prefs.Writes(), writes + 1) << "saved";
    game.Run(0.5, Step);
    EXPECT_TRUE(game.IsShown("Canvas2d/2_Lobby"));
    EXPECT_FALSE(game.IsShown("Canvas2d/1_Title"));
    game.Run(1.2, Step);
  }
  // Without the button's request the title passes to the lobby, as the caution notice does.
  UITitle* title = GUIManager::Instance()->Get<UITitle>(GUIManager::LayerType::Title);
  GameManager::Instance()->ChangeScene(GameManager::SceneType::Title);
  game.Find(book)->SetActive(false);
  title->ShowStory();
  game.Run(0.5, Step);
  EXPECT_TRUE(game.IsShown("Canvas2d/2_Lobby"));
  EXPECT_FALSE(game.Find(book)->ActiveSelf());
}

TEST_F(LobbyTest, OptionsSwitchesClickBeforeTheyFlip) {
  Boot();
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Option"));
  ASSERT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::Options));
  EXPECT_EQ(TextAt(game, std::string(Options) + "Bt_RateReview/Text"), "Rate&Review");
  EXPECT_EQ(TextAt(game, std::string(Options) + "Bt_Exit/Text"), "Game Quit");
  const std::string effectOff = std::string(Options) + "Bt_Effect/Off";
  EXPECT_FALSE(game.IsShown(effectOff));

  // Counts are compared with a fresh base, because opening the popup has played sounds too. The
  // click is requested before the switch flips: going off it still sounds, going on it meets
  // effects that are still off.
  int clicks = game.PlayCount("Button");
  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Effect"));
  EXPECT_EQ(game.PlayCount("Button"), clicks + 1) << "switching effects off still clicks";
  EXPECT_FALSE(SoundManager::Instance()->IsEffectSoundOn());
  EXPECT_FALSE(Player().EffectSound());
  EXPECT_TRUE(game.IsShown(effectOff));
  clicks = game.PlayCount("Button");
  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Effect"));
  EXPECT_EQ(game.PlayCount("Button"), clicks) << "switching effects on is silent";
  EXPECT_TRUE(SoundManager::Instance()->IsEffectSoundOn());
  EXPECT_FALSE(game.IsShown(effectOff));

  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_BGM"));
  EXPECT_FALSE(Player().BgmSound());
  EXPECT_TRUE(game.IsShown(std::string(Options) + "Bt_BGM/Off"));
  // Reads the saved copy back, to show that the switch was stored and not only changed in memory.
  std::optional<LocalData> stored = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->BgmSound);

  // Shown again, the marks follow the switches.
  ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/Options/Bt_Close"));
  EXPECT_FALSE(PopupManager::Instance()->IsShowPopup());
  // Effects were switched off and on again but the music only off, so just the music's mark may
  // show on reopening.
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Option"));
  EXPECT_TRUE(game.IsShown(std::string(Options) + "Bt_BGM/Off"));
  EXPECT_FALSE(game.IsShown(effectOff));

  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Exit"));
  EXPECT_TRUE(game.system.quitRequested);
  EXPECT_FALSE(PopupManager::Instance()->IsShowPopup());
}

TEST_F(LobbyTest, ButtonsThatLeaveTheGameOpenTheirLinks) {
  Boot();
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Review"));
  EXPECT_EQ(game.system.openedUrls, std::vector<std::string>{StoreUrl});
  // Emptied so that the single link counted below can only come from Button2.
  game.system.openedUrls.clear();

  PopupManager::Instance()->Show(PopupType::MoreGames, true, {});
  ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/MoreGames/Button2"));
  ASSERT_EQ(game.system.openedUrls.size(), 1u);
  EXPECT_EQ(game.system.openedUrls[0], "market://details?id=com.quillory.farm");
}

TEST_F(LobbyTest, TheMoreGamesTitleIsInTheChosenLanguage) {
  Boot(platform::SystemLanguage::Korean);
  PopupManager::Instance()->Show(PopupType::MoreGames, true, {});
  game.Frame(Step);
  EXPECT_EQ(TextAt(game, "Canvas2d/4_Popup/Popups/MoreGames/Text_Main"), "더 많은 게임");
}

TEST_F(LobbyTest, ShopOpensTheRubyShopOverADarkBackdrop) {
  Boot();
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Store"));
  PopupManager* popups = PopupManager::Instance();
  EXPECT_TRUE(popups->IsShowPopup(PopupType::RubyShop));
  EXPECT_TRUE(popups->IsCancel());
  // Black at 150 / 255, about 59 percent opaque, so the lobby stays faintly visible.
  EXPECT_EQ(game.Find("Canvas2d/4_Popup")->GetComponent<engine::Image>()->color,
            (engine::Color{0, 0, 0, 150.0f / 255.0f}));
  // The backdrop takes the taps meant for the lobby below it.
  const int clicks = game.PlayCount("Button");
  // The tap itself succeeds because the backdrop receives it; the unchanged click count and the
  // absent options popup prove that the button did not.
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Option"));
  EXPECT_EQ(game.PlayCount("Button"), clicks);
  EXPECT_FALSE(popups->IsShowPopup(PopupType::Options));
}

TEST_F(LobbyTest, AWatchedVideoGivesTenCrystals) {
  Boot();
  // Calls the lobby's handler directly, which tests the reward without showing a video: 1 + 10 =
  // 11.
  GUIManager::Instance()->Get<UILobby>(GUIManager::LayerType::Lobby)->OnFinishedAds();
  EXPECT_EQ(Player().Crystal(), 11);
  EXPECT_EQ(TextAt(game, std::string(Lobby) + "Crystal/Text"), "11");
}

}  // namespace
