/*
 * Checks the rules that give a shot its gold, size, kind, direction and chance of being critical.
 * SetUp fixes the upgrade values, so the expected gold can be worked out by hand, and the tests
 * then switch stones, crystal and mode directly on the battle. The first tests ask the battle for
 * single values; the later ones call Attack and examine the shots it sends out.
 */
#include <cmath>

#include "battle/BattleFixture.h"
#include "battle/BattleMath.h"

namespace {

using core::Decimal;

// Upgrade values as the cases of the rules name them: MagicBullet gold 80, a MagicPower power of
// 1.5, a power stone of 2.0, the super power stone and the crystal bonus at 3.0.
class ShotRules : public BattleFixture {
 protected:
  void SetUp() override {
    Boot();
    // Powers are percentages, used in two ways. Those of magicPower, magicCritical and heroPower
    // are added to one, so 50 gives a factor of 1.5 and 100 gives 2; the stone's 200 is the factor
    // itself, 2.0.
    battle->magicBullet->gold = 80;
    battle->magicPower->level = 1;
    battle->magicPower->power = 50;
    battle->magicCritical->level = 1;
    battle->magicCritical->power = 100;
    battle->stonePower->level = 1;
    battle->stonePower->power = 200;
    battle->heroPower->level = 1;
    battle->heroPower->power = 100;
  }
};

struct GoldCase {
  const char* name;
  WizardType type;
  bool critical, powerStone, superPowerStone, boss;
  int64_t gold;
};

// A plain shot pays 80 * 1.5 = 120. The power stone doubles that to 240 and a critical hit doubles
// it again to 480. The super power stone or boss mode triples it to 360, but both together still
// triple it once. A hero's shot pays 80 * 2 = 160, without the magicPower factor.
TEST_F(ShotRules, GoldOfAShot) {
  const GoldCase cases[] = {
      {"plain", WizardType::Doctor, false, false, false, false, 120},
      {"power stone", WizardType::Doctor, false, true, false, false, 240},
      {"critical with power stone", WizardType::Doctor, true, true, false, false, 480},
      {"super power stone", WizardType::Doctor, false, false, true, false, 360},
      {"boss mode", WizardType::Doctor, false, false, false, true, 360},
      {"boss mode, super power stone held", WizardType::Doctor, false, false, true, true, 360},
      {"hero", WizardType::Hero, false, false, false, false, 160},
      {"hero ignores the power stone", WizardType::Hero, false, true, false, false, 160},
  };
  for (const GoldCase& c : cases) {
    // Each case sets every switch, as the same battle serves them all and a value left over would
    // change the next result.
    battle->usedPowerStone = c.powerStone;
    battle->usedSuperPowerStone = c.superPowerStone;
    battle->usedArousalCrystal = c.boss;
    battle->mode = c.boss ? Game::PlayMode::BossMonster : Game::PlayMode::Normal;
    EXPECT_EQ(battle->GetGold(c.type, c.critical), Decimal::FromInt64(c.gold)) << c.name;
  }
}

TEST_F(ShotRules, SizeAndKindOfAShot) {
  EXPECT_FLOAT_EQ(battle->GetScale(WizardType::Hero, false), 0.4f);
  EXPECT_FLOAT_EQ(battle->GetScale(WizardType::Doctor, false), 0.3f);
  EXPECT_FLOAT_EQ(battle->GetScale(WizardType::Doctor, true), 0.6f);
  // The switches pile up from here to the end of the test, so each check shows which one wins over
  // those already on.
  battle->usedPowerStone = true;
  EXPECT_FLOAT_EQ(battle->GetScale(WizardType::Doctor, false), 0.3f);  // the stone pays, it does not grow
  // The shot is critical, yet the stone decides its kind.
  EXPECT_EQ(battle->GetMagicType(WizardType::Doctor, true), MagicType::PowerStone);
  EXPECT_EQ(battle->GetMagicType(WizardType::Hero, false), MagicType::Normal);
  battle->usedSuperPowerStone = true;
  EXPECT_EQ(battle->GetMagicType(WizardType::Doctor, true), MagicType::SuperPowerStone);
  EXPECT_EQ(battle->GetMagicType(WizardType::Hero, false), MagicType::SuperPowerStone);
  battle->mode = Game::PlayMode::BossMonster;
  // In boss mode the super power stone no longer counts, though it is still held, and the plain
  // power stone shows through until the crystal is used.
  EXPECT_EQ(battle->GetMagicType(WizardType::Doctor, true), MagicType::PowerStone);
  battle->usedArousalCrystal = true;
  EXPECT_EQ(battle->GetMagicType(WizardType::Doctor, true), MagicType::ArousalCrystal);
  battle->usedHeroStone = true;
  // The hero stone gives a hero's shot its kind once boss mode, crystal and super power stone are
  // out of the way.
  battle->mode = Game::PlayMode::Normal;
  battle->usedArousalCrystal = false;
  battle->usedSuperPowerStone = false;
  EXPECT_EQ(battle->GetMagicType(WizardType::Hero, false), MagicType::HeroStone);
}

// Direction in degrees from where the shot is now to its target. Set against the shot's rotation
// it gives the spread, so it has to be read before a frame moves the shot.
float Heading(const Magic& shot) {
  return BattleMath::Heading(shot.targetPosition - shot.GetTransform().Position());
}

TEST_F(ShotRules, APowerStonePairLeavesTenDegreesApartAndPaysOnce) {
  game.Run(0.6);
  // A critical hit would double the gold and upset the sum of 240 below.
  battle->magicCritical->level = 0;
  battle->usedPowerStone = true;
  battle->powerStoneTimer = 100;
  // The monster needs far more health than the 240 it will lose, so that it survives both hits.
  info->SetHealthPoint(Decimal::FromInt32(10000));
  battle->Attack();
  std::vector<Magic*> shots = FlyingShots();
  ASSERT_EQ(shots.size(), 2u);
  if (shots[0]->gold.IsZero()) std::swap(shots[0], shots[1]);  // the paying shot leaves first
  EXPECT_NEAR(BattleMath::DeltaAngle(Heading(*shots[0]), shots[0]->GetTransform().Rotation()), 10.0f, 1e-3f);
  EXPECT_NEAR(BattleMath::DeltaAngle(Heading(*shots[1]), shots[1]->GetTransform().Rotation()), -10.0f, 1e-3f);
  EXPECT_EQ(shots[1]->gold, Decimal());

  const Decimal gold0 = info->Gold(), health0 = info->HealthPoint();
  ASSERT_TRUE(RunUntil([&] { return ShotsInFlight() == 0; }));
  // Both shots hit, but only one carries gold: 80 * 1.5 * 2 = 240, and the monster loses the same
  // amount.
  EXPECT_EQ(game.PlayCount("MonHit"), 2);
  EXPECT_EQ(info->Gold() - gold0, Decimal::FromInt32(240));
  EXPECT_EQ(health0 - info->HealthPoint(), info->Gold() - gold0);
}

TEST_F(ShotRules, TheSpreadOfSingleShotsGrowsWithTheMagicLevel) {
  game.Run(0.6);
  // The second number is the spread b in degrees. It starts at 10 and fits one degree more for
  // every five levels, 15 at level 25 and 20 at level 50, where it stays.
  for (auto [level, b] : {std::pair{0, 10.0f}, {25, 15.0f}, {50, 20.0f}, {90, 20.0f}}) {
    battle->magicBullet->level = level;
    float low = 1e9f, high = -1e9f;
    // Spread runs from -b to b + 1. At its widest that is 41 degrees, and 300 evenly spread shots
    // would miss the outermost degree on one side about once in 1,650 runs, so the checks on both
    // ends are dependable.
    for (int i = 0; i < 300; ++i) {
      battle->Attack();
      Magic* shot = FlyingShots().back();
      const float spread = BattleMath::DeltaAngle(Heading(*shot), shot->GetTransform().Rotation());
      low = std::min(low, spread);
      high = std::max(high, spread);
      shot->GetObject()->SetActive(false);  // keep the pool small: put it aside unreleased
    }
    EXPECT_GE(low, -b - 1e-3f) << level;
    EXPECT_LE(high, b + 1 + 1e-3f) << level;
    EXPECT_LT(low, -b + 1) << level;
    EXPECT_GT(high, b) << level;
  }
}

TEST_F(ShotRules, WithoutTheCriticalUpgradeNoShotIsCritical) {
  game.Run(0.6);
  battle->magicCritical->level = 0;
  for (int i = 0; i < 200; ++i) battle->Attack();
  for (const Magic* shot : FlyingShots()) EXPECT_FALSE(shot->isCritical);
  battle->magicCritical->level = 1;
  int critical = 0;
  for (int i = 0; i < 500; ++i) battle->Attack();
  // No frame has run, so the first 200 shots are still among these; none of them is critical, so
  // the count comes from the later 500 alone.
  for (const Magic* shot : FlyingShots()) critical += shot->isCritical;
  EXPECT_GT(critical, 20);
  EXPECT_LT(critical, 90);
}

}  // namespace
