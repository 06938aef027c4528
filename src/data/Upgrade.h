#pragma once
#include <cstdint>

/// One purchasable upgrade: turns a level into the numbers the battle uses. Each kind derives
/// its values from the level by its own step rule, applied once per level.
class Upgrade {
 public:
  /// Stores the values; `step` = maxLevel / maxProgress (levels per achievement grade).
  Upgrade(int level, int maxLevel, int maxProgress, uint64_t cost);
  virtual ~Upgrade() = default;
  Upgrade(const Upgrade&) = delete;
  Upgrade& operator=(const Upgrade&) = delete;

  /// One step of the kind's rule for the given level; the base changes nothing.
  virtual void Calculate(int level);
  /// Brings a freshly built object to `level`: Calculate(1) ... Calculate(level - 1).
  virtual void Init();
  /// After a purchase: `level` = newLevel, then Calculate(newLevel) once when it is above 1.
  /// So values reached in play come from the steps 2 ... L, while a start rebuilds them from
  /// 1 ... L - 1; the two differ where a rule changes with the level's bracket.
  virtual void LevelUp(int newLevel);
  /// The kind's multiplier; 1 for kinds that have none.
  virtual float GetPower() const;

  int32_t level;
  int32_t maxLevel;
  int32_t maxProgress;
  /// Gold price of the next level.
  uint64_t cost;
  /// Strength in per cent.
  int32_t power = 0;
  /// Seconds.
  float duration = 0.0f;
  int32_t step;
};
