#include "battle/Spark.h"

#include <cmath>

#include "battle/BattleMath.h"
#include "battle/Easing.h"
#include "core/Trig.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

float Spark::GetSpeed(float value) { return value * 50.0f * engine::Time::deltaTime(); }

void Spark::Awake() {
  sparkImage = GetObject()->GetComponent<engine::Image>();
  const engine::Vector3 p = GetTransform().LocalPosition();
  selfPosition = {p.x, p.y};
  Reset();
}

void Spark::Reset() {
  platform::RandomSource& random = BattleMath::Random();
  speed.x = random.Range(-5.0f, 6.0f);
  if (speed.x == 0) speed.x = 2;
  speed.y = random.Range(-2.0f, 0.0f) - 8.0f;
  const float s = random.Range(1.0f, 2.0f);
  GetTransform().SetLocalScale({s, s, 1});
  // A uniform point of the unit disc: the square root of a uniform radius keeps the density even.
  const float a = random.Range(0.0f, 6.2831853f);
  const float r = std::sqrt(random.Range(0.0f, 1.0f));
  v = {core::Cos(a) * r * 30.0f, core::Sin(a) * r * 30.0f};
  alpha = random.Range(0.5f, 1.0f);
  timer = 0;
  isShow = true;
}

void Spark::Update() {
  if (!isShow) return;
  speed.y += GetSpeed(gravity);
  v.x += GetSpeed(speed.x);
  v.y -= GetSpeed(speed.y);
  engine::Transform& t = GetTransform();
  t.SetLocalPosition({v.x, v.y, 0});
  // The spin follows the sideways speed, so sparks flying left and right turn opposite ways.
  t.SetLocalRotation(t.LocalRotation() - speed.x);
  if (timer < 1.0f) {
    timer += engine::Time::deltaTime();
    if (sparkImage) sparkImage->color.a = Easing::Linear(alpha, 0, timer);
  } else {
    isShow = false;
    Release();
  }
}
