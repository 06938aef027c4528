#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "front/UITitle.h"

namespace {

constexpr double Step = 1.0 / 16;
constexpr const char* TitlePath = "Canvas2d/1_Title/Title";
constexpr const char* LobbyPath = "Canvas2d/2_Lobby/Lobby";
constexpr const char* NoticeButton = "Canvas2d/1_Title/Title/Notice/Button";

std::string TextAt(const GameHarness& game, const std::string& path) {
  engine::SceneObject* o = game.Find(path);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

MyInfo& Player() { return *DataManager::Instance()->myInfo; }

class TitleTest : public ::testing::Test {
 protected:
  void BootReturning(platform::SystemLanguage language, bool story) {
    game.system.language = language;
    game.SetPlayer([story](LocalData& d) {
      d.Gold = core::Decimal::FromInt32(250);
      d.Story = story;
    });
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame(Step);
  }

  GameHarness game;
};

TEST_F(TitleTest, NewPlayerLandsInTheLobbyOnTheFirstFrameWithoutAFade) {
  ASSERT_TRUE(game.Boot()) << game.error;
  EXPECT_TRUE(game.IsShown(TitlePath)) << "only the title before the first frame";
  game.Frame();
  EXPECT_TRUE(game.IsShown(LobbyPath));
  EXPECT_FALSE(game.IsShown(TitlePath));
  EXPECT_FALSE(game.IsShown("Canvas2d/6_FadeInOut"));
  EXPECT_FALSE(game.Find("Canvas2d/1_Title/Title/Notice")->ActiveSelf());
  EXPECT_FALSE(game.Find("Canvas2d/1_Title/Title/Story")->ActiveSelf());
}

TEST_F(TitleTest, ReturningPlayerSeesTheCautionAndItsButtonFadesToTheLobby) {
  BootReturning(platform::SystemLanguage::English, true);
  ASSERT_TRUE(game.IsShown("Canvas2d/1_Title/Title/Notice"));
  EXPECT_EQ(TextAt(game, "Canvas2d/1_Title/Title/Notice/Text_Main"), Strings::Get().Caution);
  EXPECT_EQ(TextAt(game, "Canvas2d/1_Title/Title/Notice/Text"), Strings::Get().CautionDesc);
  EXPECT_EQ(TextAt(game, "Canvas2d/1_Title/Title/Notice/Button/Text"), "OK");
  game.Run(1, Step);
  EXPECT_TRUE(game.IsShown(TitlePath)) << "the notice waits for its button";

  const int clicks = game.PlayCount("Button");
  ASSERT_TRUE(game.Tap(NoticeButton, Step));
  EXPECT_EQ(game.PlayCount("Button"), clicks + 2) << "the notice's button and the skip it leads to each click";
  EXPECT_FALSE(Player().Story()) << "English texts skip the story";
  EXPECT_TRUE(game.IsShown("Canvas2d/6_FadeInOut"));
  for (int frame = 1; frame < 8; ++frame) game.Frame(Step);
  EXPECT_TRUE(game.IsShown(TitlePath)) << "0.4375 s after the press";
  game.Frame(Step);
  EXPECT_TRUE(game.IsShown(LobbyPath)) << "0.5 s after the press";
  EXPECT_FALSE(game.IsShown(TitlePath));
  for (int frame = 9; frame < 20; ++frame) game.Frame(Step);
  EXPECT_TRUE(game.IsShown("Canvas2d/6_FadeInOut")) << "1.1875 s";
  game.Frame(Step);
  EXPECT_FALSE(game.IsShown("Canvas2d/6_FadeInOut")) << "1.25 s";
}

TEST_F(TitleTest, KoreanCautionFadesToTheLobbyWithoutTouchingTheStory) {
  BootReturning(platform::SystemLanguage::Korean, true);
  const int writes = game.prefs.Writes();
  ASSERT_TRUE(game.Tap(NoticeButton, Step));
  EXPECT_TRUE(Player().Story());
  EXPECT_EQ(game.prefs.Writes(), writes);
  EXPECT_FALSE(game.IsShown("Canvas2d/1_Title/Title/Notice"));
  game.Run(0.5, Step);
  EXPECT_TRUE(game.IsShown(LobbyPath));
}

TEST_F(TitleTest, EnglishCautionSavesTheClearedStoryFlag) {
  BootReturning(platform::SystemLanguage::English, true);
  const int writes = game.prefs.Writes();
  ASSERT_TRUE(game.Tap(NoticeButton, Step));
  EXPECT_EQ(game.prefs.Writes(), writes + 1);
  std::optional<LocalData> stored = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->Story);
}

TEST_F(TitleTest, StoryPagesTurnWithinTheBookAndTheLastNextSkips) {
  BootReturning(platform::SystemLanguage::English, true);
  UITitle* title = GUIManager::Instance()->Get<UITitle>(GUIManager::LayerType::Title);
  ASSERT_NE(title, nullptr);
  title->OnShowStory();
  const std::string story = "Canvas2d/1_Title/Title/Story/";
  auto* prev = game.Find(story + "Button_Prev")->GetComponent<engine::Button>();
  ASSERT_TRUE(game.IsShown(story + "Image_Story"));
  EXPECT_FALSE(prev->interactable);

  // Previous on page 0: only the click.
  int clicks = game.PlayCount("Button");
  title->OnClickPrevButton();
  EXPECT_EQ(game.PlayCount("Button"), clicks + 1);
  EXPECT_EQ(title->Page(), 0);

  ASSERT_TRUE(game.Tap(story + "Button_Next", Step));
  EXPECT_EQ(title->Page(), 1);
  EXPECT_TRUE(prev->interactable);
  ASSERT_TRUE(game.Tap(story + "Button_Prev", Step));
  EXPECT_EQ(title->Page(), 0);
  EXPECT_FALSE(prev->interactable);

  for (int page = 0; page < UITitle::pageCount - 1; ++page) ASSERT_TRUE(game.Tap(story + "Button_Next", Step));
  EXPECT_EQ(title->Page(), 16);
  EXPECT_TRUE(Player().Story());
  clicks = game.PlayCount("Button");
  ASSERT_TRUE(game.Tap(story + "Button_Next", Step));
  EXPECT_EQ(title->Page(), 16) << "the last page does not advance";
  EXPECT_EQ(game.PlayCount("Button"), clicks + 1) << "one click, from the skip";
  EXPECT_FALSE(Player().Story());
  game.Run(0.5, Step);
  EXPECT_TRUE(game.IsShown(LobbyPath));
}

}  // namespace
