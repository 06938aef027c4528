/*
 * Drives the picture, stock text, clock and burst of one boost button. Awake finds the child
 * objects and Init then sets the index, hides the clock and, for the later buttons, finds the
 * burst object. UseItem or ResetTimer shows the clock, UpdateTimer moves it and EndTimer hides it;
 * no time is counted down here. A child that was not found leaves its pointer null, and the
 * methods skip that part.
 */
#include "data/StoneItem.h"

#include <algorithm>

#include "battle/Easing.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace {

constexpr float EffectStartScale = 0.1f;
constexpr float EffectEndScale = 1.0f;

}  // namespace

void StoneItem::Awake() {
  engine::SceneObject* o = GetObject();
  bgImage = o->GetComponent<engine::Image>();
  if (engine::SceneObject* c = o->Find("Count")) itemText = c->GetComponent<engine::Text>();
  if (engine::SceneObject* t = o->Find("Image_Time")) {
    timeImage = t->GetComponent<engine::Image>();
    if (engine::SceneObject* c = t->Find("Count")) timeText = c->GetComponent<engine::Text>();
  }
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
  countBuffer.reserve(16);
  timeBuffer.reserve(16);
}

void StoneItem::Init(int buttonIndex) {
  index = buttonIndex;
  // Needs timeImage from Awake; before that only the flag would change and the clock would stay as
  // it was.
  ShowTimer(false);
  if (index >= FirstEffectIndex) {
    goEffect = GetObject()->Find("Effect");
    if (goEffect) goEffect->SetActive(false);
  }
}

void StoneItem::OnDisable() {
  if (index >= FirstEffectIndex && goEffect) goEffect->SetActive(false);
}

void StoneItem::UpdateItem(int stock, bool isArousalCrystal) {
  count = stock;
  SetGrey(count <= 0);
  WriteCount(isArousalCrystal);
}

void StoneItem::UseItem(int stock, float length, bool isArousalCrystal) {
  count = stock;
  // Set before StartTimer, which takes both the time left and the text from it. The picture is not
  // greyed here: after the last item is used, EndTimer does that.
  duration = length;
  WriteCount(isArousalCrystal);
  StartTimer();
  if (index >= FirstEffectIndex && goEffect) {
    // A burst still running is stopped first, so two routines never set the scale of the same
    // object.
    StopRoutine("ShowEffect");
    StartRoutine(ShowEffect(), "ShowEffect");
  }
}

void StoneItem::StartTimer() {
  timer = duration;
  SetFill(1);
  core::FormatTo(timeBuffer, "{0}", duration);
  if (timeText) timeText->SetText(timeBuffer);
  ShowTimer(true);
}

void StoneItem::ResetTimer(float left, float length) {
  // The new length must be in place before UpdateTimer divides by it: 3 seconds left of 12 gives a
  // fill of 0.25.
  duration = length;
  UpdateTimer(left);
  ShowTimer(true);
}

void StoneItem::UpdateTimer(float left) {
  timer = left;
  SetFill(duration > 0 ? left / duration : 0);
  core::FormatTo(timeBuffer, "{0:f1}", left);
  if (timeText) timeText->SetText(timeBuffer);
}

void StoneItem::EndTimer() {
  ShowTimer(false);
  if (count <= 0) SetGrey(true);
}

void StoneItem::WriteCount(bool isArousalCrystal) {
  if (!itemText) return;
  if (isArousalCrystal) {
    itemText->SetText("");
    return;
  }
  core::FormatTo(countBuffer, "{0}", count);
  itemText->SetText(countBuffer);
}

void StoneItem::ShowTimer(bool shown) {
  isTimerShown = shown;
  if (timeImage) timeImage->GetObject()->SetActive(shown);
}

void StoneItem::SetGrey(bool grey) {
  if (!bgImage) return;
  const float level = grey ? GreyLevel : 1.0f;
  bgImage->color = {level, level, level, 1};
}

void StoneItem::SetFill(float amount) {
  if (timeImage) timeImage->fillAmount = amount;
}

engine::Routine StoneItem::ShowEffect() {
  engine::Transform& t = goEffect->GetTransform();
  t.SetLocalScale({EffectStartScale, EffectStartScale, 1});
  goEffect->SetActive(true);
  float time = 0;
  while (true) {
    // Capped at 1, so the last step lands exactly on the end of the curve. That frame is still
    // shown, because the loop is left only after the wait.
    time = std::min(time + engine::Time::deltaTime(), 1.0f);
    const float s = Easing::EaseOutElastic(EffectStartScale, EffectEndScale, time);
    t.SetLocalScale({s, s, 1});
    co_await engine::WaitForFrames{1};
    if (time >= 1) break;
  }
  goEffect->SetActive(false);
}
