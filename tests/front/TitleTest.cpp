/*
 * Follows a player from the title to the lobby: straight through for a new one, by way of a
 * caution notice for a returning one, and through the story book when it is opened. Leaving by a
 * button starts a fade that swaps the screens after 0.5 s and is gone after 1.25 s. The tests
 * count frames of a sixteenth of a second against those times. Story tests also follow the page
 * number, the scrolling strip and the buttons, which have to agree however a page is turned.
 */
#include <gtest/gtest.h>

#include "support/GameHarness.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "engine/ScrollView.h"
#include "front/ScrollRectSnap.h"
#include "front/UITitle.h"

namespace {

// Exact in binary, so frames add up without rounding: 8 make 0.5 s and 20 make 1.25 s.
constexpr double Step = 1.0 / 16;
constexpr const char* TitlePath = "Canvas2d/1_Title/Title";
constexpr const char* LobbyPath = "Canvas2d/2_Lobby/Lobby";
constexpr const char* NoticeButton = "Canvas2d/1_Title/Title/Notice/Button";

std::string TextAt(const GameHarness& game, const std::string& path) {
  engine::SceneObject* o = game.Find(path);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

// Taken from the singleton on each call, because each test boots its own game.
MyInfo& Player() { return *DataManager::Instance()->myInfo; }

class TitleTest : public ::testing::Test {
 protected:
  // The saved player has to be in place before the boot. With this one the title stops at its
  // caution, where a new player passes straight on.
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
  // ActiveSelf reads the panel's own switch. The title is hidden by now, so IsShown would be false
  // whether or not the panel had been opened.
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

  // Taken just before the tap, so the difference counts this press alone.
  const int clicks = game.PlayCount("Button");
  ASSERT_TRUE(game.Tap(NoticeButton, Step));
  EXPECT_EQ(game.PlayCount("Button"), clicks + 2) << "the notice's button and the skip it leads to each click";
  EXPECT_FALSE(Player().Story()) << "English texts skip the story";
  EXPECT_TRUE(game.IsShown("Canvas2d/6_FadeInOut"));
  // The tap is frame 0 and this loop runs frames 1 to 7, so 7 / 16 = 0.4375 s have passed; the
  // next frame reaches the half-way point.
  for (int frame = 1; frame < 8; ++frame) game.Frame(Step);
  EXPECT_TRUE(game.IsShown(TitlePath)) << "0.4375 s after the press";
  game.Frame(Step);
  EXPECT_TRUE(game.IsShown(LobbyPath)) << "0.5 s after the press";
  EXPECT_FALSE(game.IsShown(TitlePath));
  // Frames 9 to 19 bring the time to 19 / 16 = 1.1875 s, one frame short of the fade's end.
  for (int frame = 9; frame < 20; ++frame) game.Frame(Step);
  EXPECT_TRUE(game.IsShown("Canvas2d/6_FadeInOut")) << "1.1875 s";
  game.Frame(Step);
  EXPECT_FALSE(game.IsShown("Canvas2d/6_FadeInOut")) << "1.25 s";
}

TEST_F(TitleTest, KoreanCautionFadesToTheLobbyWithoutTouchingTheStory) {
  BootReturning(platform::SystemLanguage::Korean, true);
  // An unchanged number of writes shows that the Korean path saves nothing, not even the same
  // value again.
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
  // Exactly one write for the press, so the flag is not saved twice on its way through the skip.
  EXPECT_EQ(game.prefs.Writes(), writes + 1);
  // Reads the saved copy, since the flag in memory would look right even without a save.
  std::optional<LocalData> stored = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->Story);
}

// Adds the open story book to the title fixture. The pointers belong to the game's scene, so they
// are set in Open and are of use only while this test's game lives.
class StoryTest : public TitleTest {
 protected:
  static constexpr const char* Story = "Canvas2d/1_Title/Title/Story/";

  void Open() {
    BootReturning(platform::SystemLanguage::English, true);
    title = GUIManager::Instance()->Get<UITitle>(GUIManager::LayerType::Title);
    ASSERT_NE(title, nullptr);
    // Opened by a direct call, because with English texts the caution's button skips the story.
    title->OnShowStory();
    prev = game.Find(std::string(Story) + "Button_Prev")->GetComponent<engine::Button>();
    next = game.Find(std::string(Story) + "Button_Next")->GetComponent<engine::Button>();
    view = game.Find(std::string(Story) + "Image_Story")->GetComponent<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
  }
  // True if the tap found its button; the time it uses is one step, far less than a glide needs.
  bool Press(const char* button) { return game.Tap(std::string(Story) + button, Step); }
  // Where the strip rests once its glide is over, in pages.
  float ShownPage() {
    game.Run(2.0, Step);
    // The position runs from 0 to 1 over 17 pages, so multiplying by 16 gives the page: 0.0625 *
    // 16 = 1.
    return view->HorizontalNormalizedPosition() * (UITitle::pageCount - 1);
  }

  UITitle* title = nullptr;
  engine::Button* prev = nullptr;
  engine::Button* next = nullptr;
  engine::ScrollView* view = nullptr;
};

TEST_F(StoryTest, PagesTurnWithinTheBookTheStripFollowsAndTheLastNextSkips) {
  Open();
  ASSERT_TRUE(game.IsShown(std::string(Story) + "Image_Story/Content/Page_01"));
  // There is nothing before page 0, so its previous button is switched off.
  EXPECT_FALSE(prev->interactable);
  EXPECT_FLOAT_EQ(ShownPage(), 0);

  // Previous on page 0: only the click.
  int clicks = game.PlayCount("Button");
  // Calls the handler itself, as the button cannot be pressed while it is not interactable.
  title->OnClickPrevButton();
  EXPECT_EQ(game.PlayCount("Button"), clicks + 1);
  EXPECT_EQ(title->Page(), 0);
  EXPECT_FLOAT_EQ(ShownPage(), 0);

  ASSERT_TRUE(Press("Button_Next"));
  EXPECT_EQ(title->Page(), 1);
  EXPECT_TRUE(prev->interactable);
  EXPECT_FLOAT_EQ(ShownPage(), 1);
  ASSERT_TRUE(Press("Button_Prev"));
  EXPECT_EQ(title->Page(), 0);
  EXPECT_FALSE(prev->interactable);
  EXPECT_FLOAT_EQ(ShownPage(), 0);

  // Quick presses, each before the strip has arrived, still count one page each.
  for (int page = 0; page < UITitle::pageCount - 1; ++page) ASSERT_TRUE(Press("Button_Next"));
  // Sixteen presses from page 0 reach the last of the 17 pages. The count must come from the page
  // number and not from the strip, which is still behind.
  EXPECT_EQ(title->Page(), 16);
  EXPECT_FLOAT_EQ(ShownPage(), 16);
  // Turning pages leaves the story pending; only the skip clears it.
  EXPECT_TRUE(Player().Story());
  clicks = game.PlayCount("Button");
  ASSERT_TRUE(Press("Button_Next"));
  EXPECT_EQ(title->Page(), 16) << "the last page does not advance";
  // On the last page the press goes to the skip, which makes the sound, so the page turn must not
  // add its own.
  EXPECT_EQ(game.PlayCount("Button"), clicks + 1) << "one click, from the skip";
  EXPECT_FALSE(Player().Story());
  game.Run(0.5, Step);
  EXPECT_TRUE(game.IsShown(LobbyPath));
}

TEST_F(StoryTest, SkipClearsThePendingStorySavesAndFadesToTheLobby) {
  Open();
  ASSERT_TRUE(Press("Button_Next"));
  // Counted after the page turn, so that what is measured belongs to the skip alone.
  const int writes = game.prefs.Writes(), clicks = game.PlayCount("Button");
  ASSERT_TRUE(Press("Button_Skip"));
  EXPECT_EQ(game.PlayCount("Button"), clicks + 1);
  EXPECT_FALSE(Player().Story());
  EXPECT_EQ(game.prefs.Writes(), writes + 1);
  EXPECT_TRUE(game.IsShown("Canvas2d/6_FadeInOut"));
  game.Run(0.5, Step);
  EXPECT_TRUE(game.IsShown(LobbyPath));
}

TEST_F(StoryTest, ASwipeTurnsTheBookAndTheButtonsFollow) {
  Open();
  // Gives the strip time to settle before the finger touches it.
  game.Run(1.0, Step);
  engine::Input& input = game.scene->GetInput();
  engine::Vector2 finger{300, 30};
  input.PointerDown(0, finger);
  game.Frame(Step);
  for (int i = 0; i < 4; ++i) {  // a quick flick to the left
    // 40 units in 1/60 s is 2,400 a second, and 160 units in all.
    finger.x -= 40;
    input.PointerMove(0, finger);
    game.Frame(1.0 / 60);
  }
  input.PointerUp(0, finger);
  game.Frame(1.0 / 60);
  // The page number follows as soon as the finger lifts, without waiting for the strip to arrive.
  EXPECT_EQ(title->Page(), 1);
  EXPECT_TRUE(prev->interactable);
  EXPECT_FLOAT_EQ(ShownPage(), 1);
  ASSERT_TRUE(Press("Button_Next"));
  EXPECT_EQ(title->Page(), 2) << "the buttons go on from the swiped page";
  EXPECT_FLOAT_EQ(ShownPage(), 2);
}

}  // namespace
