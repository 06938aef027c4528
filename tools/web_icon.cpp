// Draws the page's home-screen icon from the game's own pictures: the wizard on the lobby's
// sky and meadow, SIZE x SIZE pixels.
//   web_icon OUT.png SIZE
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "backend/sdl/PngWriter.h"
#include "backend/sdl/art/SpriteLibrary.h"

namespace {

// The picture's colour at (u, v) in 0..1, bilinear, straight alpha, as floats 0..255.
void Sample(const art::Picture& p, float u, float v, float out[4]) {
  const float x = std::clamp(u * static_cast<float>(p.width) - 0.5f, 0.f, static_cast<float>(p.width - 1));
  const float y = std::clamp(v * static_cast<float>(p.height) - 0.5f, 0.f, static_cast<float>(p.height - 1));
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int xx, int yy, int c) {
    const uint32_t px = p.rgba[static_cast<size_t>(yy) * static_cast<size_t>(p.width) + static_cast<size_t>(xx)];
    return static_cast<float>((px >> (8 * c)) & 0xFF);
  };
  // Premultiplied while filtering, so transparent neighbours do not darken the edge.
  float sum[4] = {0, 0, 0, 0};
  const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const int xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k) {
    const float a = at(xs[k], ys[k], 3) / 255.f;
    for (int c = 0; c < 3; ++c) sum[c] += weights[k] * at(xs[k], ys[k], c) * a;
    sum[3] += weights[k] * a;
  }
  for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? sum[c] / sum[3] : 0;
  out[3] = sum[3] * 255;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: web_icon OUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 16 || size > 2048) {
    std::fprintf(stderr, "web_icon: SIZE must be 16 ... 2048\n");
    return 2;
  }
  art::SpriteLibrary library;
  const art::Picture* sky = library.Get("Background_Lobby");
  const art::Picture* wizard = library.Get("Wizard_Idle");
  if (!sky || !wizard) {
    std::fprintf(stderr, "web_icon: the pictures are missing\n");
    return 1;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The background's middle square (720 x 720 of 1280 x 720), the wizard over it a little
      // larger than the square's middle, standing on its lower part.
      float back[4], front[4] = {0, 0, 0, 0};
      const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
      Sample(*sky, 0.21875f + u * 0.5625f, v, back);
      const float wu = (u - 0.5f) / 0.92f + 0.44f, wv = (v - 0.52f) / 0.92f + 0.5f;
      if (wu >= 0 && wu <= 1 && wv >= 0 && wv <= 1) Sample(*wizard, wu, wv, front);
      const float a = front[3] / 255.f;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::lround(front[c] * a + back[c] * (1 - a)));
      out[3] = 255;
    }
  if (!backend::PngWriter::WriteFile(argv[1], size, size, 4, rgba.data(), static_cast<size_t>(size) * 4)) {
    std::fprintf(stderr, "web_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
