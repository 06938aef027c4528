#include "backend/sdl/art/ArtKit.h"
#include "backend/sdl/art/Drawings.h"

namespace art {

std::optional<Picture> DrawUi(std::string_view) { return std::nullopt; }

}  // namespace art
