#pragma once

#include <optional>
#include <string_view>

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
std::optional<Picture> DrawShop(std::string_view name);   // shops, the test video, service screens

}  // namespace art
