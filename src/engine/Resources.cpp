/*
 * Keeps process-wide tables of templates, clips, texts and controllers, filled by the Add methods
 * and read by path or name. The tables own templates, clips and texts and hand out plain pointers,
 * while controllers are shared with whoever looks them up. Adding under a path already present
 * replaces the entry, and a failed look-up gives null.
 */
#include "engine/Resources.h"

namespace engine {

Resources& Resources::Get() {
  static Resources resources;
  return resources;
}

SceneObject* Resources::AddTemplate(std::string_view path, std::unique_ptr<SceneObject> object) {
  // Taken before the move empties `object`. Replacing a template destroys the old one, so pointers
  // to it from earlier look-ups dangle.
  SceneObject* raw = object.get();
  auto it = templates.find(path);
  if (it != templates.end()) it->second = std::move(object);
  else templates.emplace(std::string(path), std::move(object));
  return raw;
}

const SceneObject* Resources::FindTemplate(std::string_view path) const {
  auto it = templates.find(path);
  return it == templates.end() ? nullptr : it->second.get();
}

const AudioClip* Resources::AddClip(std::string_view path, float length) {
  auto clip = std::make_unique<AudioClip>();
  const size_t slash = path.rfind('/');
  // The name is the part after the last slash: "Sounds/Button" gives "Button", and a path without
  // a slash is used whole.
  clip->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  clip->length = length;
  const AudioClip* raw = clip.get();
  auto it = clips.find(path);
  if (it != clips.end()) it->second = std::move(clip);
  else clips.emplace(std::string(path), std::move(clip));
  return raw;
}

const AudioClip* Resources::FindClip(std::string_view path) const {
  auto it = clips.find(path);
  return it == clips.end() ? nullptr : it->second.get();
}

void Resources::AddText(std::string_view path, std::string text) {
  auto it = texts.find(path);
  // The string is assigned in place, so a pointer from an earlier FindText stays valid but shows
  // the new text.
  if (it != texts.end()) it->second = std::move(text);
  else texts.emplace(std::string(path), std::move(text));
}

const std::string* Resources::FindText(std::string_view path) const {
  auto it = texts.find(path);
  return it == texts.end() ? nullptr : &it->second;
}

void Resources::AddController(std::string_view name, std::shared_ptr<const AnimatorController> controller) {
  controllers[std::string(name)] = std::move(controller);
}

std::shared_ptr<const AnimatorController> Resources::FindController(std::string_view name) const {
  auto it = controllers.find(name);
  return it == controllers.end() ? nullptr : it->second;
}

// Ends the life of every template, clip and text handed out as a pointer; a controller lives on
// while someone else shares it.
void Resources::Clear() {
  templates.clear();
  clips.clear();
  controllers.clear();
  texts.clear();
}

}  // namespace engine
