/*
 * Pins the cost, power, duration and rewards of the upgrades on the two ways a level can be
 * reached. UpgradeStartTest stores a level in a player record, starts the data manager and reads
 * back the upgrade built from it. The level-up tests construct upgrades directly and call LevelUp
 * one level at a time. The two ways can give different numbers for the same level, so an expected
 * value from one cannot be reused for the other. The last test covers costs too large for 64 bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "data/SingleMath.h"
#include "data/Upgrades.h"
#include "data/PlayerFixture.h"

namespace {

// NaN marks a float that a row does not check. It is unequal even to itself, so the test has to
// ask std::isnan instead of comparing.
constexpr float None = std::numeric_limits<float>::quiet_NaN();

// Values after a start: the stored level is put in the record and the data manager builds the
// object from it with its own construction values.
struct StartCase {
  UpgradeType type;
  int level;
  uint64_t cost;
  int32_t power;     // -1: not checked
  float duration;    // NaN: not checked
  float getPower;    // NaN: not checked
  uint64_t gold;     // MagicBullet only, 0: not checked
  int32_t touch;     // MagicArousal only, 0: not checked
};

std::string Name(const StartCase& c) {
  return "type " + std::to_string(static_cast<int>(c.type)) + " level " + std::to_string(c.level);
}

// GoogleTest finds this by its name and argument type and uses it to print the parameter, so a
// failing row shows its type and level instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << Name(c); }

class UpgradeStartTest : public PlayerFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(UpgradeStartTest, StoredLevelGivesTheTableValues) {
  const StartCase& c = GetParam();
  LocalData record = LocalData::NewPlayer();
  // Levels are filed under the numeric value of the enum. The record must be stored before Start,
  // because the data manager reads it while building the upgrades.
  record.Levels.Set(static_cast<int>(c.type), c.level);
  Store(record);
  DataManager* data = Start();
  const Upgrade* upgrade = data->GetUpgrade(c.type);
  // The lines below dereference the pointer, so a missing upgrade has to end the test here.
  ASSERT_NE(upgrade, nullptr) << Name(c);
  EXPECT_EQ(upgrade->level, c.level) << Name(c);
  EXPECT_EQ(upgrade->cost, c.cost) << Name(c);
  if (c.power >= 0) {
    EXPECT_EQ(upgrade->power, c.power) << Name(c);
  }
  if (!std::isnan(c.duration)) {
    EXPECT_FLOAT_EQ(upgrade->duration, c.duration) << Name(c);
  }
  if (!std::isnan(c.getPower)) {
    EXPECT_FLOAT_EQ(upgrade->GetPower(), c.getPower) << Name(c);
  }
  if (c.gold != 0) {
    EXPECT_EQ(data->magicBullet->gold, c.gold) << Name(c);
  }
  if (c.touch != 0) {
    EXPECT_EQ(data->magicArousal->touch, c.touch) << Name(c);
  }
}

// The rows can be checked by hand. MagicPower at 20 has power 20 × 5 = 100 and GetPower 1 +
// 100/100 = 2. MagicCritical at 100 has 50 + 99 × 10 = 1040, giving 11.4. AutoAttack at 10 has
// taken nine steps: 6 × 0.8^9 is about 0.8053 and 2500 × 8^9 is 335,544,320,000.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, UpgradeStartTest,
    ::testing::Values(
        StartCase{UpgradeType::MagicUpgrade, 1, 80, -1, None, None, 1, 0},
        StartCase{UpgradeType::MagicUpgrade, 2, 120, -1, None, None, 2, 0},
        StartCase{UpgradeType::MagicUpgrade, 10, 3078, -1, None, None, 15, 0},
        StartCase{UpgradeType::MagicUpgrade, 20, 177512, -1, None, None, 101, 0},
        StartCase{UpgradeType::MagicUpgrade, 100, 7280073900032ull, -1, None, None, 224471280, 0},
        StartCase{UpgradeType::MagicUpgrade, 200, 100324070893027328ull, -1, None, None, 45604206018560ull, 0},
        StartCase{UpgradeType::MagicPower, 20, 89253, 100, None, 2.0f, 0, 0},
        StartCase{UpgradeType::MagicPower, 150, 41975696850944ull, 750, None, 8.5f, 0, 0},
        StartCase{UpgradeType::MagicCritical, 0, 1500, 50, None, 1.0f, 0, 0},
        StartCase{UpgradeType::MagicCritical, 1, 1500, 50, None, 1.5f, 0, 0},
        StartCase{UpgradeType::MagicCritical, 100, 2634580230144ull, 1040, None, 11.4f, 0, 0},
        StartCase{UpgradeType::HeroPower, 120, 11647547604992ull, 1200, None, 13.0f, 0, 0},
        StartCase{UpgradeType::StonePower, 0, 1000, 150, 6.0f, 1.0f, 0, 0},
        StartCase{UpgradeType::StonePower, 10, 1000000000000ull, 150, 15.0f, 1.5f, 0, 0},
        StartCase{UpgradeType::AutoAttack, 10, 335544320000ull, -1, 0.8053066f, None, 0, 0},
        StartCase{UpgradeType::MagicArousal, 8, 1171875000000000ull, -1, None, None, 0, 100},
        StartCase{UpgradeType::MagicArousalUpgrade, 10, 2017680350000ull, -1, 15.0f, None, 0, 0},
        StartCase{UpgradeType::HeroUpgrade, 10, 3355443200000ull, -1, 0.8053066f, None, 0, 0},
        StartCase{UpgradeType::HeroStonePower, 0, 5000, 150, 6.0f, 1.5f, 0, 0},
        StartCase{UpgradeType::HeroStonePower, 10, 5000000000000ull, 150, 15.0f, 1.5f, 0, 0}));

// Reached by purchases since a start from level 1: the rule ran with 2 ... L, so the bracket
// of the last step differs from a start's 1 ... L - 1.
TEST(UpgradeLevelUpTest, MagicBulletReachedInPlayDiffersAtBracketEdges) {
  MagicBullet bullet(1, 200, 10, 80, 1);
  // LevelUp receives the level being reached, and each step builds on the values left by the one
  // before, so levels must be passed in order without gaps.
  for (int level = 2; level <= 20; ++level) bullet.LevelUp(level);
  EXPECT_EQ(bullet.level, 20);
  EXPECT_EQ(bullet.cost, 165678u) << "a start at level 20 gives 177,512";
  // Continues with the same object from 21; passing 20 again would apply that step twice.
  for (int level = 21; level <= 100; ++level) bullet.LevelUp(level);
  EXPECT_EQ(bullet.gold, 211377120u) << "a start at level 100 gives 224,471,280";

  // Constructing at level 20 runs the steps inside the constructor and gives the same cost as the
  // level 20 row of the start table.
  MagicBullet started(20, 200, 10, 80, 1);
  EXPECT_EQ(started.cost, 177512u);
}

TEST(UpgradeLevelUpTest, LevelOneKeepsBaseValuesAndLevelTwoStepsOnce) {
  MagicPower power(0, 150, 10, 40, 5);
  EXPECT_FLOAT_EQ(power.GetPower(), 1.0f) << "level 0 has no effect";
  // The first level changes neither cost nor power but switches the effect on: GetPower goes from
  // 1 to 1 + 5/100.
  power.LevelUp(1);
  EXPECT_EQ(power.cost, 40u);
  EXPECT_EQ(power.power, 5);
  EXPECT_FLOAT_EQ(power.GetPower(), 1.05f);
  // The first real step: the cost grows by half, 40 to 60, and the power by its base of 5.
  power.LevelUp(2);
  EXPECT_EQ(power.cost, 60u);
  EXPECT_EQ(power.power, 10);

  AutoAttack autoAttack(0, 10, 10, 2500, 6.0f);
  autoAttack.LevelUp(1);
  EXPECT_EQ(autoAttack.cost, 2500u);
  EXPECT_EQ(autoAttack.duration, 6.0f);
  autoAttack.LevelUp(2);
  EXPECT_EQ(autoAttack.cost, 20000u);
  // Compared exactly, unlike the GetPower checks: one step has to be a single float multiplication
  // by 0.8f, with the same rounding as here.
  EXPECT_EQ(autoAttack.duration, 6.0f * 0.8f);
}

// The expected step is the second argument divided by the third: 200/10, 150/10, 120/10 and 8/8.
TEST(UpgradeLevelUpTest, StepIsLevelsPerGrade) {
  EXPECT_EQ(MagicBullet(1, 200, 10, 80, 1).step, 20);
  EXPECT_EQ(MagicPower(0, 150, 10, 40, 5).step, 15);
  EXPECT_EQ(HeroPower(0, 120, 10, 2500, 10).step, 12);
  EXPECT_EQ(MagicArousal(0, 8, 8, 1500, 800).step, 1);
}

TEST(UpgradeLevelUpTest, FixedKindsKeepTheirValues) {
  SuperStonePower super(300, 10.0f);
  CrystalArousal crystal(300, 15.0f);
  for (const Upgrade* u : {static_cast<const Upgrade*>(&super), static_cast<const Upgrade*>(&crystal)}) {
    EXPECT_EQ(u->level, 0);
    EXPECT_EQ(u->maxLevel, 1);
    EXPECT_EQ(u->maxProgress, 1);
    EXPECT_EQ(u->cost, 0u);
    // Here the power is a plain factor, 300/100 = 3, with nothing added, and it applies even at
    // level 0, where MagicPower gives 1.
    EXPECT_FLOAT_EQ(u->GetPower(), 3.0f) << "x3 whatever the level";
  }
  EXPECT_EQ(super.duration, 10.0f);
  EXPECT_EQ(crystal.duration, 15.0f);
}

// Far beyond the maximum level a float cost passes 2^64; it must saturate, not wrap or trap.
TEST(UpgradeLevelUpTest, CostBeyondRangeSaturates) {
  // Level 400 is twice the maximum passed beside it; the constructor does not cut it back, so the
  // cost really runs past the range.
  MagicBullet bullet(400, 200, 10, 80, 1);
  EXPECT_EQ(bullet.cost, std::numeric_limits<uint64_t>::max());
  // This float is exactly 2^64, the first value that no longer fits. Converting it directly would
  // be undefined in C++, as it would be for infinity and NaN below.
  EXPECT_EQ(SingleMath::ToUInt64(18446744073709551616.0f), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(SingleMath::ToUInt64(std::numeric_limits<float>::infinity()), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(SingleMath::ToUInt64(std::numeric_limits<float>::quiet_NaN()), 0u);
  EXPECT_EQ(SingleMath::ToUInt64(-5.0f), 0u);
  // The largest float below 2^64, which is 2^64 - 2^40. It must come through exactly, so the limit
  // may not cut in too early.
  EXPECT_EQ(SingleMath::ToUInt64(18446742974197923840.0f), 18446742974197923840ull);
}

}  // namespace
