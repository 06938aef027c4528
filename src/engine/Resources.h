#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/SceneObject.h"

namespace engine {

/// The built-in resources by path: object templates ("Prefabs/Score"), sound clips
/// ("Sounds/Button") and texts ("SettingData"). Filled at start-up from the scene data and the
/// generators.
class Resources {
 public:
  static Resources& Get();

  /// Adds or replaces a template; it stays detached from the scene.
  SceneObject* AddTemplate(std::string_view path, std::unique_ptr<SceneObject> object);
  const SceneObject* FindTemplate(std::string_view path) const;
  bool HasTemplate(std::string_view path) const { return FindTemplate(path) != nullptr; }

  const AudioClip* AddClip(std::string_view path, float lengthSeconds);
  const AudioClip* FindClip(std::string_view path) const;

  void AddText(std::string_view path, std::string text);
  /// The text at `path`, or nullptr.
  const std::string* FindText(std::string_view path) const;

  void AddController(std::string_view name, std::shared_ptr<const AnimatorController> controller);
  std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;

  size_t TemplateCount() const { return templates.size(); }
  /// Drops everything (tests start from empty).
  void Clear();

 private:
  std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
  std::map<std::string, std::string, std::less<>> texts;
};

}  // namespace engine
