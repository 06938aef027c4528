/*
 * Blinks a hint by letting one running timer choose the shown or hidden half each frame; a missing
 * "Text" or "Image" child is skipped.
 */
#include "battle/Blink.h"

#include "data/Strings.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/Time.h"

void Blink::Awake() {
  engine::SceneObject* o = GetObject();
  if (engine::SceneObject* t = o->Find("Text")) tapText = t->GetComponent<engine::Text>();
  if (engine::SceneObject* i = o->Find("Image")) tapImage = i->GetComponent<engine::Image>();
}

void Blink::ShowImage(bool shown) {
  if (!tapImage) return;
  engine::SceneObject* o = tapImage->GetObject();
  if (o->ActiveSelf() != shown) o->SetActive(shown);
}

void Blink::Update() {
  timer += engine::Time::deltaTime();
  if (timer < 0.4f) {
    if (tapText) tapText->SetText(Strings::Get().TapToPlay);
    ShowImage(true);
  } else if (timer < 0.8f) {
    if (tapText) tapText->SetText("");
    ShowImage(false);
  } else {
    // Nothing is redrawn in this frame, so the hint stays hidden until the next update.
    timer = 0;
  }
}
