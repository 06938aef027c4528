/*
 * Checks the popup that announces a new magic or a new hero, on a freshly booted game. Boot
 * prepares the player and finds the popup; Open then shows it and hands it its variant, index and
 * callback, in that order. The magic variant takes its texts from the player's data, while the
 * hero variant builds a figure from the index. Confirming closes the popup and runs the callback,
 * whereas the back key drops the callback. Both ways of leaving must also remove the figure.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"
#include "battle/Hero.h"
#include "data/DataManager.h"
#include "engine/Animator.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "progression/UIComplete.h"

namespace {

constexpr const char* CompletePath = "Canvas2d/4_Popup/Popups/Complete/";

class CompletePopupTest : public ::testing::Test {
 protected:
  void Boot(int magicLevel = 1) {
    game.SetPlayer([magicLevel](LocalData& d) { d.Levels.Set(0, magicLevel); });
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    popups = PopupManager::Instance();
    complete = popups->GetPopup<UIComplete>(PopupType::Complete);
    ASSERT_NE(complete, nullptr);
  }

  std::string TextAt(const std::string& child) const {
    engine::SceneObject* o = game.Find(CompletePath + child);
    return o ? o->GetComponent<engine::Text>()->text : "<none>";
  }
  void Open(bool isDoctorStress, int index, std::function<void()> callback) {
    popups->Show(PopupType::Complete);
    complete->Set(isDoctorStress, index, std::move(callback));
  }

  GameHarness game;
  PopupManager* popups = nullptr;
  UIComplete* complete = nullptr;
};

TEST_F(CompletePopupTest, NewMagicShowsTheWizardTheLevelAndTheNameAndClosesOnConfirm) {
  Boot();
  // Counted before opening, so that the check sees exactly one new sound.
  const int sounds = game.PlayCount("HeroBorn");
  Open(true, 0, nullptr);
  game.Frame();
  EXPECT_EQ(game.PlayCount("HeroBorn"), sounds + 1);
  EXPECT_EQ(TextAt("Text_MagicCount"), "Magic\nLevel 1");
  EXPECT_EQ(TextAt("Text_MagicName"), Strings::Get().GetMagicNames(0));
  EXPECT_EQ(TextAt("Button/Text"), "OK");
  EXPECT_TRUE(game.IsShown(std::string(CompletePath) + "DoctorStress"));
  EXPECT_EQ(complete->HeroFigure(), nullptr);
  EXPECT_TRUE(complete->GetObject()->GetComponent<engine::Animator>()->IsInState(UIComplete::SceneClip));

  // The wizard throws the new magic at once and again every second.
  game.Run(1.1);
  EXPECT_TRUE(game.Find(std::string(CompletePath) + "DoctorStress")->FindDeep("Magic0"));

  ASSERT_TRUE(game.Tap(std::string(CompletePath) + "Button"));
  EXPECT_FALSE(popups->IsShowPopup());
}

TEST_F(CompletePopupTest, PastTheLastLookTheNewMagicIsTheSavedLookNotTheLevel) {
  Boot(115);
  // Level 115 is beyond the 110 magic looks, so the level can't select the name. The saved look 42
  // does, counted from one, which makes it name index 41; the title still shows the real level,
  // and the index 0 passed to Open has no effect.
  DataManager::Instance()->myInfo->SetAutoFire(42);
  Open(true, 0, nullptr);
  EXPECT_EQ(TextAt("Text_MagicCount"), "Magic\nLevel 115");
  EXPECT_EQ(TextAt("Text_MagicName"), Strings::Get().GetMagicNames(41));
}

TEST_F(CompletePopupTest, HeroVariantShowsTheHeroAndConfirmingClosesThenRunsTheCallbackOnce) {
  Boot();
  int created = 0;
  // Starts as true so that the check fails too if the callback never runs. Inside the callback the
  // popup must already be hidden, because a callback may want to open another one.
  bool shownWhenRun = true;
  Open(false, 3, [&] {
    ++created;
    shownWhenRun = popups->IsShowPopup(PopupType::Complete);
  });
  game.Frame();
  EXPECT_EQ(TextAt("Text_MagicCount"), "Iron Shield");
  EXPECT_EQ(TextAt("Text_MagicName"), "");
  EXPECT_FALSE(game.IsShown(std::string(CompletePath) + "DoctorStress"));
  Hero* figure = complete->HeroFigure();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->GetObject()->Name(), "3");
  EXPECT_EQ(figure->GetObject()->Parent(), complete->GetObject());
  EXPECT_EQ(figure->GetTransform().LocalPosition(), UIComplete::HeroPosition);
  EXPECT_EQ(figure->Number(), 3);
  EXPECT_FALSE(figure->isRealAttack);

  ASSERT_TRUE(game.Tap(std::string(CompletePath) + "Button"));
  EXPECT_EQ(created, 1);
  EXPECT_FALSE(shownWhenRun);
  EXPECT_FALSE(popups->IsShowPopup());
  EXPECT_EQ(complete->HeroFigure(), nullptr);
  // The popup forgets its figure at once, but the object named "3" is looked for only after a
  // frame, when its removal has taken effect.
  game.Frame();
  EXPECT_EQ(game.Find(std::string(CompletePath) + "3"), nullptr);
}

TEST_F(CompletePopupTest, LeavingTheHeroVariantByTheBackKeyRunsNothingEvenWhenShownAgain) {
  Boot();
  int created = 0;
  // Opened first so that the back key has something to return to: it may close only the popup on
  // top.
  popups->Show(PopupType::Heroes);
  Open(false, 1, [&] { ++created; });
  game.PressBack();
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(popups->IsShowPopup(PopupType::Heroes));
  EXPECT_EQ(complete->HeroFigure(), nullptr);

  // Shown again over the heroes popup and confirmed: only the new callback runs.
  int second = 0;
  // A callback left over from the first showing would run on this confirmation, and `created`
  // would become 1.
  Open(false, 2, [&] { ++second; });
  ASSERT_TRUE(game.Tap(std::string(CompletePath) + "Button"));
  EXPECT_EQ(created, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(popups->IsShowPopup(PopupType::Heroes));
}

}  // namespace
