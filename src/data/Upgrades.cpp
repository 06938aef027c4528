/*
 * Implements the cost and value steps of the upgrade kinds. A levelled kind's constructor stores
 * its level 1 values and then calls Init(), which brings them up to the given level; later
 * purchases go through LevelUp(), which applies one more step to the same fields. The steps
 * accumulate, so running Init() twice on such an object would count them twice. The super stone
 * and the crystal skip all this and keep their constructor values, and MonsterUpgrade reads its
 * cost from MyInfo instead of accumulating it.
 */
#include "data/Upgrades.h"

#include "data/MyInfo.h"
#include "data/SingleMath.h"

namespace {

/// The bracket factor of the percentage kinds: the whole quotient L / 20 as a float, divided
/// by -divisor, then `start` added, in single precision.
float BracketFactor(int level, float start, float divisor) {
  // The integer division comes first, so 20 levels share one factor: levels 40 to 59 give 2, and
  // with start 1.5 and divisor 10 the factor is 1.3.
  return static_cast<float>(level / 20) / -divisor + start;
}

float OnePlusPercent(int32_t power) { return 1.0f + static_cast<float>(power) / 100.0f; }
float Percent(int32_t power) { return static_cast<float>(power) / 100.0f; }

}  // namespace

MagicBullet::MagicBullet(int level, int maxLevel, int maxProgress, uint64_t cost, uint64_t gold)
    : Upgrade(level, maxLevel, maxProgress, cost), gold(gold) {
  // Called in the derived constructor's body, where the virtual call already reaches this class's
  // Calculate(); from the Upgrade constructor it would run the empty base step. The starting gold
  // must be set by then.
  Init();
}

void MagicBullet::Calculate(int level) {
  // At level 100 the bracket factor would reach 1.0 and later fall below it, so the cost would
  // stop rising; a fixed factor takes over there.
  if (level <= 99) {
    cost = SingleMath::CeilingTimes(cost, BracketFactor(level, 1.5f, 10.0f));
    gold = SingleMath::CeilingTimes(gold, 1.2f);
  } else {
    cost = SingleMath::CeilingTimes(cost, 1.5f - 0.4f);
    gold = SingleMath::CeilingTimes(gold, 1.13f);
  }
}

MagicPower::MagicPower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  // The parameter hides the member, hence this->. It must be set before Init(), which adds to it:
  // level 3 runs two steps and ends 10 above the starting power.
  this->power = power;
  Init();
}

void MagicPower::Calculate(int level) {
  const float factor = level <= 99 ? BracketFactor(level, 1.5f, 10.0f) : 1.05f;
  cost = SingleMath::CeilingTimes(cost, factor);
  power += 5;
}

float MagicPower::GetPower() const { return level != 0 ? OnePlusPercent(power) : 1.0f; }

MagicCritical::MagicCritical(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  this->power = power;
  Init();
}

void MagicCritical::Calculate(int level) {
  cost = SingleMath::CeilingTimes(cost, BracketFactor(level, 1.4f, 13.0f));
  power += 10;
}

float MagicCritical::GetPower() const { return level != 0 ? OnePlusPercent(power) : 1.0f; }

StonePower::StonePower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power, float duration)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  this->power = power;
  this->duration = duration;
  Init();
}

// Levels lengthen the stone's effect and leave its power alone: at level 3, two steps have made
// the cost 100 times the first and added 2 seconds.
void StonePower::Calculate(int) {
  cost *= 10;
  duration += 1.0f;
}

float StonePower::GetPower() const { return level != 0 ? Percent(power) : 1.0f; }

AutoAttack::AutoAttack(int level, int maxLevel, int maxProgress, uint64_t cost, float duration)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  this->duration = duration;
  Init();
}

// The interval shrinks by a fifth of its current value per step, so two steps leave 0.64 of the
// start, not 0.6.
void AutoAttack::Calculate(int) {
  cost *= 8;
  duration *= 0.8f;
}

MagicArousal::MagicArousal(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t touch)
    : Upgrade(level, maxLevel, maxProgress, cost), touch(touch) {
  Init();
}

// Fewer taps are needed with each step: a start of 1000 is 800 at level 3.
void MagicArousal::Calculate(int) {
  cost *= 50;
  touch -= 100;
}

MagicArousalUpgrade::MagicArousalUpgrade(int level, int maxLevel, int maxProgress, uint64_t cost, float duration)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  this->duration = duration;
  Init();
}

void MagicArousalUpgrade::Calculate(int) {
  cost *= 7;
  duration += 1.0f;
}

HeroPower::HeroPower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  this->power = power;
  Init();
}

// Same scheme as MagicPower with a lower start: level 45 multiplies the cost by about 1.25, and
// levels from 100 on by 1.05.
void HeroPower::Calculate(int level) {
  const float factor = level <= 99 ? BracketFactor(level, 1.4f, 13.0f) : 1.05f;
  cost = SingleMath::CeilingTimes(cost, factor);
  power += 10;
}

float HeroPower::GetPower() const { return level != 0 ? OnePlusPercent(power) : 1.0f; }

HeroAutoAttack::HeroAutoAttack(int level, int maxLevel, int maxProgress, uint64_t cost, float duration)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  this->duration = duration;
  Init();
}

void HeroAutoAttack::Calculate(int) {
  cost *= 8;
  duration *= 0.8f;
}

HeroStonePower::HeroStonePower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power,
                               float duration)
    : Upgrade(level, maxLevel, maxProgress, cost) {
  this->power = power;
  this->duration = duration;
  Init();
}

void HeroStonePower::Calculate(int) {
  cost *= 10;
  duration += 1.0f;
}

// Has no level 0 case, unlike StonePower, so the multiplier applies even before the first
// purchase.
float HeroStonePower::GetPower() const { return Percent(power); }

// Level 0 of 1 and cost 0 are placeholders for the base class; no Init() is needed because there
// are no steps to replay.
SuperStonePower::SuperStonePower(int32_t power, float duration) : Upgrade(0, 1, 1, 0) {
  this->power = power;
  this->duration = duration;
}

float SuperStonePower::GetPower() const { return Percent(power); }

CrystalArousal::CrystalArousal(int32_t power, float duration) : Upgrade(0, 1, 1, 0) {
  this->power = power;
  this->duration = duration;
}

float CrystalArousal::GetPower() const { return Percent(power); }

// Keeps the address of myInfo, which must therefore outlive this object. The pointer is set before
// Init(), whose step reads through it.
MonsterUpgrade::MonsterUpgrade(const MyInfo& myInfo, int level, int maxLevel, int maxProgress, uint64_t cost)
    : Upgrade(level, maxLevel, maxProgress, cost), myInfo(&myInfo) {
  Init();
}

// Overwrites the cost instead of building on it, so repeated runs do no harm. A later change in
// myInfo shows up here only after the next run.
void MonsterUpgrade::Calculate(int) { cost = myInfo->GetBaseHealthPoint(); }

void MonsterUpgrade::Init() {
  // At level 1 or below the cost passed to the constructor stands.
  if (level > 1) Calculate(level);
}
