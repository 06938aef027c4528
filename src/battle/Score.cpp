/*
 * Flies one pooled number: Set writes the text and colour, Reset draws a random launch speed, and
 * Update moves, fades and possibly enlarges it until it goes back to the pool. Positions are local
 * and start from the place recorded in Awake.
 */
#include "battle/Score.h"

#include "battle/BattleMath.h"
#include "battle/Easing.h"
#include "core/Format.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

// Speeds are per fiftieth of a second: at 50 frames per second the factor is 1, at 25 it is 2.
float Score::GetSpeed(float value) { return value * 50.0f * engine::Time::deltaTime(); }

void Score::Awake() {
  text = GetObject()->GetComponent<engine::Text>();
  if (text) text->text.reserve(48);
  textBuffer.reserve(48);
  const engine::Vector3 p = GetTransform().LocalPosition();
  selfPosition = {p.x, p.y};
  Reset(MagicType::Normal);
}

void Score::Set(const core::Decimal& gold, bool critical, MagicType magicType, bool isHero) {
  isCritical = critical;
  if (text) {
    // A fresh colour also brings alpha back to 1 after the previous flight faded it.
    text->color = critical ? engine::Color{1, 0, 0, 1} : isHero ? engine::Color{0, 0, 0, 1} : engine::Color{0, 0, 1, 1};
    core::FormatTo(textBuffer, "+{0:#.##}", gold);
    text->SetText(textBuffer);
  }
  Reset(magicType);
}

void Score::Reset(MagicType magicType) {
  platform::RandomSource& random = BattleMath::Random();
  speed.x = random.Range(-3.0f, 4.0f);
  if (speed.x == 0) speed.x = 3;
  switch (magicType) {
    case MagicType::Normal: scale = 0; break;
    case MagicType::Critical:
    case MagicType::SuperPowerStone: scale = 1.6f; break;
    case MagicType::PowerStone:
    case MagicType::HeroStone: scale = 1.4f; break;
    case MagicType::ArousalCrystal: scale = 1.8f; break;
  }
  const float u = random.Range(-2.0f, 0.0f);
  // Negative is upwards, as Update subtracts speed.y. A PowerStone, with scale 1.4, starts between
  // -13.4 and -11.4.
  speed.y = magicType == MagicType::ArousalCrystal ? u - 11.0f : u - (scale + 10.0f);
  v = selfPosition;
  vScale = {1, 1, 1};
  GetTransform().SetLocalScale(vScale);
  timer = 0;
  isShow = true;
}

void Score::Update() {
  if (!isShow) return;
  speed.y += GetSpeed(gravity);
  v.x += GetSpeed(speed.x);
  v.y -= GetSpeed(speed.y);
  GetTransform().SetLocalPosition({v.x, v.y, 0});
  // Tested before the timer advances, so the release comes one frame after the timer reaches 1.
  if (timer >= 1.0f) {
    isShow = false;
    Release();
    return;
  }
  timer += engine::Time::deltaTime();
  if (text) text->color.a = Easing::Linear(1, 0, timer);
  // Normal numbers have scale 0 and keep the size 1 set by Reset.
  if (scale > 0) {
    const float s = Easing::Linear(1, scale, timer);
    vScale = {s, s, 1};
    GetTransform().SetLocalScale(vScale);
  }
}
