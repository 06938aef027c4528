#pragma once
#include "battle/Bullet.h"

/// A hero's straight shot: homes on the target until it has passed its x, then heads for a
/// point beyond the monster. Pays its gold on touching a monster.
class HeroMagic : public Bullet {
 public:
  ENGINE_COMPONENT(HeroMagic)
  static constexpr float speed = 0.15f;

  using PoolBehaviour::Init;
  virtual void Init(bool isRealAttack);
  /// Launches the shot; both positions are world positions.
  virtual void Move(engine::Vector3 startPosition, engine::Vector3 targetPosition, const core::Decimal& gold,
                    MagicType magicType, float scale);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  float angle = 0;

 protected:
  void Awake() override;
  void Update() override;
  void Hit();
};
