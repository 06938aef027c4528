/*
 * Checks the start-up of the central data object and the questions the screens ask it: which
 * upgrade belongs to a type, what the next monster stage costs, and whether the upgrade, hero and
 * achievement badges should show. Most tests store a player record first and then call Start,
 * which loads it; a record stored later would not be seen. From there they change gold, heroes or
 * grades through the player object and ask again.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "core/Log.h"
#include "data/AchievementId.h"
#include "data/ItemType.h"
#include "data/PlayerFixture.h"

namespace {

using core::Decimal;

class DataManagerTest : public PlayerFixture {};

TEST_F(DataManagerTest, InitLoadsThePlayerAndBuildsEveryUpgrade) {
  // Switched off first, so that the check below shows that start-up turned it on.
  core::SetLogEnabled(false);
  DataManager* data = Start();
  EXPECT_TRUE(core::IsLogEnabled()) << "start-up turns the debug log on";
  EXPECT_EQ(data->AppStoreUrl, "market://details?id=com.quillory.orvalith");
  ASSERT_NE(data->myInfo, nullptr);
  EXPECT_TRUE(prefs.HasKey(MyInfo::LocalDataKey));
  EXPECT_TRUE(prefs.HasKey(MyInfo::LocalDataExKey));
  EXPECT_EQ(DataManager::Instance(), data);

  // Compares addresses, so the lookup must hand out the manager's own objects and not copies with
  // equal values.
  const std::vector<std::pair<UpgradeType, const Upgrade*>> expected = {
      {UpgradeType::MagicUpgrade, data->magicBullet.get()},
      {UpgradeType::MagicPower, data->magicPower.get()},
      {UpgradeType::MagicCritical, data->magicCritical.get()},
      {UpgradeType::StonePower, data->stonePower.get()},
      {UpgradeType::AutoAttack, data->autoAttack.get()},
      {UpgradeType::MagicArousal, data->magicArousal.get()},
      {UpgradeType::MagicArousalUpgrade, data->magicArousalUpgrade.get()},
      {UpgradeType::HeroPower, data->heroPower.get()},
      {UpgradeType::HeroUpgrade, data->heroAutoAttack.get()},
      {UpgradeType::HeroStonePower, data->heroStonePower.get()},
      {UpgradeType::MonsterUpgrade, data->monsterUpgrade.get()}};
  for (const auto& [type, object] : expected) {
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(data->GetUpgrade(type), object) << static_cast<int>(type);
  }
  // This type has no upgrade behind it, although the manager does own a crystalArousal object. It
  // gives null just as the out-of-range values 12 and -1 do, so callers must check the result.
  EXPECT_EQ(data->GetUpgrade(UpgradeType::CrystalArousal), nullptr);
  EXPECT_EQ(data->GetUpgrade(static_cast<UpgradeType>(12)), nullptr);
  EXPECT_EQ(data->GetUpgrade(static_cast<UpgradeType>(-1)), nullptr);
  ASSERT_NE(data->crystalArousal, nullptr);
  ASSERT_NE(data->superStonePower, nullptr);
  EXPECT_EQ(data->crystalArousal->duration, 15.0f);
  EXPECT_EQ(data->superStonePower->duration, 10.0f);

  // Construction values of a new player.
  EXPECT_EQ(data->magicBullet->maxLevel, 200);
  EXPECT_EQ(data->magicArousal->touch, 800);
  EXPECT_EQ(data->monsterUpgrade->maxLevel, 299);
  EXPECT_EQ(data->monsterUpgrade->step, 29);
  EXPECT_EQ(data->monsterUpgrade->cost, 80u);
}

TEST_F(DataManagerTest, DisposeLogsItsLine) {
  Start();
  // Nothing calls Dispose here; tearing down the runner and the scene has to bring it about.
  runner.reset();
  scene.reset();
  const std::string line = std::string("DataManager.Dispose():: Unload All Data Resources").append(53, '.');
  EXPECT_TRUE(log.Contains(line));
  // The log search matches parts of a line, so a line with more dots would pass the check above.
  // This one pins the number at exactly 53.
  EXPECT_FALSE(log.Contains(line + "."));
}

TEST_F(DataManagerTest, CountryCodeIgnoresCase) {
  DataManager* data = Start();
  EXPECT_EQ(data->GetCountryCode(), "ETC");
  EXPECT_TRUE(data->EqualsCountryCode("etc"));
  EXPECT_TRUE(data->EqualsCountryCode("EtC"));
  // A mere prefix of the code must not match.
  EXPECT_FALSE(data->EqualsCountryCode("ET"));
  EXPECT_FALSE(data->EqualsCountryCode("KR"));
}

TEST_F(DataManagerTest, MonsterUpgradeCostsTheStageHealth) {
  Store(AtStage(11));
  DataManager* data = Start();
  EXPECT_EQ(data->monsterUpgrade->level, 11);
  EXPECT_EQ(data->monsterUpgrade->cost, 2746u);

  // Exactly the price of the next stage, so the gold must be zero after paying.
  data->myInfo->AddGold(Decimal::FromUInt64(2746));
  // The order matters. The player pays the old cost and moves to stage 12 first; only then does
  // the upgrade take the new stage and work out the next cost. Reading Monster() before the
  // payment would pass 11 and leave the cost at 2746.
  data->myInfo->LevelUpMonster(data->monsterUpgrade->cost);
  data->monsterUpgrade->LevelUp(data->myInfo->Monster());
  EXPECT_EQ(data->myInfo->Monster(), 12);
  EXPECT_EQ(data->monsterUpgrade->cost, 3569u);
  EXPECT_EQ(data->myInfo->Gold(), Decimal());
  EXPECT_EQ(data->myInfo->HealthPoint(), Decimal::FromUInt64(3569));
}

TEST_F(DataManagerTest, HighStageStartsWithTheFlooredHealth) {
  Store(AtStage(10000));
  DataManager* data = Start();
  // At such a stage the health, and with it the cost, comes out as 1, not as zero or a huge
  // number.
  EXPECT_EQ(data->monsterUpgrade->cost, 1u);
  EXPECT_EQ(data->myInfo->HealthPoint(), Decimal::FromUInt64(1));
}

TEST_F(DataManagerTest, UpgradeBadgeLatchesUntilCleared) {
  LocalData record = LocalData::NewPlayer();
  // Every upgrade but hero power (2,500) far out of reach.
  record.Levels = {200, 150, 100, 10, 10, 8, 10, 0, 10, 10, 0};
  // Exactly the price of hero power, the entry with level 0, so having just enough gold must count
  // as affordable.
  record.Gold = Decimal::FromUInt64(2500);
  Store(record);
  DataManager* data = Start();
  ASSERT_EQ(data->heroPower->cost, 2500u);
  EXPECT_FALSE(data->IsActiveUpgrade()) << "hero upgrades count only with a hero";

  data->myInfo->AddHero(1);
  EXPECT_TRUE(data->IsActiveUpgrade());
  // With no gold left, nothing is affordable any more, so the badge can only be on because it was
  // latched.
  data->myInfo->SetGold(Decimal());
  EXPECT_TRUE(data->IsActiveUpgrade()) << "the badge stays on until the upgrade popup opens";
  data->ClearUpgradeBadge();
  // Asking again after the clearing works the answer out anew, and with empty pockets it stays
  // off.
  EXPECT_FALSE(data->IsActiveUpgrade());
  EXPECT_FALSE(data->isActiveUpgrade);
}

TEST_F(DataManagerTest, NewPlayerWithGoldForTheMagicSeesTheBadge) {
  DataManager* data = Start();
  EXPECT_FALSE(data->IsActiveUpgrade());
  data->myInfo->SetGold(Decimal::FromUInt64(40));
  EXPECT_TRUE(data->IsActiveUpgrade()) << "magic power costs 40";
}

TEST_F(DataManagerTest, HeroRecipes) {
  // Built on its own, without scene or player, because the recipe tables need neither.
  DataManager data;  // filled on construction, before Init
  const int lifeStone = static_cast<int>(ItemType::LifeStone);
  const int blueprint = static_cast<int>(ItemType::Blueprint);
  // One row per hero, as three pairs of item type and amount. Hero 2, for example, needs 3 life
  // stones, 4 blueprints and 3 Angdamantium.
  const std::vector<std::array<int, 6>> recipes = {
      {lifeStone, 1, blueprint, 2, static_cast<int>(ItemType::Metal), 5},
      {lifeStone, 3, blueprint, 4, static_cast<int>(ItemType::Angdamantium), 3},
      {lifeStone, 6, blueprint, 8, static_cast<int>(ItemType::Antimetal), 3},
      {lifeStone, 9, blueprint, 12, static_cast<int>(ItemType::Metal), 15},
      {lifeStone, 12, blueprint, 16, static_cast<int>(ItemType::Crystal), 10},
      {lifeStone, 15, blueprint, 20, static_cast<int>(ItemType::Biburalnum), 3},
      {lifeStone, 17, blueprint, 22, static_cast<int>(ItemType::Angdamantium), 20},
      {lifeStone, 19, blueprint, 24, static_cast<int>(ItemType::Metal), 20},
      {lifeStone, 21, blueprint, 26, static_cast<int>(ItemType::Biburalnum), 20},
      {lifeStone, 23, blueprint, 28, static_cast<int>(ItemType::Antimetal), 20}};
  for (int n = 0; n < 10; ++n)
    for (int j = 0; j < 3; ++j) {
      // Index 2 * j picks the type of a pair and 2 * j + 1 its amount, while the manager keeps the
      // two in separate tables.
      EXPECT_EQ(data.heroItemTypes[n][j], recipes[n][2 * j]) << "hero " << n + 1;
      EXPECT_EQ(data.heroItemNums[n][j], recipes[n][2 * j + 1]) << "hero " << n + 1;
    }
}

TEST_F(DataManagerTest, HeroBadgeNeedsEveryMaterialOfAMissingHero) {
  LocalData record = LocalData::NewPlayer();
  record.Items.Set(static_cast<int>(ItemType::LifeStone), 1);
  record.Items.Set(static_cast<int>(ItemType::Blueprint), 2);
  record.Items.Set(static_cast<int>(ItemType::Metal), 4);
  Store(record);
  DataManager* data = Start();
  EXPECT_FALSE(data->IsActiveHero()) << "one metal short";
  // Adds a single piece, which brings the metal from 4 to the 5 that hero 1 needs.
  data->myInfo->AddItem(static_cast<int>(ItemType::Metal));
  EXPECT_TRUE(data->IsActiveHero());
  data->myInfo->AddHero(1);
  EXPECT_FALSE(data->IsActiveHero()) << "hero 1 exists; the materials fit no other";
}

TEST_F(DataManagerTest, NoHeroBadgeWhenAllTenExist) {
  LocalData record = LocalData::NewPlayer();
  // Far more than any recipe asks for, so missing materials cannot be the reason that the badge
  // stays off.
  for (int type = 1; type <= 10; ++type) record.Items.Set(type, 1000);
  // Added in descending order, so the check must look for a hero by number and not rely on its
  // place in the list.
  for (int hero = 10; hero >= 1; --hero) record.Heroes.Add(hero);
  Store(record);
  EXPECT_FALSE(Start()->IsActiveHero());
}

// Progress reported right after a count changed: -1 unless a grade was just completed.
struct ProgressCase {
  const char* what;
  // 0 to 9 choose a level, 10 the monster stage and 11 the number of heroes.
  int index;
  int count;  // level, stage or heroes
  // The completed share of all grades in percent, rounded down: 3 of 8 grades are 37.5, reported
  // as 37.
  int rate;
  int grade;
};

// The test framework finds this by argument lookup and uses it to name a failing case instead of
// dumping its bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.what << " at " << c.count; }

class AchievementProgressTest : public PlayerFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(AchievementProgressTest, ReportsCompletedGrades) {
  const ProgressCase& c = GetParam();
  LocalData record = LocalData::NewPlayer();
  // The index decides which part of the record takes the count; for heroes, the numbers 1 up to
  // the count are added.
  if (c.index <= 9) record.Levels.Set(c.index, c.count);
  else if (c.index == 10) record.Monster = c.count;
  else for (int h = 1; h <= c.count; ++h) record.Heroes.Add(h);
  Store(record);
  DataManager* data = Start();
  // The flag picks the answer: true gives the percentage, false the grade just completed.
  EXPECT_EQ(data->GetAchievementProgress(c.index, true), c.rate) << c.what << " " << c.count;
  EXPECT_EQ(data->GetAchievementProgress(c.index, false), c.grade) << c.what << " " << c.count;
}

// A grade is reported only when the count lands exactly on its step. Magic gives grade 1 at level
// 20 but -1 at 19 and 45. Monster hunting has a grade every 5 stages up to 100, so 105 and 200
// give -1 although they are multiples of 5: there is no grade past the twentieth.
INSTANTIATE_TEST_SUITE_P(
    Grades, AchievementProgressTest,
    ::testing::Values(
        ProgressCase{"WizardArousal", 5, 0, -1, -1}, ProgressCase{"WizardArousal", 5, 1, 12, 1},
        ProgressCase{"WizardArousal", 5, 2, 25, 2}, ProgressCase{"WizardArousal", 5, 3, 37, 3},
        ProgressCase{"WizardArousal", 5, 4, 50, 4}, ProgressCase{"WizardArousal", 5, 5, 62, 5},
        ProgressCase{"WizardArousal", 5, 6, 75, 6}, ProgressCase{"WizardArousal", 5, 7, 87, 7},
        ProgressCase{"WizardArousal", 5, 8, 100, 8},
        ProgressCase{"MagicUpgrade", 0, 1, -1, -1}, ProgressCase{"MagicUpgrade", 0, 19, -1, -1},
        ProgressCase{"MagicUpgrade", 0, 20, 10, 1}, ProgressCase{"MagicUpgrade", 0, 45, -1, -1},
        ProgressCase{"MagicUpgrade", 0, 200, 100, 10},
        ProgressCase{"HeroesPower", 7, 24, 20, 2}, ProgressCase{"HeroesAutoFire", 8, 3, 30, 3},
        ProgressCase{"MonsterHunting", 10, 4, -1, -1}, ProgressCase{"MonsterHunting", 10, 5, 5, 1},
        ProgressCase{"MonsterHunting", 10, 6, -1, -1}, ProgressCase{"MonsterHunting", 10, 50, 50, 10},
        ProgressCase{"MonsterHunting", 10, 100, 100, 20}, ProgressCase{"MonsterHunting", 10, 105, -1, -1},
        ProgressCase{"MonsterHunting", 10, 200, -1, -1},
        ProgressCase{"HeroCreating", 11, 0, -1, -1}, ProgressCase{"HeroCreating", 11, 1, 10, 1},
        ProgressCase{"HeroCreating", 11, 7, 70, 7}, ProgressCase{"HeroCreating", 11, 10, 100, 10}));

TEST_F(DataManagerTest, AchievementBadgeComparesReachedWithCollectedGrades) {
  LocalData record = LocalData::NewPlayer();
  // Level 45 lies between two steps, where the progress report gives -1. The badge instead counts
  // the grades already passed, 20 and 40, and compares that 2 with what was collected.
  record.Levels.Set(static_cast<int>(AchievementId::MagicUpgrade), 45);
  Store(record);
  DataManager* data = Start();
  MyInfo& info = *data->myInfo;
  EXPECT_TRUE(data->IsActiveAchievement()) << "grade 2 of the magic reached, none collected";
  info.SaveAchievement(0, 2);
  EXPECT_FALSE(data->IsActiveAchievement());

  // Again not on a step for the progress report, yet the first hunting grade is behind the player
  // and not collected.
  info.SetMonster(6);  // five hunted
  EXPECT_TRUE(data->IsActiveAchievement());
  info.SaveAchievement(10, 1);
  EXPECT_FALSE(data->IsActiveAchievement());
  info.SetMonster(101);  // a hundred hunted: the last grade
  // One grade short of the twenty reached, so the badge must stay on until the last is collected.
  info.SaveAchievement(10, 19);
  EXPECT_TRUE(data->IsActiveAchievement());
  info.SaveAchievement(10, 20);
  EXPECT_FALSE(data->IsActiveAchievement());

  // Hero number 4, but the first one owned. Collecting grade 1 is enough to clear the badge, so
  // the grade follows the number of heroes and not the hero's own number.
  info.AddHero(4);
  EXPECT_TRUE(data->IsActiveAchievement());
  info.SaveAchievement(11, 1);
  EXPECT_FALSE(data->IsActiveAchievement());
}

TEST_F(DataManagerTest, NewPlayerHasNoAchievementWaiting) { EXPECT_FALSE(Start()->IsActiveAchievement()); }

}  // namespace
