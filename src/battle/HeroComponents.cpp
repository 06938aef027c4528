#include "battle/HeroComponents.h"

#include <string>
#include <vector>

#include "battle/Hero.h"
#include "battle/HeroManager.h"
#include "engine/ComponentRegistry.h"

void RegisterHeroComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<Hero>("Hero", [](Hero& h, engine::SceneSettings& j) {
    h.isHover = j.Value("isHover", h.isHover);
    h.shakeLength = j.Value("shakeLength", h.shakeLength);
    h.sprites = j.Strings("sprites", h.sprites);
  });
  registry.Register<HeroManager>("HeroManager", [](HeroManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", false);
  });
}
