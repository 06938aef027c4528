#pragma once
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

/// A boost or bonus button as the screens lay it out: its picture, the stock text "Count",
/// the radial clock "Image_Time" with its own "Count", and optionally the burst "Effect".
/// The behaviour T is added last, so it finds its parts on creation.
template <class T>
T* MakeBoostButton(engine::Scene& scene, bool withEffect) {
  engine::SceneObject* o = scene.CreateObject("Button");
  o->AddComponent<engine::Image>()->sprite = "Button_Round";
  o->CreateChild("Count")->AddComponent<engine::Text>();
  engine::SceneObject* clock = o->CreateChild("Image_Time");
  clock->AddComponent<engine::Image>()->fillMethod = engine::Image::FillMethod::Radial360;
  clock->CreateChild("Count")->AddComponent<engine::Text>();
  clock->SetActive(false);
  if (withEffect) {
    engine::SceneObject* effect = o->CreateChild("Effect");
    effect->AddComponent<engine::Image>()->sprite = "Glow";
    effect->SetActive(false);
  }
  return o->AddComponent<T>();
}

inline const std::string& TextAt(const engine::SceneObject& button, std::string_view path) {
  return button.Find(path)->GetComponent<engine::Text>()->text;
}
