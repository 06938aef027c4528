/*
 * Makes the boss answer each trigger contact with a flinch, a sparkle and, when a game is set, an
 * item drop. The flinch runs over several frames: hit sprite and darker tint, a springy scale,
 * then the normal look again.
 */
#include "battle/BossMonster.h"

#include "battle/Easing.h"
#include "battle/Game.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/SoundManager.h"

void BossMonster::Awake() {
  engine::SceneObject* boss = GetObject()->Find("Boss");
  monsterImage = boss ? boss->GetComponent<engine::Image>() : nullptr;
}

void BossMonster::OnTriggerEnter2D(engine::Collider2D&) {
  Shock();
  Sparkle();
  if (game) game->DropItems(Game::DropType::BossAttack);
}

void BossMonster::Shock() { StartRoutine(BossFlinch(), "Shock"); }

engine::Routine BossMonster::BossFlinch() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("BossHit", false);
  timer = 0;
  if (monsterImage && sprites.size() > 1) monsterImage->sprite = sprites[1];
  Tint(145.0f / 255.0f);
  while (timer < 0.2f) {
    timer += engine::Time::deltaTime();
    const float s = Easing::EaseOutElastic(0.9f, 1, timer / 0.2f);
    GetTransform().SetLocalScale({s, s, 1});
    co_await engine::WaitForFrames{1};
  }
  // The last step can overshoot, such as 0.206 / 0.2 = 1.03, so the scale is set to exactly 1.
  GetTransform().SetLocalScale({1, 1, 1});
  if (monsterImage && !sprites.empty()) monsterImage->sprite = sprites[0];
  Tint(1);
}
