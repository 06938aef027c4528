#pragma once
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "framework/SoundManager.h"

// Small helpers the screens and popups share for finding and filling their widgets.

/// The component T on the object at `path` below `root`, or nullptr.
template <class T>
T* FindComponent(const engine::SceneObject* root, std::string_view path) {
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

inline void SetText(engine::Text* text, std::string_view value) {
  if (text) text->SetText(value);
}

inline void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

/// The click every button makes first.
inline void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("Button", false);
}
