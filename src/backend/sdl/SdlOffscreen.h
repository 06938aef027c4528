#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace backend {

/// A software renderer drawing into a memory surface: frames without any display, for
/// screenshots, tests and benchmarks.
class SdlOffscreen {
 public:
  SdlOffscreen(int width, int height);
  ~SdlOffscreen();
  SdlOffscreen(const SdlOffscreen&) = delete;
  SdlOffscreen& operator=(const SdlOffscreen&) = delete;

  bool Ok() const { return renderer != nullptr; }
  SDL_Renderer* Renderer() const { return renderer; }
  int Width() const { return width; }
  int Height() const { return height; }

  /// The colour at a pixel as 0xRRGGBBAA (0 outside the surface). Call after drawing.
  uint32_t Pixel(int x, int y) const;
  /// The whole frame as packed RGB rows.
  std::vector<uint8_t> Rgb() const;
  /// Writes the frame as a PNG; false with a log line when it cannot.
  bool SavePng(const std::string& path) const;

 private:
  int width, height;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

}  // namespace backend
