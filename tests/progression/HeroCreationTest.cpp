// Heroes created in the heroes popup, through presses on the booted game: from materials in
// stock, or bought with arousal crystals for the missing ones; the presentation's confirmation
// creates the hero, and leaving it by the back key changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "battle/Hero.h"
#include "battle/HeroManager.h"
#include "data/ItemType.h"
#include "data/PrefsSerializer.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "progression/UIComplete.h"
#include "progression/UIHero.h"
#include "progression/UIHeroManager.h"

namespace {

// Scene paths are written out in full because the tests find and press objects by path, so
// renaming one of these objects in the scene breaks the tests.
constexpr const char* HeroesButton = "Canvas2d/3_Game/Game/Buttons/Bt_Heroes";
constexpr const char* HeroesPath = "Canvas2d/4_Popup/Popups/Heroes/";
constexpr const char* ConfirmButton = "Canvas2d/4_Popup/Popups/Complete/Button";
constexpr const char* AchievementBadge = "Canvas2d/3_Game/Game/Bt_Achievement/Point";

// The item table and GetItems take plain ints, so the enum values are cast once here.
constexpr int LifeStone = static_cast<int>(ItemType::LifeStone);
constexpr int Blueprint = static_cast<int>(ItemType::Blueprint);
constexpr int Metal = static_cast<int>(ItemType::Metal);

// Filled by position in the tests: {2, 3, 5, 7} means 2 life stones, 3 blueprints, 5 metals and 7
// crystals.
struct Stock {
  int lifeStone, blueprint, metal, crystals;
};

// OpenWith sets both popup pointers, so a test calls it before using Card, the card paths or the
// presses, all of which go through `heroes`.
class HeroCreationTest : public BattleFixture {
 protected:
  /// A player with these materials (the ones of hero 1) and crystals, in the battle, with
  /// the heroes popup opened through its button.
  void OpenWith(Stock stock) {
    Boot([stock](LocalData& d) {
      // A count of zero is skipped, so that material gets no entry at all. That differs from an
      // entry at zero, which the inventory still lists.
      if (stock.lifeStone) d.Items.Set(LifeStone, stock.lifeStone);
      if (stock.blueprint) d.Items.Set(Blueprint, stock.blueprint);
      if (stock.metal) d.Items.Set(Metal, stock.metal);
      d.Crystal = stock.crystals;
    });
    ASSERT_TRUE(game.Tap(HeroesButton));
    popups = PopupManager::Instance();
    heroes = popups->GetPopup<UIHeroManager>(PopupType::Heroes);
    ASSERT_NE(heroes, nullptr);
    ASSERT_TRUE(heroes->IsShow());
    // Pins the number of cards, which also makes the indexes handed to Card valid.
    ASSERT_EQ(heroes->Cards().size(), 10u);
  }

  // Cards are indexed from 0 while heroes are numbered from 1: card 0 creates hero 1.
  UIHero& Card(int index) const { return *heroes->Cards()[static_cast<size_t>(index)]; }
  // The card's part of the path is read from the live object, so the tests do not rely on how
  // cards are named.
  std::string CardPath(int index) const { return std::string(HeroesPath) + "ScrollView/Content/" + Card(index).GetObject()->Name() + "/"; }
  // True does not mean the press had an effect: a disabled button gives true as well, so tests
  // also check the popup and the player's data.
  bool PressCreate(int index) { return game.Tap(CardPath(index) + "Button"); }
  bool PressBuy(int index) { return game.Tap(CardPath(index) + "Button2"); }
  std::string CrystalLine() const { return game.Find(std::string(HeroesPath) + "Text_Arousal")->GetComponent<engine::Text>()->text; }
  // Counts the plays of the attack sound. Tests compare two readings, not the total.
  int HeroesFiring() const { return game.PlayCount("HeroAttack"); }

  PopupManager* popups = nullptr;
  UIHeroManager* heroes = nullptr;
};

TEST_F(HeroCreationTest, MaterialsInStockCreateTheHeroAndUseExactlyThem) {
  // Hero 1 needs 1 life stone, 2 blueprints and 5 metals. This stock leaves 1, 1 and 0, and the
  // metal, exactly 5 of 5, checks that an equal count is enough.
  OpenWith({2, 3, 5, 7});
  UIHero& card = Card(0);
  ASSERT_TRUE(card.IsCreateEnabled());
  EXPECT_FALSE(card.IsBuyShown()) << "a ready hero offers no purchase";
  EXPECT_EQ(card.CountText(0)->text, "2/1");
  EXPECT_EQ(card.CountText(1)->text, "3/2");
  EXPECT_EQ(card.CountText(2)->text, "5/5");
  EXPECT_FALSE(game.IsShown(AchievementBadge));

  ASSERT_TRUE(PressCreate(0));
  ASSERT_TRUE(popups->IsShowPopup(PopupType::Complete));
  const UIComplete* complete = popups->GetPopup<UIComplete>(PopupType::Complete);
  ASSERT_NE(complete->HeroFigure(), nullptr);
  EXPECT_FALSE(complete->IsDoctorStress());
  EXPECT_FALSE(info->ContainHero(1)) << "nothing is created before the confirmation";
  // The materials, too, wait for the confirmation.
  EXPECT_EQ(info->GetItems(Metal), 5);

  ASSERT_TRUE(game.Tap(ConfirmButton));
  EXPECT_TRUE(info->ContainHero(1));
  EXPECT_EQ(info->GetItems(LifeStone), 1);
  EXPECT_EQ(info->GetItems(Blueprint), 1);
  EXPECT_EQ(info->GetItems(Metal), 0);
  // The 7 crystals are in the stock only to show that creating from materials leaves them alone.
  EXPECT_EQ(info->Crystal(), 7);
  ASSERT_NE(HeroManager::Instance()->FindHero(1), nullptr) << "the hero joins the battlefield at once";
  // Back on the heroes popup, the card shows the created look.
  EXPECT_TRUE(heroes->IsShow());
  EXPECT_FALSE(card.IsCreateEnabled());
  EXPECT_FALSE(game.IsShown(CardPath(0) + "Items"));
  EXPECT_EQ(game.Find(CardPath(0) + "Text_Name")->GetTransform().LocalPosition().y, -200);
  // One hero of ten: the hero achievement reached a grade, which the badge shows.
  EXPECT_TRUE(game.IsShown(AchievementBadge));

  // The saved record has the hero and the materials left.
  const std::optional<LocalData> saved = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  // Read back through the serializer rather than from `info`, so a creation kept only in memory
  // would fail here. The check comes first because the optional is dereferenced below.
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Heroes.Contains(1));
  EXPECT_EQ(saved->Items.Get(LifeStone), 1);
}

TEST_F(HeroCreationTest, ABoughtHeroCostsItsCrystalsAndUsesOnlyTheMaterialsInStock) {
  // The life stone is covered (1 of 1), but blueprints (0 of 2) and metals (3 of 5) are short, so
  // the card offers a purchase. The 20 crystals equal its price.
  OpenWith({1, 0, 3, 20});
  UIHero& card = Card(0);
  ASSERT_FALSE(card.IsCreateEnabled());
  ASSERT_TRUE(card.IsBuyEnabled());
  EXPECT_EQ(game.Find(CardPath(0) + "Text_Num")->GetComponent<engine::Text>()->text, "x20");
  EXPECT_EQ(CrystalLine(), "20");

  ASSERT_TRUE(PressBuy(0));
  ASSERT_TRUE(popups->IsShowPopup(PopupType::Complete));
  EXPECT_EQ(info->Crystal(), 20) << "the crystals are taken by the confirmation";

  ASSERT_TRUE(game.Tap(ConfirmButton));
  EXPECT_TRUE(info->ContainHero(1));
  EXPECT_EQ(info->Crystal(), 0);
  EXPECT_EQ(info->GetItems(LifeStone), 0) << "the life stone in stock is used";
  // Each kind is used in full or not at all: a kind that is short stays in stock and the crystals
  // stand in for it.
  EXPECT_EQ(info->GetItems(Metal), 3) << "3 metals cannot cover 5 and stay";
  EXPECT_EQ(info->GetItems(Blueprint), 0);
  EXPECT_EQ(CrystalLine(), "0");
  // The battle's own crystal counter has to follow as well as the popup's line.
  EXPECT_EQ(game.Find("Canvas2d/3_Game/Game/Crystal/Text")->GetComponent<engine::Text>()->text, "0");
  EXPECT_NE(HeroManager::Instance()->FindHero(1), nullptr);
}

TEST_F(HeroCreationTest, ABoughtHeroTakesItsPriceOnce) {
  OpenWith({1, 0, 3, 40});  // twice the first hero's price
  ASSERT_TRUE(PressBuy(0));
  ASSERT_TRUE(game.Tap(ConfirmButton));
  EXPECT_TRUE(info->ContainHero(1));
  EXPECT_EQ(info->Crystal(), 20);
  EXPECT_EQ(CrystalLine(), "20");
  const std::optional<LocalData> saved = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Crystal, 20);
  EXPECT_TRUE(saved->Heroes.Contains(1));
}

TEST_F(HeroCreationTest, AConfirmationWhenTheCrystalsNoLongerCoverThePriceBuysNothing) {
  OpenWith({1, 0, 3, 40});
  ASSERT_TRUE(PressBuy(0));
  ASSERT_TRUE(popups->IsShowPopup(PopupType::Complete));
  info->UseCrystals(25);  // spent elsewhere while the presentation is up: 15 left, the price is 20
  ASSERT_EQ(info->Crystal(), 15);

  ASSERT_TRUE(game.Tap(ConfirmButton));
  EXPECT_FALSE(info->ContainHero(1));
  EXPECT_EQ(HeroManager::Instance()->FindHero(1), nullptr);
  EXPECT_EQ(info->Crystal(), 15) << "nothing taken";
  EXPECT_EQ(info->GetItems(LifeStone), 1) << "no material used";
  EXPECT_EQ(info->GetItems(Metal), 3);
  const std::optional<LocalData> saved = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Crystal, 15);
  EXPECT_FALSE(saved->Heroes.Contains(1));
  EXPECT_EQ(saved->Items.Get(LifeStone), 1);
  // The card shows the purchase again, no longer affordable.
  EXPECT_TRUE(Card(0).IsBuyShown());
  EXPECT_FALSE(Card(0).IsBuyEnabled());
}

TEST_F(HeroCreationTest, NineteenCrystalsCannotBuyTheFirstHero) {
  // The same materials as in the purchase above, so the price is again 20 and the player is one
  // crystal short. The buy button stays in view but wears its disabled look.
  OpenWith({1, 0, 3, 19});
  UIHero& card = Card(0);
  ASSERT_TRUE(card.IsBuyShown());
  EXPECT_FALSE(card.IsBuyEnabled());
  EXPECT_TRUE(game.IsShown(CardPath(0) + "Button2/Disable"));
  EXPECT_FALSE(game.IsShown(CardPath(0) + "Button2/Enable"));

  ASSERT_TRUE(PressBuy(0));
  // The other button is pressed too: with materials short, it must not open the presentation
  // either.
  ASSERT_TRUE(PressCreate(0));
  EXPECT_FALSE(popups->IsShowPopup(PopupType::Complete));
  EXPECT_EQ(info->Crystal(), 19);
  EXPECT_FALSE(info->ContainHero(1));
}

// One way into the presentation. `buy` picks the button to press, and `stock` is also what the
// player must still own after leaving.
struct LeftCase {
  const char* name;
  Stock stock;
  bool buy;
};

class HeroPresentationLeftTest : public HeroCreationTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(HeroPresentationLeftTest, ByTheBackKeyItCreatesNothingAndCostsNothing) {
  const LeftCase& c = GetParam();
  OpenWith(c.stock);
  // Both ways lead to the same presentation, so the rest of the test is shared.
  ASSERT_TRUE(c.buy ? PressBuy(0) : PressCreate(0));
  ASSERT_TRUE(popups->IsShowPopup(PopupType::Complete));
  game.PressBack();
  EXPECT_FALSE(popups->IsShowPopup(PopupType::Complete));
  EXPECT_TRUE(heroes->IsShow());
  EXPECT_FALSE(info->ContainHero(1));
  // Neither the player's record nor the battlefield may know the hero yet.
  EXPECT_EQ(HeroManager::Instance()->FindHero(1), nullptr);
  EXPECT_EQ(info->Crystal(), c.stock.crystals);
  EXPECT_EQ(info->GetItems(LifeStone), c.stock.lifeStone);
  EXPECT_EQ(info->GetItems(Blueprint), c.stock.blueprint);
  EXPECT_EQ(info->GetItems(Metal), c.stock.metal);
  // The card is as it was, and a second try that is confirmed pays once.
  EXPECT_EQ(Card(0).IsCreateEnabled(), !c.buy);
  EXPECT_EQ(Card(0).IsBuyEnabled(), c.buy);
  ASSERT_TRUE(c.buy ? PressBuy(0) : PressCreate(0));
  ASSERT_TRUE(game.Tap(ConfirmButton));
  EXPECT_TRUE(info->ContainHero(1));
  // Holds for both cases because each stock has exactly the crystals its way costs: 0 from
  // materials, 20 when bought. A charge taken on the abandoned try would have left too few for the
  // second one.
  EXPECT_EQ(info->Crystal(), 0);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and made of
// letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroPresentationLeftTest,
                         ::testing::Values(LeftCase{"FromMaterials", {1, 2, 5, 0}, false},
                                           LeftCase{"Bought", {1, 0, 3, 20}, true}),
                         [](const ::testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.name); });

TEST_F(HeroCreationTest, ACreatedHeroFiresInTheBattle) {
  // Exactly the cost of hero 1, with no crystals needed.
  OpenWith({1, 2, 5, 0});
  ASSERT_TRUE(PressCreate(0));
  ASSERT_TRUE(game.Tap(ConfirmButton));
  Hero* hero = HeroManager::Instance()->FindHero(1);
  ASSERT_NE(hero, nullptr);
  // The test goes back to the battle with no popup left open before it measures anything.
  ASSERT_TRUE(game.Tap(std::string(HeroesPath) + "Bt_Close"));
  ASSERT_FALSE(popups->IsShowPopup());
  battle->autoAttack->level = -1;  // the wizard keeps still: what pays now is the hero
  // Both readings are taken after the wizard is stilled, so what is added from here on comes from
  // the hero.
  const int fired = HeroesFiring();
  const core::Decimal gold = info->Gold();
  // The first shot leaves four to six seconds in and takes a moment to arrive.
  game.Run(8);
  // The sound shows that a shot left, the gold that one arrived and paid.
  EXPECT_GT(HeroesFiring(), fired);
  EXPECT_GT(info->Gold(), gold) << "the hero's shots pay";
}

}  // namespace
