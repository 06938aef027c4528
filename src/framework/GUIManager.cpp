/*
 * Resolves the canvas and its layers from scene paths at Init, then switches them on and off by
 * layer type. Layers that were not found stay null, and the look-ups and switches pass over them,
 * so a scene with missing layers still runs. Show applies the rules about which screens exclude
 * each other, and FadeInOut uses it to bring up the fade layer first.
 */
#include "framework/GUIManager.h"

#include "engine/RectTransform.h"
#include "framework/UIFadeInOut.h"

namespace {
constexpr float DefaultWidth = 1280, DefaultHeight = 720;
}

const char* GUIManager::LayerName(LayerType type) {
  // Indexed by the enum's value, so the order must follow LayerType. MainObject also uses these
  // names to find a layer's child, so renaming one changes which scene object is found.
  constexpr const char* names[LayerCount] = {"Title", "Lobby", "Game", "Popup", "Loading", "FadeInOut"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < LayerCount ? names[i] : "";
}

void GUIManager::Init() {
  core::Log("GUIManager.Init():: Initialize GUI Manager...");
  ManagerSingleton::Init();
  FindLayers();
  // Whatever the scene saved as active is switched off first, leaving Title as the only visible
  // layer after Init.
  for (engine::SceneObject* layer : layerList)
    if (layer) layer->SetActive(false);
  Show(LayerType::Title, true);
}

void GUIManager::FindLayers() {
  engine::Scene* scene = GetObject() ? GetObject()->GetScene() : nullptr;
  if (!scene) return;
  canvas = scene->Find(canvasPath);
  for (int i = 0; i < LayerCount; ++i) {
    layerList[i] = scene->Find(layerPaths[i]);
    if (!layerList[i]) core::LogError("GUIManager.Init():: No layer " + layerPaths[i]);
  }
}

// The width comes from the canvas rectangle; with no canvas or no RectTransform it is 1280, and
// the height likewise falls back to 720.
float GUIManager::BaseScreenWidth() const {
  const auto* rect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta.x : DefaultWidth;
}

float GUIManager::BaseScreenHeight() const {
  const auto* rect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->sizeDelta.y : DefaultHeight;
}

engine::SceneObject* GUIManager::Layer(LayerType type) const {
  const int i = static_cast<int>(type);
  return i >= 0 && i < LayerCount ? layerList[i] : nullptr;
}

bool GUIManager::IsShown(LayerType type) const {
  engine::SceneObject* layer = Layer(type);
  return layer && layer->ActiveSelf();
}

engine::SceneObject* GUIManager::MainObject(LayerType type) const {
  engine::SceneObject* layer = Layer(type);
  return layer ? layer->Find(LayerName(type)) : nullptr;
}

void GUIManager::SetLayer(LayerType type, bool visible) {
  if (engine::SceneObject* layer = Layer(type)) layer->SetActive(visible);
}

void GUIManager::Show(LayerType type, bool visible) {
  // This step only hides screens and does not look at visible, so Show(Game, false) hides the
  // lobby as well. Popup, Loading and FadeInOut lie over the screens and hide nothing.
  switch (type) {
    case LayerType::Title:
      if (IsShown(LayerType::Lobby)) SetLayer(LayerType::Lobby, false);
      break;
    case LayerType::Lobby:
      if (IsShown(LayerType::Title)) SetLayer(LayerType::Title, false);
      SetLayer(LayerType::Game, false);
      break;
    case LayerType::Game:
      SetLayer(LayerType::Lobby, false);
      break;
    case LayerType::Popup:
    case LayerType::Loading:
    case LayerType::FadeInOut:
      break;
  }
  SetLayer(type, visible);
}

// The layer is shown before its fade starts. If the layer or its UIFadeInOut is missing, callback
// is not run, so a screen change placed in it does not happen.
void GUIManager::FadeInOut(std::function<void()> callback) {
  Show(LayerType::FadeInOut, true);
  engine::SceneObject* layer = Layer(LayerType::FadeInOut);
  if (UIFadeInOut* fade = layer ? layer->GetComponent<UIFadeInOut>() : nullptr) fade->FadeInOut(std::move(callback));
}
