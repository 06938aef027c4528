#pragma once
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {
class Image;
struct Texture;
}  // namespace engine

/// The one way built-in resources are loaded: object templates by resource path, behaviours of
/// templates, and copies of templates in the scene. Copies go to the scene root; callers place
/// them. Two routines download a picture from an address.
class AssetLoader {
 public:
  /// The template at `path`, uncopied, or nullptr.
  static const engine::SceneObject* Load(std::string_view path) { return engine::Resources::Get().FindTemplate(path); }
  /// The sound clip at `path`, or nullptr.
  static const engine::AudioClip* LoadClip(std::string_view path) { return engine::Resources::Get().FindClip(path); }

  /// The behaviour T of the template at `path`, not copied; nullptr when missing or not a T.
  template <class T>
  static const T* LoadTemplate(std::string_view path) {
    const engine::SceneObject* t = Load(path);
    return t ? t->GetComponent<T>() : nullptr;
  }

  /// A new copy of the template at `path` in the scene; its behaviour T, or nullptr.
  template <class T>
  static T* Instantiate(std::string_view path, engine::SceneObject* parent = nullptr) {
    const engine::SceneObject* t = Load(path);
    engine::SceneObject* copy = t ? InstantiateObject(*t, parent) : nullptr;
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  /// A copy of a scene object or template, found through its behaviour T; the copy's T.
  template <class T>
  static T* Instantiate(const T& original, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* copy = InstantiateObject(*original.GetObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  /// Downloads a picture (PNG, BMP) into an image: its rectangle from the lower left corner,
  /// `width` by `height` pixels (0: the picture's own). A routine: start it on a behaviour.
  static engine::Routine LoadImageFromURL(std::string url, engine::Image* image, int width, int height);
  /// Downloads a picture into a texture; `width` and `height` are not used.
  static engine::Routine LoadSpriteFromURL(std::string url, engine::Texture* texture, int width, int height);

  /// A copy of the object.
  static engine::SceneObject* InstantiateObject(const engine::SceneObject& original, engine::SceneObject* parent = nullptr) {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->Instantiate(original, parent) : nullptr;
  }
};
