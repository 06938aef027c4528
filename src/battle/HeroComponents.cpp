/*
 * Registers the heroes and their manager by name, each with a function that copies JSON fields
 * into the new component.
 */
#include "battle/HeroComponents.h"

#include <string>
#include <vector>

#include "battle/Hero.h"
#include "battle/HeroManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneLoader.h"

void RegisterHeroComponents() {
  using Json = nlohmann::json;
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<Hero>("Hero", [](Hero& h, const Json& j) {
    h.isHover = j.value("isHover", h.isHover);
    h.shakeLength = j.value("shakeLength", h.shakeLength);
    // Without this key the sprite list stays as it is; with it the list is replaced, and a value
    // that is not a list throws.
    if (auto it = j.find("sprites"); it != j.end()) {
      if (!it->is_array()) throw engine::SceneDataError("'sprites' must be a list of picture names");
      h.sprites.clear();
      for (const auto& name : *it) h.sprites.push_back(name.get<std::string>());
    }
  });
  registry.Register<HeroManager>("HeroManager", [](HeroManager& m, const Json& j) {
    m.isDontDestroy = j.value("isDontDestroy", false);
  });
}
