/*
 * Follows the popup stack through opening, covering, closing and cancelling, in a fully booted
 * game. Showing a popup hides the one below, and hiding it brings the lower one back with its own
 * backdrop tint and cancel flag. The tests read the shared backdrop colour, the stack size and the
 * visibility of the popup canvas after each step. The stack records openings, while each popup
 * type has a single object, so one popup can be on the stack more than once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "framework/PopupManager.h"
#include "front/UIMoreGames.h"
#include "front/UINotice.h"
#include "front/UIOptions.h"
#include "front/UIQuit.h"
#include "progression/UIItemManager.h"
#include "progression/UIResult.h"

namespace {

// Black at 150 of 255, an alpha of about 0.59, which the backdrop must match exactly.
const engine::Color Dark{0, 0, 0, 150.0f / 255.0f};

class PopupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed boot stops here, and the test body is then skipped instead of running without a
    // popup manager.
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
  }

  engine::Color Backdrop() const { return popups->Container()->GetComponent<engine::Image>()->color; }
  engine::SceneObject* PopupObject(PopupType type) { return popups->GetPopup(type)->GetObject(); }

  GameHarness game;
  PopupManager* popups = nullptr;
};

TEST_F(PopupManagerTest, TableHoldsTheFifteenPopupsHidden) {
  EXPECT_TRUE(game.log.Contains("PopupManager.Init():: Initialize PopupManager..."));
  EXPECT_FALSE(game.log.Contains("PopupManager.Init():: No popup"));
  // The cast relies on the popup types being numbered from 0 without gaps up to the count.
  for (int i = 0; i < PopupTypeCount; ++i) {
    const auto type = static_cast<PopupType>(i);
    Popup* popup = popups->GetPopup(type);
    ASSERT_NE(popup, nullptr) << PopupTypeName(type);
    EXPECT_EQ(popup->GetObject()->Name(), PopupTypeName(type));
    EXPECT_FALSE(popup->IsShow()) << PopupTypeName(type);
  }
  EXPECT_NE(popups->GetPopup<UIItemManager>(PopupType::Items), nullptr);
  EXPECT_NE(popups->GetPopup<UIResult>(PopupType::Result), nullptr);
  EXPECT_NE(popups->GetPopup<UIOptions>(PopupType::Options), nullptr);
  EXPECT_NE(popups->GetPopup<UIMoreGames>(PopupType::MoreGames), nullptr);
  EXPECT_NE(popups->GetPopup<UINotice>(PopupType::Notice), nullptr);
  EXPECT_NE(popups->GetPopup<UIQuit>(PopupType::Quit), nullptr);
  EXPECT_FALSE(popups->IsShowPopup());
  EXPECT_FALSE(game.IsShown("Canvas2d/4_Popup"));
}

TEST_F(PopupManagerTest, DarkPopupOverAPlainOneResetsTheBackdropAndRefreshesItOnClose) {
  // Without a flag the popup is plain and the backdrop stays white. The longer form used below
  // passes true for the dark tint, and a further flag says whether Cancel may close it.
  popups->Show(PopupType::Items, {});
  EXPECT_TRUE(game.IsShown("Canvas2d/4_Popup"));
  EXPECT_EQ(Backdrop(), engine::Color::White());
  auto* items = popups->GetPopup<UIItemManager>(PopupType::Items);
  EXPECT_TRUE(items->Rows().empty());

  popups->Show(PopupType::RubyShop, true, {});
  EXPECT_FALSE(items->IsShow()) << "the lower popup is hidden";
  EXPECT_TRUE(popups->IsShowPopup(PopupType::RubyShop));
  EXPECT_EQ(Backdrop(), Dark);
  EXPECT_EQ(popups->StackSize(), 2u);

  // Bought while the shop is open: the inventory shows it when it comes back.
  DataManager::Instance()->myInfo->AddItem(6);
  // Closing the shop shows the inventory again and refreshes it, so its rows go from none to one
  // without a new Show.
  popups->Hide();
  EXPECT_EQ(Backdrop(), engine::Color::White());
  EXPECT_TRUE(items->IsShow());
  EXPECT_EQ(popups->Top(), items);
  EXPECT_EQ(items->Rows().size(), 1u);
  EXPECT_TRUE(popups->IsCancel());
}

TEST_F(PopupManagerTest, PlainPopupOverADarkOneResetsAndGetsTheTintBack) {
  popups->Show(PopupType::ItemShop, true, {});
  popups->Show(PopupType::Items, {});
  // The tint belongs to the top popup, so the plain one clears it and closing that one brings Dark
  // back. The last Hide ends at white again.
  EXPECT_EQ(Backdrop(), engine::Color::White());
  popups->Hide();
  EXPECT_EQ(Backdrop(), Dark);
  popups->Hide();
  EXPECT_EQ(Backdrop(), engine::Color::White());
  EXPECT_FALSE(game.IsShown("Canvas2d/4_Popup"));
}

TEST_F(PopupManagerTest, TheSamePopupTwiceOnTheStackTakesAsManyHides) {
  int secondAnswer = 0;
  popups->Show(PopupType::ItemShop, true, {});
  popups->Show(PopupType::RubyShop, true, {});
  // The third opening reuses the item shop's only object, so the stack has three entries for two
  // popups.
  popups->Show(PopupType::ItemShop, true, {[&] { ++secondAnswer; }});
  Popup* itemShop = popups->GetPopup(PopupType::ItemShop);
  EXPECT_EQ(popups->StackSize(), 3u);
  EXPECT_TRUE(itemShop->IsShow());
  EXPECT_FALSE(popups->IsShowPopup(PopupType::RubyShop));

  popups->Hide();
  EXPECT_FALSE(itemShop->IsShow());
  EXPECT_TRUE(popups->IsShowPopup(PopupType::RubyShop));
  popups->Hide();
  EXPECT_TRUE(itemShop->IsShow()) << "shown again for its first opening";
  // The first opening passed no callbacks, yet one is there. Callbacks are held by the popup and
  // not by its stack entry, so the later opening's answer is the one that runs.
  ASSERT_EQ(itemShop->Callbacks().size(), 1u) << "it keeps the answers of its latest opening";
  itemShop->Callbacks()[0]();
  EXPECT_EQ(secondAnswer, 1);
  popups->Hide();
  EXPECT_FALSE(popups->IsShowPopup());
  EXPECT_FALSE(game.IsShown("Canvas2d/4_Popup"));
}

TEST_F(PopupManagerTest, CancelAndHideWithNothingToClose) {
  // On an empty stack both calls must do nothing.
  popups->Hide();
  popups->Cancel();
  EXPECT_FALSE(popups->IsShowPopup());
  EXPECT_FALSE(game.IsShown("Canvas2d/4_Popup"));

  // The second flag is false, so Cancel leaves this popup open, while Hide is not tested against
  // it here.
  popups->Show(PopupType::Result, true, false, {});
  popups->Cancel();
  EXPECT_TRUE(popups->IsShowPopup(PopupType::Result)) << "not cancellable";
  popups->Show(PopupType::Upgrades, {});
  // The popup on top decides: Upgrades can be cancelled and closes, and the result popup's own
  // flag then applies again, so the next Cancel changes nothing.
  popups->Cancel();
  EXPECT_TRUE(popups->IsShowPopup(PopupType::Result)) << "the cancellable one above it closed";
  EXPECT_FALSE(popups->IsCancel()) << "the result popup's flag is back";
  popups->Cancel();
  EXPECT_EQ(popups->StackSize(), 1u);
}

TEST_F(PopupManagerTest, CloseButtonClicksAndClosesTheTopPopup) {
  popups->Show(PopupType::Options, true, {});
  popups->Show(PopupType::MoreGames, true, {});
  // Counted beforehand because booting or opening popups may already have played this sound; only
  // the difference of one matters.
  const int clicks = game.PlayCount("Button");
  ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/MoreGames/Bt_Close"));
  EXPECT_EQ(game.PlayCount("Button"), clicks + 1);
  EXPECT_TRUE(popups->IsShowPopup(PopupType::Options));
  EXPECT_FALSE(popups->IsShowPopup(PopupType::MoreGames));
  // Both popups were opened dark, so the tint stays after the upper one closes.
  EXPECT_EQ(Backdrop(), Dark);
}

TEST_F(PopupManagerTest, ShakeWobblesTheContainerForAFifthOfASecond) {
  popups->Show(PopupType::Notice, true, {});
  popups->Shake();
  // One frame of 0.05 seconds falls within the shake, so the container is tilted.
  game.Frame(0.05);
  EXPECT_NE(popups->Container()->GetTransform().LocalRotation(), 0);
  // Brings the total to 0.35 seconds, past the fifth of a second, and the rotation must return to
  // exactly 0 with no leftover tilt.
  game.Run(0.3, 0.05);
  EXPECT_EQ(popups->Container()->GetTransform().LocalRotation(), 0);
}

}  // namespace
