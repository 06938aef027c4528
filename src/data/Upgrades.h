#pragma once
#include <cstdint>

#include "data/Upgrade.h"

class MyInfo;

// The thirteen upgrade kinds. Every cost and value rule works in single precision (see
// SingleMath); each built-from-level kind runs Init() at the end of its construction.

/// The wizard's magic: cost of the next level and the gold of one shot.
class MagicBullet final : public Upgrade {
 public:
  MagicBullet(int level, int maxLevel, int maxProgress, uint64_t cost, uint64_t gold);
  void Calculate(int level) override;
  /// Gold of one wizard shot before multipliers.
  uint64_t gold;
};

/// Multiplies the wizard's shot gold and size.
class MagicPower final : public Upgrade {
 public:
  MagicPower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power);
  void Calculate(int level) override;
  /// 1 + power / 100, or 1 at level 0.
  float GetPower() const override;
};

/// Multiplies a critical shot; no critical shots at level 0.
class MagicCritical final : public Upgrade {
 public:
  MagicCritical(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power);
  void Calculate(int level) override;
  /// 1 + power / 100, or 1 at level 0.
  float GetPower() const override;
};

/// The power stone: multiplier and seconds it lasts.
class StonePower final : public Upgrade {
 public:
  StonePower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power, float duration);
  void Calculate(int level) override;
  /// power / 100, or 1 at level 0.
  float GetPower() const override;
};

/// Seconds between the wizard's automatic shots.
class AutoAttack final : public Upgrade {
 public:
  AutoAttack(int level, int maxLevel, int maxProgress, uint64_t cost, float duration);
  void Calculate(int level) override;
};

/// Taps that fill the arousal gauge.
class MagicArousal final : public Upgrade {
 public:
  MagicArousal(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t touch);
  void Calculate(int level) override;
  int32_t touch;
};

/// Seconds the full-critical arousal mode lasts.
class MagicArousalUpgrade final : public Upgrade {
 public:
  MagicArousalUpgrade(int level, int maxLevel, int maxProgress, uint64_t cost, float duration);
  void Calculate(int level) override;
};

/// Multiplies a hero shot's gold and size.
class HeroPower final : public Upgrade {
 public:
  HeroPower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power);
  void Calculate(int level) override;
  /// 1 + power / 100, or 1 at level 0.
  float GetPower() const override;
};

/// Seconds between a hero's shots.
class HeroAutoAttack final : public Upgrade {
 public:
  HeroAutoAttack(int level, int maxLevel, int maxProgress, uint64_t cost, float duration);
  void Calculate(int level) override;
};

/// The hero stone: multiplier and seconds it lasts.
class HeroStonePower final : public Upgrade {
 public:
  HeroStonePower(int level, int maxLevel, int maxProgress, uint64_t cost, int32_t power, float duration);
  void Calculate(int level) override;
  /// power / 100 at every level.
  float GetPower() const override;
};

/// The super power stone; fixed, never levelled.
class SuperStonePower final : public Upgrade {
 public:
  SuperStonePower(int32_t power, float duration);
  /// power / 100.
  float GetPower() const override;
};

/// The arousal crystal (the space-monster boss mode); fixed, never levelled.
class CrystalArousal final : public Upgrade {
 public:
  CrystalArousal(int32_t power, float duration);
  /// power / 100.
  float GetPower() const override;
};

/// Skipping to the next monster stage: the cost is the current stage's full health, read from
/// the player's state each time the rule runs (the level argument is not used).
class MonsterUpgrade final : public Upgrade {
 public:
  MonsterUpgrade(const MyInfo& myInfo, int level, int maxLevel, int maxProgress, uint64_t cost);
  void Calculate(int level) override;
  /// The rule ignores its argument, so running it once per level below the current one, each
  /// run walking the stage-health rule, would make start-up quadratic in the stage for the
  /// same result: it runs once.
  void Init() override;

 private:
  const MyInfo* myInfo;
};
