#include "backend/headless/SoundCatalog.h"

#include "core/Log.h"
#include "engine/Resources.h"
#include "platform/Files.h"

namespace backend {

bool SoundCatalog::Load(const std::string& path, std::string* error) {
  // Through the C library, not a file stream: WebAssembly's libc++ has no file streams.
  std::string text, why;
  if (!platform::ReadWholeFile(path, text, why)) {
    if (error) *error = why;
    return false;
  }
  return Parse(text, error);
}

bool SoundCatalog::Parse(std::string_view text, std::string* error) {
  // Cleared first, so text that is refused leaves an empty catalog; a file that cannot be opened
  // leaves the earlier entries.
  entries.clear();
  // With exceptions turned off, bad JSON comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  const auto sounds = doc.find("sounds");
  if (!doc.is_object() || sounds == doc.end() || !sounds->is_object()) {
    if (error) *error = "no \"sounds\" object";
    return false;
  }
  for (auto it = sounds->begin(); it != sounds->end(); ++it) {
    const nlohmann::json& recipe = it.value();
    // A recipe that is no object yields end(), so the test below skips it like one without a
    // length.
    const auto length = recipe.is_object() ? recipe.find("length") : recipe.end();
    if (length == recipe.end() || !length->is_number() || !(length->get<float>() > 0)) {
      core::LogError("SoundCatalog.Parse():: the sound " + it.key() + " has no length; skipped");
      continue;
    }
    Entry e;
    e.name = it.key();
    e.length = length->get<float>();
    const auto loop = recipe.find("loop");
    e.loop = loop != recipe.end() && loop->is_boolean() && loop->get<bool>();
    e.recipe = recipe;
    entries.push_back(std::move(e));
  }
  return true;
}

const SoundCatalog::Entry* SoundCatalog::Find(std::string_view name) const {
  // The pointer returned holds until the next Parse.
  for (const auto& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

int SoundCatalog::RegisterClips() const {
  engine::Resources& resources = engine::Resources::Get();
  for (const auto& e : entries) resources.AddClip("Sounds/" + e.name, e.length);
  return static_cast<int>(entries.size());
}

int RegisterSoundClips(const std::string& assetDir) {
  SoundCatalog catalog;
  std::string error;
  if (!catalog.Load(SoundCatalog::PathIn(assetDir), &error)) {
    core::LogError("SoundCatalog.RegisterSoundClips():: no sounds: " + error);
    return 0;
  }
  return catalog.RegisterClips();
}

}  // namespace backend
