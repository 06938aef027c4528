#include "backend/sdl/art/ArtKit.h"
#include "backend/sdl/art/Drawings.h"

namespace art {

std::optional<Picture> DrawItem(int) { return std::nullopt; }

}  // namespace art
