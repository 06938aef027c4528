#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/sdl/art/Picture.h"

namespace backend {

/// The largest picture read: pixels on a side and in all (64 MB of pixels).
inline constexpr int MaxPictureSide = 8192;
inline constexpr int64_t MaxPicturePixels = int64_t{4096} * 4096;

/// Reads a picture file into straight-alpha RGBA pixels, rows from the top: PNG (every colour
/// type and bit depth, not interlaced) and uncompressed BMP (24 or 32 bits). False with the
/// reason when the bytes are no such picture or it is larger than the limits above.
bool DecodePicture(std::string_view bytes, art::Picture& out, std::string* error);

}  // namespace backend
