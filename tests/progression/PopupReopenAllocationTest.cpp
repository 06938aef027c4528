// The collection and achievement popups make their cards once: opened again with the player's
// state unchanged, they only refresh texts, and allocate nothing.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "data/ItemType.h"
#include "core/AllocationCounter.h"

namespace {

struct PopupCase {
  const char* name;
  const char* button;  // under the battle
  const char* popup;   // under the popup container
};

class PopupReopenAllocationTest : public BattleFixture, public ::testing::WithParamInterface<PopupCase> {
 protected:
  PopupReopenAllocationTest()
      : button(std::string("Canvas2d/3_Game/Game/") + GetParam().button),
        popup(std::string("Canvas2d/4_Popup/Popups/") + GetParam().popup),
        close(popup + "/Bt_Close") {}

  // The paths are made beforehand: the test's own strings must not count.
  void OpenAndClose() {
    ASSERT_TRUE(game.Tap(button));
    ASSERT_TRUE(game.IsShown(popup));
    game.Run(0.1);
    ASSERT_TRUE(game.Tap(close));
    ASSERT_FALSE(game.IsShown(popup));
    game.Frame();
  }

  const std::string button, popup, close;
};

TEST_P(PopupReopenAllocationTest, ReopeningWithTheStateUnchangedAllocatesNothing) {
  // Far enough for open cards of every kind, heroes made and not, and rows in every state.
  Boot([](LocalData& d) {
    d.Levels.Set(0, 12);
    d.Levels.Set(3, 2);
    d.Monster = 9;
    d.Crystal = 50;
    d.Heroes.Add(2);
    d.Items.Set(static_cast<int>(ItemType::LifeStone), 3);
    d.Items.Set(static_cast<int>(ItemType::Blueprint), 2);
    d.Items.Set(static_cast<int>(ItemType::Metal), 5);
  });
  battle->autoAttack->level = -1;  // no shots while the test counts
  OpenAndClose();
  OpenAndClose();
  // The test's own record of played sounds must not count.
  game.runner->audio.events.reserve(game.runner->audio.events.size() + 100);
  const int64_t before = core::AllocationCounter::Count();
  OpenAndClose();
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupReopenAllocationTest,
                         ::testing::Values(PopupCase{"Magics", "Buttons/Bt_Magics", "Magics"},
                                           PopupCase{"Monsters", "Buttons/Bt_Monsters", "Monsters"},
                                           PopupCase{"Heroes", "Buttons/Bt_Heroes", "Heroes"},
                                           PopupCase{"Achievements", "Bt_Achievement", "Achievements"}),
                         [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

}  // namespace
