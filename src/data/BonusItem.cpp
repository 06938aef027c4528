/*
 * Runs a button that gives one crystal per wait, with the start of the wait kept in the player's
 * record rather than in the object. StartTimer reads that stamp and picks the clock or the "+1",
 * UpdateTimer works out the time left from it, and GetItem writes a new stamp and goes through
 * StartTimer again. ShowTimer alone sets isTimerShown, which EnableItem reads.
 */
#include "data/BonusItem.h"

#include <algorithm>

#include "battle/Easing.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/Util.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace {

constexpr float EffectStartScale = 0.5f;
constexpr float EffectEndScale = 2.0f;

}  // namespace

// A missing child leaves its pointer null; later code tests these pointers before use.
void BonusItem::Awake() {
  engine::SceneObject* o = GetObject();
  bgImage = o->GetComponent<engine::Image>();
  if (engine::SceneObject* c = o->Find("Count")) itemText = c->GetComponent<engine::Text>();
  if (engine::SceneObject* t = o->Find("Image_Time")) {
    timeImage = t->GetComponent<engine::Image>();
    if (engine::SceneObject* c = t->Find("Count")) timeText = c->GetComponent<engine::Text>();
  }
  goEffect = o->Find("Effect");
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
  timeBuffer.reserve(16);
}

void BonusItem::OnDisable() {
  if (goEffect) goEffect->SetActive(false);
}

void BonusItem::Init() {
  ShowTimer(false);
  if (goEffect) goEffect->SetActive(false);
  // The first free crystal is due half an hour after the first visit.
  if (myInfo && myInfo->GetBonusDate() == -1) myInfo->AddBonusDate();
}

// Collected 600 seconds ago gives 1800 - 600 = 1200; zero or less means ready.
float BonusItem::SecondsLeft() const {
  // The difference is taken as a 32-bit count of seconds.
  const int32_t passed = static_cast<int32_t>(Util::GetUnixEpochTime() - startTime);
  return static_cast<float>(duration - passed);
}

void BonusItem::StartTimer() {
  startTime = myInfo ? myInfo->GetBonusDate() : 0;
  timer = SecondsLeft();
  if (timer > 0) {
    if (timeImage) timeImage->fillAmount = 1;
    core::FormatTo(timeBuffer, "{0}", duration);
    if (timeText) timeText->SetText(timeBuffer);
    // No real count is -1, so the next UpdateTimer replaces the raw "1800" written above with the
    // formatted time.
    shownSeconds = -1;
    ShowTimer(true);
    if (itemText) itemText->SetText("");
  } else {
    ShowReady();
  }
}

void BonusItem::UpdateTimer() {
  // Once the wait is over only StartTimer can begin another.
  if (timer <= 0) return;
  timer = SecondsLeft();
  if (timer <= 0) {
    timer = 0;
    ShowReady();
  }
  // A clock set back lengthens the wait beyond a full turn; the fill stays full.
  if (timeImage) timeImage->fillAmount = std::clamp(timer / static_cast<float>(duration), 0.0f, 1.0f);
  const int seconds = static_cast<int>(timer);
  if (seconds != shownSeconds) {
    shownSeconds = seconds;
    timeBuffer = Util::GetTimeString(seconds);
    if (timeText) timeText->SetText(timeBuffer);
  }
}

void BonusItem::GetItem() {
  if (myInfo) {
    myInfo->AddBonusDate();
    myInfo->AddCrystal(1);
  }
  // Must follow AddBonusDate: with the old stamp the wait would still read as over.
  StartTimer();
  if (goEffect) {
    // Collecting again during a burst restarts it, so two routines never set the scale at once.
    StopRoutine("ShowEffect");
    StartRoutine(ShowEffect(), "ShowEffect");
  }
}

void BonusItem::EndTimer() { ShowTimer(false); }

void BonusItem::ShowReady() {
  if (itemText) itemText->SetText("+1");
  ShowTimer(false);
}

void BonusItem::ShowTimer(bool shown) {
  isTimerShown = shown;
  if (timeImage) timeImage->GetObject()->SetActive(shown);
}

engine::Routine BonusItem::ShowEffect() {
  engine::Transform& t = goEffect->GetTransform();
  t.SetLocalScale({EffectStartScale, EffectStartScale, 1});
  goEffect->SetActive(true);
  float time = 0;
  while (true) {
    // The cap makes the last step land exactly on 1, the end of the curve and of the loop.
    time = std::min(time + engine::Time::deltaTime(), 1.0f);
    const float s = Easing::EaseOutElastic(EffectStartScale, EffectEndScale, time);
    t.SetLocalScale({s, s, 1});
    co_await engine::WaitForFrames{1};
    if (time >= 1) break;
  }
  goEffect->SetActive(false);
}
