#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/sdl/art/Picture.h"

namespace art {

// One entry point per group of pictures; each answers only the names of its group.
std::optional<Picture> DrawMonster(int number);            // 1..150, 256x256
std::optional<Picture> DrawMagic(int number);              // 1..110, 128x128
std::optional<Picture> DrawHeroMagic(int number);          // 1..10, 96x96
std::optional<Picture> DrawHero(int number, bool attack);  // 1..10, 192x192
std::optional<Picture> DrawItem(int number);               // 1..10, 96x96
std::optional<Picture> DrawWizard(std::string_view name);
std::optional<Picture> DrawEffect(std::string_view name);
std::optional<Picture> DrawUi(std::string_view name);
std::optional<Picture> DrawScene(std::string_view name);  // backgrounds, space monster, logo
std::optional<Picture> DrawStory(int page);                // 1..17, 960x540
std::optional<Picture> DrawProgression(std::string_view name);  // presentation, upgrade rows
std::optional<Picture> DrawUpgradeIcon(int number);             // 1..12 (upgrade type + 1), 96x96
// The collection and achievement popups: frame, cards, grade medals, rewards; and their names.
std::optional<Picture> DrawCollection(std::string_view name);
const std::vector<std::string>& CollectionNames();
std::optional<Picture> DrawShop(std::string_view name);  // shops, the test video, service screens

}  // namespace art
