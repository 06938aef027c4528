#pragma once
#include "battle/Bullet.h"

class MagicBullet;

/// The wizard's straight shot: leaves with a spread, steers towards the target until it has
/// passed its x, then flies on horizontally. Pays its gold on touching a monster.
class Magic : public Bullet {
 public:
  ENGINE_COMPONENT(Magic)
  static constexpr float speed = 0.15f;

  using PoolBehaviour::Init;
  /// Prepares a shot made outside a pool (display shots and collection rows).
  void Init(engine::SceneObject* parent, int index, bool isMove, bool isRealAttack, bool isLobby);
  /// Launches the shot. `startPosition` is local to the shot's parent, `targetPosition` world;
  /// `powerStone` (+1 / -1) sends the two shots of a power-stone pair 10 degrees apart.
  virtual void Move(engine::Vector3 startPosition, engine::Vector3 targetPosition, const core::Decimal& gold,
                    bool isCritical, MagicType magicType, float scale, int powerStone);
  void SetPosition(engine::Vector3 startPosition, engine::Vector3 targetPosition);
  void SetScale(float scale);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  bool isMove = false;
  bool isLobby = false;
  bool isCritical = false;
  float angle = 0;
  float distance = 0;
  MagicBullet* magicBullet = nullptr;

 protected:
  void Awake() override;
  void Update() override;
  void Hit();
};
