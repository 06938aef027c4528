/*
 * Runs an endless flight: Update moves and fades the star, and after a second calls Reset, which
 * puts it back at the position Start recorded and draws a new speed. No pool is involved.
 */
#include "battle/Star.h"

#include "battle/BattleMath.h"
#include "battle/Easing.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

float Star::GetSpeed(float value) { return value * 50.0f * engine::Time::deltaTime(); }

void Star::Start() {
  image = GetObject()->GetComponent<engine::Image>();
  const engine::Vector3 p = GetTransform().LocalPosition();
  selfPosition = {p.x, p.y};
  Reset();
}

void Star::Reset() {
  platform::RandomSource& random = BattleMath::Random();
  speed.x = random.Range(-2.0f, 3.0f);
  // Keeps the star from going straight up on a draw of exactly 0.
  if (speed.x == 0) speed.x = 2;
  speed.y = random.Range(-2.0f, 0.0f) - 4.0f;
  v = selfPosition;
  time = 0;
}

void Star::Update() {
  // The star's gravity is added once per frame, not per fiftieth of a second.
  speed.y += gravity;
  v.x += GetSpeed(speed.x);
  // Subtracted, so the negative starting speed, between -6 and -4, lifts the star.
  v.y -= GetSpeed(speed.y);
  GetTransform().SetLocalPosition({v.x, v.y, 0});
  if (time < 1.0f) {
    time += engine::Time::deltaTime();
    if (image) image->color.a = Easing::Linear(1, 0, time);
  } else {
    Reset();
  }
}
