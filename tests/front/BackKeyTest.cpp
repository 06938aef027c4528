/*
 * Presses the back key and taps popup buttons in a booted game, and checks which popup opens, what
 * it says and what each answer does. The back key opens the Quit popup when none is up and closes
 * it again, but leaves alone a popup that was opened as not cancellable. Buttons act through
 * callbacks when the popup was shown with some, and otherwise fall back to closing or opening the
 * store page. The harness records sounds, opened addresses and the wish to quit, so nothing
 * happens outside the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "front/UINotice.h"

namespace {

constexpr const char* Popups = "Canvas2d/4_Popup/Popups/";
constexpr const char* StoreUrl = "market://details?id=com.quillory.orvalith";

std::string TextAt(const GameHarness& game, const std::string& path) {
  engine::SceneObject* o = game.Find(path);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

class BackKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Boot()) << game.error;
    // Boot leaves the title showing; the first frame takes the game on to the lobby, where the
    // tests begin.
    game.Frame();
    popups = PopupManager::Instance();
    ASSERT_TRUE(game.IsShown("Canvas2d/2_Lobby/Lobby"));
  }

  bool QuitShown() const { return game.IsShown(std::string(Popups) + "Quit"); }

  GameHarness game;
  PopupManager* popups = nullptr;
};

TEST_F(BackKeyTest, OpensTheQuitPopupAndClosesItAgain) {
  game.PressBack();
  ASSERT_TRUE(QuitShown());
  EXPECT_TRUE(game.log.Contains("ApplicationManager.Update():: Press the back key button..."));
  const std::string quit = std::string(Popups) + "Quit/";
  EXPECT_EQ(TextAt(game, quit + "Text_Title"), "Quit Game");
  EXPECT_EQ(TextAt(game, quit + "Text_Desc"), "Are you sure you want to quit?");
  EXPECT_EQ(TextAt(game, quit + "Button1/Text"), "Cancel");
  EXPECT_EQ(TextAt(game, quit + "Button2/Text"), "OK");
  EXPECT_EQ(TextAt(game, quit + "Button3/Text"), "Rate&Review");
  const engine::Color tint = game.Find("Canvas2d/4_Popup")->GetComponent<engine::Image>()->color;
  EXPECT_EQ(tint, (engine::Color{0, 0, 0, 150.0f / 255.0f})) << "dark backdrop";
  EXPECT_TRUE(popups->IsCancel());

  game.PressBack();
  // With the last popup gone, the popup layer that carries the backdrop must hide as well and get
  // its white colour back, or the dark tint would stay for the next user of the layer.
  EXPECT_FALSE(QuitShown());
  EXPECT_FALSE(popups->IsShowPopup());
  EXPECT_FALSE(game.IsShown("Canvas2d/4_Popup"));
  EXPECT_EQ(game.Find("Canvas2d/4_Popup")->GetComponent<engine::Image>()->color, engine::Color::White());
  EXPECT_TRUE(game.log.Contains("ApplicationManager::OnClickCloseButton():: Close..."));
}

TEST_F(BackKeyTest, DoesNothingOverAPopupOpenedAsNotCancellable) {
  // The false marks the popup as not cancellable. The stack size checked below shows that the key
  // neither closed it nor laid the Quit popup over it.
  popups->Show(PopupType::Result, true, false, {});
  game.Frame();
  game.PressBack();
  EXPECT_TRUE(game.IsShown(std::string(Popups) + "Result"));
  EXPECT_FALSE(QuitShown());
  EXPECT_EQ(popups->StackSize(), 1u);
}

TEST_F(BackKeyTest, QuitPopupAnswers) {
  struct Case {
    const char* button;
    bool quits;
    std::vector<std::string> urls;
    const char* logLine;
  };
  // All three buttons close the popup; the second also asks to quit, and the third opens the store
  // instead. A null log line means that none is checked.
  const Case cases[] = {
      {"Button1", false, {}, "ApplicationManager::OnClickCloseButton():: Close..."},
      {"Button2", true, {}, "ApplicationManager::OnClickQuitButton():: Quit..."},
      {"Button3", false, {StoreUrl}, nullptr},
  };
  for (const Case& c : cases) {
    // One game serves all the cases, so the records of the case before must go first.
    game.system.quitRequested = false;
    game.system.openedUrls.clear();
    game.PressBack();
    ASSERT_TRUE(QuitShown()) << c.button;
    // Taken just before the tap, because sounds of earlier taps are still in the count.
    const int clicks = game.PlayCount("Button");
    ASSERT_TRUE(game.Tap(std::string(Popups) + "Quit/" + c.button)) << c.button;
    EXPECT_EQ(game.PlayCount("Button"), clicks + 1) << c.button;
    EXPECT_FALSE(QuitShown()) << c.button;
    EXPECT_FALSE(popups->IsShowPopup()) << c.button;
    EXPECT_EQ(game.system.quitRequested, c.quits) << c.button;
    EXPECT_EQ(game.system.openedUrls, c.urls) << c.button;
    if (c.logLine) {
      EXPECT_TRUE(game.log.Contains(c.logLine)) << c.button;
    }
  }
}

TEST_F(BackKeyTest, NoticeWithoutAnswersClosesItselfAndItsSecondButtonOpensTheStore) {
  // An empty list of answers leaves the buttons to their own behaviour: the first closes, the
  // second opens the store.
  popups->Show(PopupType::Notice, true, {});
  auto* notice = popups->GetPopup<UINotice>(PopupType::Notice);
  ASSERT_NE(notice, nullptr);
  notice->Set("Notice", "Not enough rubies.", "OK");
  const std::string path = std::string(Popups) + "Notice/";
  // A single button sits in the middle, at x = 0; with two, they move to 110 on either side, as
  // checked further down.
  EXPECT_EQ(game.Find(path + "Button1")->GetTransform().LocalPosition(), (engine::Vector3{0, -133, 0}));
  EXPECT_FALSE(game.IsShown(path + "Button2"));
  EXPECT_EQ(TextAt(game, path + "Text_Desc"), "Not enough rubies.");
  ASSERT_TRUE(game.Tap(path + "Button1"));
  EXPECT_FALSE(popups->IsShowPopup());

  popups->Show(PopupType::Notice, true, {});
  // The component fetched at the first showing is used again, so closing must hide the popup and
  // not destroy it.
  notice->Set("Notice", "Rate us?", "Later", "Rate");
  EXPECT_EQ(game.Find(path + "Button1")->GetTransform().LocalPosition(), (engine::Vector3{-110, -133, 0}));
  EXPECT_EQ(game.Find(path + "Button2")->GetTransform().LocalPosition(), (engine::Vector3{110, -133, 0}));
  EXPECT_EQ(TextAt(game, path + "Button2/Text"), "Rate");
  ASSERT_TRUE(game.Tap(path + "Button2"));
  EXPECT_FALSE(popups->IsShowPopup());
  EXPECT_EQ(game.system.openedUrls, std::vector<std::string>{StoreUrl});
}

TEST_F(BackKeyTest, NoticeAnswersRunInsteadOfClosing) {
  std::vector<int> ran;
  // Answers belong to buttons by position: entry 0 to Button1, entry 1 to Button2.
  popups->Show(PopupType::Notice, true, {[&] { ran.push_back(0); }, [&] { ran.push_back(1); }});
  popups->GetPopup<UINotice>(PopupType::Notice)->Set("Notice", "Two answers", "A", "B");
  const std::string path = std::string(Popups) + "Notice/";
  ASSERT_TRUE(game.Tap(path + "Button2"));
  ASSERT_TRUE(game.Tap(path + "Button1"));
  // Button2 was tapped first, hence 1 before 0. That the second tap worked at all shows that the
  // first had left the popup open.
  EXPECT_EQ(ran, (std::vector<int>{1, 0}));
  EXPECT_TRUE(popups->IsShowPopup(PopupType::Notice)) << "an answer closes the popup itself";
  // An answer given for Button2 replaces the opening of the store.
  EXPECT_TRUE(game.system.openedUrls.empty());
}

}  // namespace
