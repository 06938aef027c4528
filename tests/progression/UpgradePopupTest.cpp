// The upgrade popup played through presses on the booted game: the battle's upgrade button,
// touches on the rows' buttons, the close button.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "progression/UpgradeFixture.h"
#include "data/LocalDataEx.h"
#include "data/PrefsSerializer.h"
#include "engine/Image.h"

namespace {

// The colour of a refusal message, compared exactly with the price line's colour.
constexpr engine::Color Red{1, 0, 0, 1};

using UpgradePopupTest = UpgradeFixture;
using Type = UpgradeType;
using Look = UIUpgrade::ButtonType;

// Amounts are compared as core::Decimal, the type the player's gold is kept in.
core::Decimal Gold(uint64_t n) { return core::Decimal::FromUInt64(n); }

TEST_F(UpgradePopupTest, RowsAreMadeOnTheFirstShowInDisplayOrderSideBySide) {
  Boot();
  // Before the first show the rows do not exist, and a hunt's refresh does nothing.
  EXPECT_TRUE(Popup()->Rows().empty());
  Popup()->UpadateMonsterUpgrade();
  EXPECT_TRUE(Popup()->Rows().empty());

  OpenUpgrades();
  game.Frame();
  // Display order differs from the numbers in the names: Upgrade12 stands second. This list has to
  // change along with the rows' order.
  const std::vector<std::string> names = {"Upgrade01", "Upgrade12", "Upgrade02", "Upgrade03", "Upgrade06",
                                          "Upgrade07", "Upgrade04", "Upgrade10", "Upgrade08", "Upgrade11"};
  ASSERT_EQ(Popup()->Rows().size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const UIUpgrade* row = Popup()->Rows()[i];
    EXPECT_EQ(row->GetObject()->Name(), names[i]) << i;
    // Rows are 436 wide and placed by their centre: the first at 218, the second at 654, the third
    // at 1090.
    EXPECT_EQ(row->GetTransform().LocalPosition().x, 218.0f + 436.0f * static_cast<float>(i)) << i;
    // The title is looked up by the row's own index, since its place in the strip is not its
    // upgrade type.
    EXPECT_EQ(row->TitleText()->text, Strings::Get().GetUpgrades(row->Index(), 0)) << i;
  }
  // The crystal row is paid for with a video, so it has a look of its own and an offer in place of
  // a gold price.
  EXPECT_EQ(Row(Type::CrystalArousal)->Type(), Look::Ad);
  EXPECT_EQ(PriceOf(*Row(Type::CrystalArousal)), "Acquire Arousal Crystal +10");
  EXPECT_EQ(Row(Type::MonsterUpgrade)->LevelText()->text, "(Current Stage: 1)");
  EXPECT_EQ(Row(Type::MagicUpgrade)->DescriptionText()->text, "Acquire new magic.\nGold acquisition amount:\n1");

  // Shown again, the same rows come back.
  const UIUpgrade* first = Popup()->Rows()[0];
  CloseUpgrades();
  OpenUpgrades();
  EXPECT_EQ(Popup()->Rows().size(), names.size());
  // The same pointer shows that the row was kept, where an equal count alone could hide a rebuild.
  EXPECT_EQ(Popup()->Rows()[0], first);
}

TEST_F(UpgradePopupTest, GoldEqualToThePriceBuysAndLeavesExactlyNothing) {
  // Exactly the first price, the boundary at which a purchase must still succeed.
  Boot([](LocalData& d) { d.Gold = Gold(40); });
  OpenUpgrades();
  UIUpgrade* power = Row(Type::MagicPower);
  EXPECT_EQ(power->Type(), Look::Enable);
  EXPECT_EQ(PriceOf(*power), "Gold: 40");
  const int sounds = game.PlayCount("Upgrade");
  Press(Type::MagicPower);
  EXPECT_TRUE(info->Gold().IsZero());
  // Level 1 is the magic power's entry, the same index the saved record is checked with below.
  EXPECT_EQ(info->GetLevel(1), 1);
  EXPECT_EQ(game.PlayCount("Upgrade"), sounds + 1);
  EXPECT_EQ(power->LevelText()->text, "(Current Level: 1)");
  // With no gold left the next level is out of reach, so the row changes its look straight after
  // the purchase.
  EXPECT_EQ(power->Type(), Look::Disable);
  EXPECT_EQ(game.Find(std::string(PopupPath) + "/Gold/Text_Money")->GetComponent<engine::Text>()->text, "0");
  // The popup and the battle each have a gold text, and both must follow the purchase.
  EXPECT_EQ(battle->goldText->text, "0");
  // The purchase is saved at once.
  EXPECT_EQ(PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey)->Levels[1], 1);
}

TEST_F(UpgradePopupTest, OneGoldShortShowsTheRedMessageForOneSecondThenThePriceInItsOwnColour) {
  Boot([](LocalData& d) { d.Gold = Gold(39); });
  OpenUpgrades();
  UIUpgrade* power = Row(Type::MagicPower);
  // Read before any message is shown, as this is the colour that must come back.
  const engine::Color laidOut = power->GoldText()->color;
  // If the laid-out colour were red, the later checks could not tell a message from a price.
  ASSERT_NE(laidOut, Red);
  EXPECT_EQ(power->Type(), Look::Disable);
  // A disabled row still takes the press and answers it with the reason.
  Press(Type::MagicPower);
  EXPECT_EQ(PriceOf(*power), "There is not enough gold.");
  EXPECT_EQ(power->GoldText()->color, Red);
  game.Run(0.9);
  EXPECT_EQ(PriceOf(*power), "There is not enough gold.");
  // 0.9 s and 0.15 s make 1.05 s, so the two checks stand on either side of the message's one
  // second.
  game.Run(0.15);
  EXPECT_EQ(PriceOf(*power), "Gold: 40");
  EXPECT_EQ(power->GoldText()->color, laidOut);
  EXPECT_EQ(info->Gold(), Gold(39));
  EXPECT_EQ(info->GetLevel(1), 0);

  // Closed during the message and opened again: the price line in its own colour.
  Press(Type::MagicPower);
  // Makes sure the popup is closed while the message is still up.
  ASSERT_EQ(power->GoldText()->color, Red);
  CloseUpgrades();
  OpenUpgrades();
  EXPECT_EQ(PriceOf(*power), "Gold: 40");
  EXPECT_EQ(power->GoldText()->color, laidOut);
  // Runs past the second the interrupted message had, to show that nothing left of it changes the
  // line later.
  game.Run(1.2);
  EXPECT_EQ(PriceOf(*power), "Gold: 40");
}

TEST_F(UpgradePopupTest, APrerequisiteMessageWinsOverTheGoldMessage) {
  struct Case {
    Type type;
    std::string message;
  };
  // Both arousal rows wait for a critical level, both hero rows for a first hero.
  const std::vector<Case> cases = {{Type::MagicArousal, "Upgrade the magic critical first."},
                                   {Type::MagicArousalUpgrade, "Upgrade the magic critical first."},
                                   {Type::HeroPower, "Create a hero first."},
                                   {Type::HeroStonePower, "Create a hero first."}};
  // Without gold as well as without the prerequisite, the prerequisite is named.
  Boot();
  OpenUpgrades();
  for (const Case& c : cases) {
    Press(c.type);
    EXPECT_EQ(PriceOf(*Row(c.type)), c.message) << static_cast<int>(c.type);
  }
  // With plenty of gold the rows still wait for their prerequisite.
  info->SetGold(Gold(10'000'000));
  // Lets the messages of the first round run out, so those read in the second round come from its
  // own presses.
  game.Run(1.1);
  for (const Case& c : cases) {
    EXPECT_EQ(Row(c.type)->Type(), Look::Disable) << static_cast<int>(c.type);
    Press(c.type);
    EXPECT_EQ(PriceOf(*Row(c.type)), c.message) << static_cast<int>(c.type);
  }
  // Eight refused presses must not have taken any gold.
  EXPECT_EQ(info->Gold(), Gold(10'000'000));
  // One critical level opens the arousal rows within a frame.
  Press(Type::MagicCritical);
  // Entry 2 holds the critical level, the prerequisite of both arousal rows.
  ASSERT_EQ(info->GetLevel(2), 1);
  game.Frame();
  EXPECT_EQ(Row(Type::MagicArousal)->Type(), Look::Enable);
  EXPECT_EQ(Row(Type::MagicArousalUpgrade)->Type(), Look::Enable);
  // The hero rows have a different prerequisite and must stay closed.
  EXPECT_EQ(Row(Type::HeroPower)->Type(), Look::Disable);
  // The critical purchase started the arousal gauge.
  EXPECT_TRUE(battle->goStatus->ActiveSelf());
}

TEST_F(UpgradePopupTest, BuyingTheLastLevelShowsCompletedAndFurtherPressesDoNothing) {
  Boot([](LocalData& d) {
    // Level 9 is one below the last, so a single purchase completes each row. The hero added below
    // opens the hero row, and the gold is plenty for both.
    d.Levels.Set(static_cast<int>(Type::StonePower), 9);
    d.Levels.Set(static_cast<int>(Type::HeroStonePower), 9);
    d.Heroes.Add(1);
    d.Gold = Gold(100'000'000'000'000);
  });
  OpenUpgrades();
  for (Type type : {Type::StonePower, Type::HeroStonePower}) {
    SCOPED_TRACE(static_cast<int>(type));
    UIUpgrade* row = Row(type);
    ASSERT_EQ(row->Type(), Look::Enable);
    Press(type);
    EXPECT_EQ(info->GetLevel(static_cast<int>(type)), 10);
    EXPECT_EQ(row->Type(), Look::Complete);
    EXPECT_EQ(PriceOf(*row), "");
    EXPECT_TRUE(game.IsShown(std::string(PopupPath) + "/Scroll View/Content/" + row->GetObject()->Name() + "/Button/Complete"));
    // Read after the purchase, so a charge by the second press would show.
    const core::Decimal gold = info->Gold();
    Press(type);
    // Shorter than the second a refusal message stays up, so a message raised by the press would
    // still be on the line.
    game.Run(0.5);
    EXPECT_EQ(info->Gold(), gold);
    EXPECT_EQ(info->GetLevel(static_cast<int>(type)), 10);
    EXPECT_EQ(row->Type(), Look::Complete);
    EXPECT_EQ(PriceOf(*row), "");
  }
  // Closing and opening leaves a complete row's price line empty.
  CloseUpgrades();
  OpenUpgrades();
  EXPECT_EQ(PriceOf(*Row(Type::StonePower)), "");
}

TEST_F(UpgradePopupTest, BuyingAStageReplacesTheMonsterAtOnceWithTheNextStagesHealth) {
  Boot([](LocalData& d) {
    // The gold equals the price of leaving stage 11, so the purchase ends with nothing.
    d.Monster = 11;
    d.Gold = Gold(2746);
  });
  Monster* before = CurrentMonster();
  OpenUpgrades();
  UIUpgrade* stage = Row(Type::MonsterUpgrade);
  EXPECT_EQ(PriceOf(*stage), "Gold: 2,746");
  Press(Type::MonsterUpgrade);
  EXPECT_EQ(info->Monster(), 12);
  EXPECT_TRUE(info->Gold().IsZero());
  // Health is set to the full base value of the new stage, with nothing carried over from the old
  // monster.
  EXPECT_EQ(info->HealthPoint(), Gold(MyInfo::GetBaseHealthPoint(12)));
  EXPECT_EQ(stage->LevelText()->text, "(Current Stage: 12)");
  EXPECT_EQ(PriceOf(*stage), "Gold: 3,569");
  EXPECT_EQ(battle->monsterText->text, "Monster 12 Stage");
  // The numbers are checked right after the press; the new monster object is looked up one frame
  // later.
  game.Frame();
  Monster* now = CurrentMonster();
  ASSERT_NE(now, nullptr);
  // The old pointer is only compared, never followed, as its monster may be gone by now.
  EXPECT_NE(now, before);
  // The health gauge shows 3,569, the same number as the price of the next stage.
  EXPECT_EQ(battle->monsterGaugeText->text, "3,569");
}

TEST_F(UpgradePopupTest, StageRowIsCompleteFromStage299) {
  Boot([](LocalData& d) {
    // With only 1 gold the row would be unaffordable, so the complete look has to win over the
    // disabled one.
    d.Monster = 299;
    d.Gold = Gold(1);
  });
  OpenUpgrades();
  EXPECT_EQ(Row(Type::MonsterUpgrade)->Type(), Look::Complete);
  EXPECT_EQ(PriceOf(*Row(Type::MonsterUpgrade)), "");
}

TEST_F(UpgradePopupTest, PastMagicLevel110EachPurchasePicksALookFrom30To109AndSavesIt) {
  Boot([](LocalData& d) {
    // The first purchase reaches 110 and the twenty in the loop reach 130, so there has to be gold
    // for 21 in a row.
    d.Levels.Set(0, 109);
    d.Gold = core::Decimal::FromUInt64(UINT64_MAX);
  });
  OpenUpgrades();
  // Level 110 still wears its own look.
  info->SetAutoFire(0);
  Press(Type::MagicUpgrade);
  ConfirmComplete();
  ASSERT_EQ(info->GetLevel(0), 110);
  // The look was set to 0 just before, so a look picked already at level 110 would show here.
  EXPECT_EQ(info->AutoFire(), 0);
  std::vector<int> looks;
  for (int level = 111; level <= 130; ++level) {
    Press(Type::MagicUpgrade);
    ASSERT_EQ(info->GetLevel(0), level);
    // The presentation names the look, not the level.
    EXPECT_EQ(game.Find(std::string(CompletePath) + "/Text_MagicName")->GetComponent<engine::Text>()->text,
              Strings::Get().GetMagicNames(info->AutoFire() - 1));
    // The presentation is dismissed before the next turn, which presses a row of the popup
    // underneath.
    ConfirmComplete();
    looks.push_back(info->AutoFire());
    // Both ends belong to the range, which gives 80 possible looks.
    EXPECT_GE(info->AutoFire(), 30) << level;
    EXPECT_LE(info->AutoFire(), 109) << level;
    // The look is saved in a record of its own, LocalDataEx under its own key, apart from the
    // levels.
    EXPECT_EQ(PrefsSerializer::Load<LocalDataEx>(MyInfo::LocalDataExKey)->AutoFire, info->AutoFire()) << level;
  }
  // The looks are drawn, not counted up.
  EXPECT_GT(std::set<int>(looks.begin(), looks.end()).size(), 5u);
}

TEST_F(UpgradePopupTest, AMagicPurchaseRenewsTheShotsShowsThePresentationAndTheMagicsBadge) {
  Boot([](LocalData& d) { d.Gold = Gold(80); });
  OpenUpgrades();
  // The sound is counted from here, so only the play caused by this purchase matters.
  const int born = game.PlayCount("HeroBorn");
  Press(Type::MagicUpgrade);
  // A new player's magic is already at level 1, so one purchase gives 2.
  EXPECT_EQ(info->GetLevel(0), 2);
  EXPECT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::Complete));
  EXPECT_EQ(game.PlayCount("HeroBorn"), born + 1);
  EXPECT_TRUE(battle->icons[static_cast<int>(Game::IconType::Magics)]->ActiveSelf());
  // Read from the pool with no shot fired since the purchase, so the waiting shots themselves must
  // have been given the new sprite.
  EXPECT_EQ(battle->MagicPool()->objectList.front().object->GetComponentInChildren<engine::Image>(true)->sprite, "Magic_02");
  ConfirmComplete();
  // Back on the upgrade popup, its row at the next level.
  EXPECT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::Upgrades));
  EXPECT_EQ(Row(Type::MagicUpgrade)->DescriptionText()->text, "Acquire new magic.\nGold acquisition amount:\n2");
  EXPECT_EQ(PriceOf(*Row(Type::MagicUpgrade)), "Gold: 120");
}

TEST_F(UpgradePopupTest, APurchaseChangesTheNextShotsGoldByTheShotRule) {
  // Exactly one level's price, which brings the gold to zero, so whatever appears later was paid
  // by a shot.
  Boot([](LocalData& d) { d.Gold = Gold(40); });
  OpenUpgrades();
  Press(Type::MagicPower);
  ASSERT_TRUE(info->Gold().IsZero());
  CloseUpgrades();
  // Magic power level 1: 1 gold x (1 + 5 / 100).
  EXPECT_EQ(battle->GetGold(WizardType::Doctor, false), *core::Decimal::Parse("1.05"));
  TapBattlefield();
  // Stops as soon as gold arrives, before more shots can add to it, so the total can be compared
  // with the pay of a single shot.
  ASSERT_TRUE(RunUntil([&] { return !info->Gold().IsZero(); }));
  EXPECT_EQ(info->Gold(), *core::Decimal::Parse("1.05"));
}

TEST_F(UpgradePopupTest, AnArousalSecondBoughtShowsInBothArousalRows) {
  Boot([](LocalData& d) {
    // The critical level meets the arousal rows' prerequisite. With the arousal upgrade at level 1
    // the duration is 6 seconds, and the purchase makes it 7.
    d.Levels.Set(static_cast<int>(Type::MagicCritical), 1);
    d.Levels.Set(static_cast<int>(Type::MagicArousalUpgrade), 1);
    d.Gold = Gold(50'000);
  });
  OpenUpgrades();
  const std::string arousal = Row(Type::MagicArousal)->DescriptionText()->text;
  EXPECT_NE(arousal.find("for 6seconds"), std::string::npos) << arousal;
  Press(Type::MagicArousalUpgrade);
  // The pressed row refreshes its own text, and the next check reads the other row, which shows
  // the same duration without being pressed.
  EXPECT_EQ(Row(Type::MagicArousalUpgrade)->DescriptionText()->text, "Arousal duration increases by 1sec.\n(7seconds)");
  EXPECT_NE(Row(Type::MagicArousal)->DescriptionText()->text.find("touch 800times.\nArousal:Critical activation at "
                                                                  "100% chance for 7seconds"),
            std::string::npos);
}

TEST_F(UpgradePopupTest, AGradeCompletedByAPurchaseShowsTheAchievementsBadge) {
  Boot([](LocalData& d) {
    // Two purchases below the first grade at 20, so one check falls before the grade and one on
    // it.
    d.Levels.Set(0, 18);
    d.Gold = core::Decimal::FromUInt64(UINT64_MAX);
  });
  OpenUpgrades();
  engine::SceneObject* badge = battle->icons[static_cast<int>(Game::IconType::Achievements)];
  // Cleared by hand, so that only a purchase can light it again.
  badge->SetActive(false);
  Press(Type::MagicUpgrade);  // level 19: between grades
  ConfirmComplete();
  EXPECT_FALSE(badge->ActiveSelf());
  Press(Type::MagicUpgrade);  // level 20: the first grade
  ConfirmComplete();
  EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(UpgradePopupTest, TheCrystalRowPaysTenCrystalsForAWatchedVideoOnly) {
  // Queued before the game starts and used up in order: the first video is skipped, the second is
  // watched to the end.
  game.ads.show.next = {backend::ScriptedAnswer::Cancel(), backend::ScriptedAnswer::Succeed()};
  Boot();
  OpenUpgrades();
  // The gain is measured from what the player starts with, so the test does not depend on that
  // amount.
  const int crystals = info->Crystal();
  Press(Type::CrystalArousal);
  // Even the skipped press showed one video; only the reward is held back.
  ASSERT_EQ(game.ads.shown, std::vector<std::string>{"rewardedVideo"});
  game.Frame();
  EXPECT_EQ(info->Crystal(), crystals) << "a skipped video pays nothing";
  Press(Type::CrystalArousal);
  game.Frame();
  EXPECT_EQ(info->Crystal(), crystals + 10);
  EXPECT_EQ(battle->crystalText->text, std::to_string(crystals + 10));
  // The row can be used again: after paying out it still offers a video.
  EXPECT_EQ(Row(Type::CrystalArousal)->Type(), Look::Ad);
}

}  // namespace
