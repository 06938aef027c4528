/*
 * Follows dropped items from launch to removal: half a second of flight, half a second of bounce,
 * a rest with a name label, then collection by tap, by call or by timeout. Collecting pays at
 * once, shows the "+" text for about a second and then hands the object back to the manager for
 * reuse. Tests create items directly, take them from Dropped and step the game to moments just
 * before and just after each change. Item pointers stay usable after collection only because the
 * manager keeps the object.
 */
#include "data/ItemFixture.h"
#include "data/ItemType.h"
#include "data/Strings.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {

using ItemTest = ItemFixture;

// The reference points into the live text component, so it must not be kept past the item's life.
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
  // The landing point differs from drop to drop, so only its range is checked; later checks are
  // relative to vEnd.
  EXPECT_GE(item->vEnd.x, -100);
  EXPECT_LE(item->vEnd.x, 101);
  EXPECT_GE(item->vEnd.y, -100);
  EXPECT_LE(item->vEnd.y, 51);
  EXPECT_EQ(item->vBezier.y, 348);
  // Halfway between the landing point and x 442: a vEnd.x of 0 gives 221, one of 100 gives 271.
  EXPECT_FLOAT_EQ(item->vBezier.x, item->vEnd.x + (442 - item->vEnd.x) * 0.5f);

  float highest = 0;
  // The condition runs before every frame, so it also serves to sample the height along the way.
  const double rested = SecondsUntil([&] {
    highest = std::max(highest, item->GetTransform().LocalPosition().y);
    return item->IsShow();
  }, 2);
  // Half a second of flight and half a second of bounce.
  EXPECT_NEAR(rested, 1.0, 0.05);
  // The landing point is at most 51 high, so passing 150 proves that the item rose in an arc.
  EXPECT_GT(highest, 150);
  const engine::Vector3 p = item->GetTransform().LocalPosition();
  // The bounce carries the item 15 units left of vEnd and brings it back to the same height.
  EXPECT_NEAR(p.x, item->vEnd.x - 15, 0.5);
  EXPECT_NEAR(p.y, item->vEnd.y, 0.5);
  EXPECT_EQ(game.PlayCount("ItemDrop"), 1);
}

// A name label's rectangle in the item manager's space.
struct NameRect {
  float x0, y0, x1, y1;
  // The comparisons are strict, so rectangles that merely share an edge do not overlap.
  bool Overlaps(const NameRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The label's offset is added to the item's position, which puts labels of different items in one
// space. Scale and rotation are not counted, and the size is spread evenly around the position.
NameRect NameOf(const Item& item) {
  const engine::SceneObject* name = item.GetObject()->Find("Item_Name");
  const engine::Vector2 size = name->GetComponent<engine::RectTransform>()->Size();
  const engine::Vector3 at = item.GetTransform().LocalPosition() + name->GetTransform().LocalPosition();
  return {at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
}

// Uses the same space as NameOf, so pictures and names can be compared directly.
NameRect PictureOf(const Item& item) {
  const engine::Vector2 size = item.GetObject()->GetComponent<engine::RectTransform>()->Size();
  const engine::Vector3 at = item.GetTransform().LocalPosition();
  return {at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
}

bool NameShown(const Item& item) { return item.GetObject()->Find("Item_Name")->ActiveInHierarchy(); }

// Each round drops six pouches, checks the names of the resting ones, then collects everything so
// the next round starts empty. Twenty rounds give many different layouts.
TEST_F(ItemTest, PouchesLandingTogetherShowNamesThatNeverOverlap) {
  BootItems();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 6; ++i) items->CreateItem(static_cast<int>(ItemType::GoldPouch), 100);
    for (const Item* item : Dropped()) EXPECT_FALSE(NameShown(*item)) << "no name while it flies";
    // Past the 1.0 s of flight and bounce, and far short of the ten seconds after which items
    // collect themselves.
    game.Run(1.1);
    const std::vector<Item*> resting = Dropped();
    ASSERT_EQ(resting.size(), 6u);
    std::vector<NameRect> shown;
    for (const Item* item : resting)
      if (NameShown(*item)) shown.push_back(NameOf(*item));
    ASSERT_FALSE(shown.empty());
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) EXPECT_FALSE(shown[i].Overlaps(shown[j]));
    // Names keep a few units apart and clear of the pictures drawn over them (those of later
    // items); a name is hidden only where one of those stands.
    auto near = [](NameRect r, const NameRect& o) {
      // The rectangle grows by 8 on each side, so a name counts as blocked when another name or a
      // later picture stands less than 8 units away, even without touching it.
      r = {r.x0 - 8, r.y0 - 8, r.x1 + 8, r.y1 + 8};
      return r.Overlaps(o);
    };
    for (size_t i = 0; i < resting.size(); ++i) {
      const NameRect name = NameOf(*resting[i]);
      bool covered = false;
      // Only later items are looked at, because they are drawn over this one; an earlier picture
      // lies beneath the name and does not hide it.
      for (size_t j = i + 1; j < resting.size(); ++j) {
        const NameRect picture = PictureOf(*resting[j]);
        covered = covered || near(picture, name);
        if (NameShown(*resting[i])) {
          EXPECT_FALSE(picture.Overlaps(name)) << "a shown name lies under no picture";
        }
      }
      // The list of shown names holds rectangles and not items, so a name recognises itself by its
      // corner.
      for (const NameRect& r : shown) covered = covered || (near(r, name) && !(r.x0 == name.x0 && r.y0 == name.y0));
      if (!NameShown(*resting[i])) {
        EXPECT_TRUE(covered) << "a name is hidden only where it could not be read";
      }
    }

    // Collecting the items whose names show lets the hidden names come out.
    std::vector<Item*> named;
    // The named items are gathered before any is collected. Collecting one can bring out a hidden
    // name, and a single loop would then collect that item too.
    for (Item* item : resting)
      if (NameShown(*item)) named.push_back(item);
    const bool someUnnamed = named.size() < resting.size();
    for (Item* item : named) item->OnClickItemButton();
    size_t namedNow = 0;
    // No frame has run since the collecting, so hidden names must come out within the click
    // itself. If all six were named, none is left and the count is 0.
    for (const Item* item : resting) namedNow += !item->IsGet() && NameShown(*item) ? 1 : 0;
    EXPECT_EQ(namedNow > 0, someUnnamed);
    // 1.2 s outlasts the second a collected item stays, so Dropped then holds just the items not
    // yet taken.
    game.Run(1.2);
    for (Item* item : Dropped()) item->OnClickItemButton();
    game.Run(1.2);
  }
}

TEST_F(ItemTest, AnItemLeftAloneIsCollectedTenSecondsAfterItComesToRest) {
  BootItems();
  const int stones = info->PowerStone();
  items->CreateItem(static_cast<int>(ItemType::PowerStone), 0);
  Item* item = Dropped()[0];
  // A timeout returns -1, so this also proves that the item came to rest. The ten seconds are
  // counted from here and not from the drop.
  ASSERT_GT(SecondsUntil([&] { return item->IsShow(); }, 2), 0);
  // 9.9 s and then 0.15 s more step across the ten second mark: nothing is paid at 9.9, and the
  // stone is paid by 10.05.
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
  // Both counts are noted, since the item must raise one and leave the other alone.
  const int crystals = info->Crystal(), kept = info->GetItems(5);
  items->CreateItem(static_cast<int>(ItemType::Crystal), 0);
  Item* item = Dropped()[0];
  game.Run(1.1);
  EXPECT_FALSE(game.IsShown(ItemsBadge));
  // The tap goes through the scene's input at the item's centre and is handled in the next frame,
  // so this also covers the button being reachable, which a direct call would not.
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
  // 0.2 s is well inside the half second of flight.
  game.Run(0.2);
  item->OnClickItemButton();
  EXPECT_EQ(info->HeroStone(), stones + 1);
  EXPECT_FALSE(game.IsShown(ItemsBadge));
  EXPECT_LT(SecondsUntil([&] { return Dropped().empty(); }, 1.5), 1.1);
  // Twelve seconds go past the moment the item would have collected itself had it been left alone,
  // about 11 s after the drop, so a second payment would show here.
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
  // The text groups thousands with a comma.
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
  // 50 frames are about 0.83 s, so the text is still jumping when its last height is read.
  for (int i = 0; i < 50; ++i) {
    game.Frame();
    top = std::max(top, text.LocalPosition().y);
  }
  EXPECT_GT(top, 60);
  // Ending below the highest point shows that the text has turned and is falling.
  EXPECT_LT(text.LocalPosition().y, top);
  EXPECT_GE(item->speed.x, -4);
  EXPECT_LE(item->speed.x, 5);
  // A sideways speed of 0 would send the text straight up and down.
  EXPECT_NE(item->speed.x, 0);
}

// Takes one stone through a full life, drops the type again and expects the same object with no
// trace of its first use. A hero stone made beside it serves as the model of an unused item.
TEST_F(ItemTest, ACollectedItemIsUsedAgainForTheNextDropOfItsTypeAndBehavesAsANewOne) {
  BootItems();
  constexpr int Stone = static_cast<int>(ItemType::PowerStone);
  const int stones = info->PowerStone();
  items->CreateItem(Stone, 0);
  Item* first = Dropped()[0];
  game.Run(1.1);
  first->OnClickItemButton();
  game.Run(1.1);
  // The kept item is out of Dropped although it still exists, so it does not wait under the
  // manager's object.
  ASSERT_TRUE(Dropped().empty());
  EXPECT_EQ(items->IdleCount(Stone), 1u);
  EXPECT_FALSE(first->GetObject()->ActiveInHierarchy());

  // Another type copies its own template; the stone's type takes the kept one.
  items->CreateItem(static_cast<int>(ItemType::HeroStone), 0);
  // The reused stone must come after the hero stone in Dropped, as a newly made one would; the
  // indices below depend on it.
  items->CreateItem(Stone, 0);
  const std::vector<Item*> dropped = Dropped();
  ASSERT_EQ(dropped.size(), 2u);
  Item* fresh = dropped[0];
  Item* again = dropped[1];
  EXPECT_NE(fresh, first);
  EXPECT_EQ(again, first);
  EXPECT_EQ(items->IdleCount(Stone), 0u);
  EXPECT_EQ(again->GetObject()->Parent(), goItems);
  EXPECT_TRUE(again->GetObject()->ActiveInHierarchy());
  EXPECT_FALSE(again->IsShow());
  EXPECT_FALSE(again->IsGet());
  EXPECT_EQ(PlusText(*again), "");
  EXPECT_EQ(again->GetObject()->Find("Text")->GetTransform().LocalPosition(),
            fresh->GetObject()->Find("Text")->GetTransform().LocalPosition());
  EXPECT_EQ(again->GetObject()->GetComponent<engine::Image>()->color,
            fresh->GetObject()->GetComponent<engine::Image>()->color);
  EXPECT_TRUE(again->GetObject()->GetComponent<engine::Button>()->interactable);
  // The animator's state is read after a frame has run.
  game.Frame();
  EXPECT_TRUE(again->GetObject()->GetComponent<engine::Animator>()->IsInState("Item_Idle"));

  // The same flight, rest and pay as the first time.
  EXPECT_NEAR(SecondsUntil([&] { return again->IsShow(); }, 2), 1.0 - GameHarness::DefaultStep, 0.05);
  // Same steps around ten seconds as for a first use: a rest timer left over from the first life
  // would collect the item too early.
  game.Run(9.9);
  EXPECT_FALSE(again->IsGet());
  game.Run(0.15);
  EXPECT_TRUE(again->IsGet());
  // One stone from each life of the same object.
  EXPECT_EQ(info->PowerStone(), stones + 2);
  EXPECT_EQ(PlusText(*again), "+1");
  EXPECT_EQ(game.PlayCount("ItemTake"), 3);  // the hero stone dropped with it rested as long
  EXPECT_EQ(game.PlayCount("ItemDrop"), 3);
}

TEST_F(ItemTest, AnItemNoLongerUnderItsManagerIsDestroyedWhenCollected) {
  BootItems();
  items->CreateItem(static_cast<int>(ItemType::Metal), 0);
  Item* item = Dropped()[0];
  // Init with another parent moves the item out of the manager's object, so it cannot go back to
  // the manager for reuse.
  item->Init(battle->GetObject(), battle, static_cast<int>(ItemType::Metal), 0);
  // The object will be destroyed, so a handle is kept: it can still be resolved afterwards, where
  // the item pointer would dangle.
  const engine::ObjectHandle handle = item->GetObject()->Handle();
  item->OnClickItemButton();
  game.Run(1.1);
  EXPECT_EQ(game.scene->Resolve(handle), nullptr);
  EXPECT_EQ(items->IdleCount(static_cast<int>(ItemType::Metal)), 0u);
}

}  // namespace
