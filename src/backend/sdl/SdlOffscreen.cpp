/*
 * Owns a 32-bit ARGB surface and an SDL software renderer that draws into it, and reads the
 * finished pixels back. Pixel() and Rgb() walk the surface memory directly, and SavePng() passes
 * the packed result of Rgb() to the PNG writer. If either SDL object could not be made, the
 * renderer stays null.
 */
#include "backend/sdl/SdlOffscreen.h"

#include <SDL.h>

#include "backend/sdl/PngWriter.h"
#include "core/Log.h"

namespace backend {

SdlOffscreen::SdlOffscreen(int w, int h) : width(w), height(h) {
  // The format SDL blends into fastest, and the one the pictures' copies and the texts are made in.
  surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    core::LogError(std::string("SdlOffscreen():: cannot make a surface: ") + SDL_GetError());
    return;
  }
  renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) core::LogError(std::string("SdlOffscreen():: cannot make a renderer: ") + SDL_GetError());
}

SdlOffscreen::~SdlOffscreen() {
  // The renderer goes first because it draws into the surface.
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

uint32_t SdlOffscreen::Pixel(int x, int y) const {
  if (!surface || x < 0 || y < 0 || x >= width || y >= height) return 0;
  // The pitch is in bytes and may exceed width * 4, so the row is found by byte offset before
  // being read as 32-bit pixels.
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                     static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
  const uint32_t argb = row[x];
  // Rotates alpha from the top byte to the bottom: 0xFF112233 becomes 0x112233FF.
  return (argb << 8) | (argb >> 24);
}

std::vector<uint8_t> SdlOffscreen::Rgb() const {
  std::vector<uint8_t> rgb;
  if (!surface) return rgb;
  rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                       static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
    for (int x = 0; x < width; ++x) {
      const uint32_t argb = row[x];
      rgb.push_back(static_cast<uint8_t>(argb >> 16));
      rgb.push_back(static_cast<uint8_t>(argb >> 8));
      rgb.push_back(static_cast<uint8_t>(argb));
    }
  }
  return rgb;
}

bool SdlOffscreen::SavePng(const std::string& path) const {
  if (!surface) return false;
  const std::vector<uint8_t> rgb = Rgb();
  return PngWriter::WriteFile(path, width, height, 3, rgb.data(), static_cast<size_t>(width) * 3);
}

}  // namespace backend
