#include "data/ItemFixture.h"
#include "data/ItemType.h"
#include "data/Strings.h"
#include "engine/Animator.h"
#include "engine/Text.h"

namespace {

using ItemTest = ItemFixture;

const std::string& PlusText(const Item& item) {
  return item.GetObject()->Find("Text")->GetComponent<engine::Text>()->text;
}

constexpr const char* ItemsBadge = "Canvas2d/3_Game/Game/Buttons/Bt_Items/Point";

TEST_F(ItemTest, FliesFromTheMonsterBouncesAndRestsWhereItFell) {
  BootItems();
  items->CreateItem(static_cast<int>(ItemType::Metal), 0);
  ASSERT_EQ(Dropped().size(), 1u);
  Item* item = Dropped()[0];
  EXPECT_EQ(item->GetObject()->Parent(), goItems);
  EXPECT_EQ(item->GetObject()->Find("Item_Name")->GetComponent<engine::Text>()->text,
            Strings::Get().GetItemNames(3));
  EXPECT_EQ(PlusText(*item), "");
  EXPECT_GE(item->vEnd.x, -100);
  EXPECT_LE(item->vEnd.x, 101);
  EXPECT_GE(item->vEnd.y, -100);
  EXPECT_LE(item->vEnd.y, 51);
  EXPECT_EQ(item->vBezier.y, 348);
  EXPECT_FLOAT_EQ(item->vBezier.x, item->vEnd.x + (442 - item->vEnd.x) * 0.5f);

  float highest = 0;
  const double rested = SecondsUntil([&] {
    highest = std::max(highest, item->GetTransform().localPosition.y);
    return item->IsShow();
  }, 2);
  // Half a second of flight and half a second of bounce.
  EXPECT_NEAR(rested, 1.0, 0.05);
  EXPECT_GT(highest, 150);
  const engine::Vector3 p = item->GetTransform().localPosition;
  EXPECT_NEAR(p.x, item->vEnd.x - 15, 0.5);
  EXPECT_NEAR(p.y, item->vEnd.y, 0.5);
  EXPECT_EQ(game.PlayCount("ItemDrop"), 1);
}

TEST_F(ItemTest, AnItemLeftAloneIsCollectedTenSecondsAfterItComesToRest) {
  BootItems();
  const int stones = info->PowerStone();
  items->CreateItem(static_cast<int>(ItemType::PowerStone), 0);
  Item* item = Dropped()[0];
  ASSERT_GT(SecondsUntil([&] { return item->IsShow(); }, 2), 0);
  game.Run(9.9);
  EXPECT_EQ(info->PowerStone(), stones);
  EXPECT_FALSE(item->IsGet());
  game.Run(0.15);
  EXPECT_TRUE(item->IsGet());
  EXPECT_EQ(info->PowerStone(), stones + 1);
  EXPECT_EQ(PlusText(*item), "+1");
  EXPECT_EQ(game.PlayCount("ItemTake"), 1);
  EXPECT_TRUE(item->GetObject()->GetComponent<engine::Animator>()->IsInState("Item_Get"));
  // The "+1" jumps away for a second, then the item is gone.
  game.Run(0.9);
  EXPECT_EQ(Dropped().size(), 1u);
  game.Run(0.2);
  EXPECT_TRUE(Dropped().empty());
  EXPECT_EQ(info->PowerStone(), stones + 1);
}

TEST_F(ItemTest, ACrystalItemRaisesInventoryKindFiveNotTheCrystalStock) {
  BootItems();
  const int crystals = info->Crystal(), kept = info->GetItems(5);
  items->CreateItem(static_cast<int>(ItemType::Crystal), 0);
  Item* item = Dropped()[0];
  game.Run(1.1);
  EXPECT_FALSE(game.IsShown(ItemsBadge));
  game.scene->GetInput().Tap(GameHarness::CanvasCentre(*item->GetObject()));
  game.Frame();
  ASSERT_TRUE(item->IsGet());
  EXPECT_EQ(info->GetItems(5), kept + 1);
  EXPECT_EQ(info->Crystal(), crystals);
  EXPECT_EQ(PlusText(*item), "+1");
  EXPECT_TRUE(game.IsShown(ItemsBadge));
  // A second tap does nothing.
  item->OnClickItemButton();
  game.Run(2);
  EXPECT_EQ(info->GetItems(5), kept + 1);
}

TEST_F(ItemTest, AStoneTakenInFlightPaysOnceAndIsGoneASecondLater) {
  BootItems();
  const int stones = info->HeroStone();
  items->CreateItem(static_cast<int>(ItemType::HeroStone), 0);
  Item* item = Dropped()[0];
  game.Run(0.2);
  item->OnClickItemButton();
  EXPECT_EQ(info->HeroStone(), stones + 1);
  EXPECT_FALSE(game.IsShown(ItemsBadge));
  EXPECT_LT(SecondsUntil([&] { return Dropped().empty(); }, 1.5), 1.1);
  game.Run(12);
  EXPECT_EQ(info->HeroStone(), stones + 1);
  EXPECT_EQ(game.PlayCount("ItemTake"), 1);
}

TEST_F(ItemTest, APouchPaysItsGoldThroughTheBattle) {
  BootItems();
  const core::Decimal gold0 = info->Gold();
  items->CreateItem(static_cast<int>(ItemType::GoldPouch), 1234);
  Item* item = Dropped()[0];
  item->OnClickItemButton();
  EXPECT_EQ(info->Gold() - gold0, core::Decimal::FromInt32(1234));
  EXPECT_EQ(PlusText(*item), "+1,234");
  // Gold through the battle is saved by its delayed save.
  EXPECT_TRUE(battle->isSave);
}

TEST_F(ItemTest, TheJumpingTextRisesThenFallsUnderGravity) {
  BootItems();
  items->CreateItem(static_cast<int>(ItemType::PowerStone), 0);
  Item* item = Dropped()[0];
  item->OnClickItemButton();
  const engine::Transform& text = item->GetObject()->Find("Text")->GetTransform();
  float top = 0;
  for (int i = 0; i < 50; ++i) {
    game.Frame();
    top = std::max(top, text.localPosition.y);
  }
  EXPECT_GT(top, 60);
  EXPECT_LT(text.localPosition.y, top);
  EXPECT_GE(item->speed.x, -4);
  EXPECT_LE(item->speed.x, 5);
  EXPECT_NE(item->speed.x, 0);
}

}  // namespace
