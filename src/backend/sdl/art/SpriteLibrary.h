#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/sdl/art/Picture.h"

namespace art {

// The game's pictures, drawn procedurally on first request and kept.
// Characters stand on the bottom centre of their picture: see Anchor.
class SpriteLibrary {
 public:
  // The picture called `name`, or nullptr for a name the library does not draw.
  const Picture* Get(std::string_view name);

  // Every name the library draws.
  static const std::vector<std::string>& Names();

 private:
  std::map<std::string, Picture, std::less<>> cache;
};

}  // namespace art
