#include "front/Fps.h"

#include <algorithm>

#include "core/AllocationCounter.h"
#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

namespace {

// Maps 0 ... 255 to 0 ... 1, so 180 becomes about 0.706.
constexpr engine::Color Tint(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
          static_cast<float>(a) / 255};
}

constexpr engine::Color Red{1, 0, 0, 1};
constexpr engine::Color Yellow{1, 0.92f, 0.016f, 1};

}  // namespace

void Fps::Awake() {
  engine::SceneObject* self = GetObject();
  image = self->GetComponent<engine::Image>();
  if (engine::SceneObject* child = self->Find("Text")) text = child->GetComponent<engine::Text>();
  // Room for any figure the panel can show, so its refresh never allocates.
  if (text) text->text.reserve(64);
  strFPS.reserve(32);
  // Builds a format from a format: doubled braces come out as single ones, so one decimal gives
  // "{0:f1}".
  fpsFormat = core::Format("{{0:f{0}}}", std::clamp(nbDecimal, 0, 10));
  auto* trigger = self->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = self->AddComponent<engine::EventTrigger>();
  trigger->AddEntry(engine::EventTriggerType::BeginDrag, [this](const engine::PointerEventData&) { OnBeginDrag(); });
  trigger->AddEntry(engine::EventTriggerType::Drag, [this](const engine::PointerEventData& d) { OnDrag(d); });
  trigger->AddEntry(engine::EventTriggerType::EndDrag, [this](const engine::PointerEventData&) { OnEndDrag(); });
}

// Started whenever the panel is shown: hiding it stops the routine.
void Fps::OnEnable() {
  // Drops what was counted before the panel was hidden, so the old frames do not enter the new
  // average.
  accum = 0;
  frames = 0;
  StartRoutine(Refresh(), "Refresh");
}

void Fps::Update() {
  // The instantaneous frame rate of real time, so a stopped clock neither divides by zero nor
  // shows as a stalled game.
  const float dt = engine::Time::unscaledDeltaTime();
  // This averages rates, not time: frames of 0.01 s and 0.03 s give (100 + 33.3) / 2 = 66.7,
  // although two frames in 0.04 s are 50 a second.
  if (dt > 0) accum += 1 / dt;
  ++frames;
}

engine::Routine Fps::Refresh() {
  while (true) {
    const float average = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    core::FormatTo(strFPS, fpsFormat, average);
    color = average >= 30 ? engine::Color::White() : average > 10 ? Red : Yellow;
    accum = 0;
    frames = 0;
    co_await engine::WaitForSecondsRealtime{frequency};
    if (!text) continue;
    text->color = color;
    const platform::SystemService* system = platform::GetServices().system;
    const int memory = system ? system->SystemMemorySize() : 0;
    if (memory > 0)
      core::FormatTo(text->text, TextFormat, strFPS, core::AllocationCounter::BytesInUse() / 1000, memory);
    else
      core::FormatTo(text->text, UnknownMemoryFormat, strFPS, core::AllocationCounter::BytesInUse() / 1000);
  }
}

void Fps::SetVersion(const std::string& service, const std::string& ver, const std::string& build, int32_t asset) {
  serviceType = service;
  version = ver;
  buildCode = build;
  assetVersion = asset;
}

void Fps::OnClickButton() {
  if (isDrag) return;
  SetTextVisible(!visible);
}

void Fps::SetTextVisible(bool shown) {
  visible = shown;
  if (image) image->color = visible ? Tint(180, 149, 214, 100) : Tint(180, 149, 214, 1);
  if (text) text->GetObject()->SetActive(visible);
}

void Fps::OnOverlayKey() {
  engine::SceneObject* panel = GetObject();
  if (!panel->ActiveSelf()) {
    SetTextVisible(true);
    panel->SetActive(true);
  } else if (!visible) {
    SetTextVisible(true);
  } else {
    panel->SetActive(false);
  }
}

void Fps::OnBeginDrag() { isDrag = true; }

void Fps::OnDrag(const engine::PointerEventData& data) {
  screenPoint = {data.position.x, data.position.y, 0};
  GetTransform().SetPosition(engine::Camera::ScreenToWorldPoint(data.position));
}

void Fps::OnEndDrag() { isDrag = false; }
