#include "framework/UIToast.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "framework/Widgets.h"

void UIToast::Awake() {
  current = this;
  panel = GetObject()->Find("Panel");
  background = panel ? panel->GetComponent<engine::Image>() : nullptr;
  text = FindComponent<engine::Text>(GetObject(), "Panel/Text");
  if (background) backgroundAlpha = background->color.a;
  if (panel) panel->SetActive(false);
}

void UIToast::OnDestroy() {
  if (current == this) current = nullptr;
}

void UIToast::Show(std::string_view message) {
  core::Log("UIToast.Show():: " + std::string(message));
  UIToast* toast = current;
  if (!toast || !toast->panel || !toast->text) return;
  toast->text->SetText(message);
  toast->secondsLeft = ShowSeconds;
  toast->SetAlpha(1);
  toast->panel->SetActive(true);
}

std::string_view UIToast::Shown() const {
  if (!panel || !text || !panel->ActiveInHierarchy()) return {};
  return text->text;
}

void UIToast::Update() {
  if (secondsLeft <= 0) return;
  secondsLeft -= engine::Time::unscaledDeltaTime();
  if (secondsLeft <= 0) {
    secondsLeft = 0;
    if (panel) panel->SetActive(false);
    return;
  }
  SetAlpha(std::min(1.0f, secondsLeft / FadeSeconds));
}

void UIToast::SetAlpha(float alpha) {
  if (background) background->color.a = backgroundAlpha * alpha;
  if (text) {
    text->color.a = alpha;
    text->outlineColor.a = alpha;
  }
}
