// The software renderer's frame composer: blending in premultiplied alpha, the shown spans of
// a picture, and strips shared between threads drawing exactly what one thread draws.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "backend/sdl/Compositor.h"

using backend::Compositor;
using backend::PixelImage;
using backend::PixelStore;
using backend::Tint;

namespace {

// The shift picks a byte of a 0xAARRGGBB pixel: 16 gives red and 0 gives blue.
uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255; }

TEST(Compositor, BlendsPremultipliedColourOverTheFrameWithTintAndFade) {
  Compositor c;
  c.Begin(8, 8);
  c.Fill(0, 0, 8, 8, {0, 0, 255, 255});
  PixelStore red;
  const uint32_t half = 0x80FF0000u;  // red at half opacity, straight alpha
  std::vector<uint32_t> pixels(4, half);
  red.Set(pixels.data(), 2, 2);
  c.Copy(red.Image(), 0, 0, 2, 2, 1, 1, 2, 2, {});
  c.Copy(red.Image(), 0, 0, 2, 2, 4, 4, 2, 2, {255, 255, 255, 128});  // faded to a quarter
  c.Finish();
  // Row 1, column 1 of a frame 8 pixels wide. Alpha 0x80 is 128 of 255, so red comes to about 128
  // and the blue below keeps 255 - 128 = 127.
  const uint32_t blended = c.Pixels()[1 * 8 + 1];
  EXPECT_NEAR(Channel(blended, 16), 128, 2);
  EXPECT_NEAR(Channel(blended, 0), 127, 2);
  // The tint's alpha multiplies the picture's: 128 * 128 / 255 is about 64, which leaves 255 - 64
  // = 191 of the blue.
  const uint32_t faded = c.Pixels()[4 * 8 + 4];
  EXPECT_NEAR(Channel(faded, 16), 64, 2);
  EXPECT_NEAR(Channel(faded, 0), 191, 2);
  EXPECT_EQ(c.Pixels()[0], 0xFF0000FFu) << "untouched";
}

TEST(Compositor, APictureKnowsTheShownSpanOfEachRowAndItsShownBox) {
  // 4 x 3: row 0 empty, row 1 shows columns 1..2, row 2 shows column 3.
  const std::vector<uint32_t> argb = {0, 0, 0, 0, 0, 0xFF112233u, 0x80445566u, 0, 0, 0, 0, 0x01000000u};
  PixelStore store;
  store.Set(argb.data(), 4, 3);
  const PixelImage image = store.Image();
  EXPECT_EQ(image.spans[0], 0u);
  // A span packs its first shown column in the low 16 bits and the column after its last in the
  // high 16, so columns 1..2 become 1 and 3. An empty row is 0.
  EXPECT_EQ(image.spans[1], 1u | (3u << 16));
  EXPECT_EQ(image.spans[2], 3u | (4u << 16));
  EXPECT_EQ(image.left, 1);
  EXPECT_EQ(image.right, 4);
  EXPECT_EQ(image.top, 1);
  // Right and bottom are exclusive as well. The only pixel of row 2 has alpha 1, and that is
  // enough to count as shown.
  EXPECT_EQ(image.bottom, 3);
  EXPECT_FALSE(image.opaque);
  EXPECT_EQ(image.pixels[image.stride + 1], 0xFF112233u);
  // One row up and one column left of the first pixel is still readable memory, because the store
  // keeps a border around the picture.
  EXPECT_EQ(image.pixels[-image.stride - 1], 0u) << "the border is transparent";
}

TEST(Compositor, StripsSharedBetweenThreadsDrawWhatOneThreadDraws) {
  std::mt19937 rng(5);
  auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<PixelStore> pictures(6);
  for (PixelStore& p : pictures) {
    const int w = any(3, 200), h = any(3, 150);
    std::vector<uint32_t> argb(static_cast<size_t>(w * h));
    for (uint32_t& px : argb) px = any(0, 3) == 0 ? 0u : static_cast<uint32_t>(rng());
    p.Set(argb.data(), w, h);
  }
  auto compose = [&](Compositor& c, unsigned seed) {
    // Reseeding makes both compositors receive the same draws. Without it the second run would
    // continue the random sequence where the first one stopped.
    rng.seed(seed);
    c.Begin(1280, 720);
    c.Fill(0, 0, 1280, 720, {10, 20, 30, 255});
    for (int i = 0; i < 300; ++i) {
      const PixelImage image = pictures[static_cast<size_t>(any(0, 5))].Image();
      const Tint tint{static_cast<uint8_t>(any(0, 255)), 255, static_cast<uint8_t>(any(100, 255)),
                      static_cast<uint8_t>(any(0, 3) == 0 ? 255 : any(1, 255))};
      if (i % 40 == 0) c.SetClip(any(0, 600), any(0, 300), any(100, 700), any(100, 420));
      switch (i % 4) {
        case 0: c.Fill(any(-50, 1200), any(-50, 700), any(1, 300), any(1, 300), tint); break;
        case 1: {
          const int w = any(1, image.width), h = any(1, image.height);
          // Two copies in three keep their source width and the rest are stretched or shrunk
          // sideways; the height is always kept.
          c.Copy(image, 0, 0, w, h, any(-100, 1280), any(-100, 720), any(0, 2) ? w : any(1, 400), h, tint);
          break;
        }
        case 2:
          c.Turned(image, static_cast<float>(any(-50, 1330)), static_cast<float>(any(-50, 770)),
                   static_cast<float>(any(-360, 360)), tint, 0.5f + static_cast<float>(any(0, 20)) / 10);
          break;
        case 3: {
          const float x = static_cast<float>(any(0, 1200)), y = static_cast<float>(any(0, 650));
          const Compositor::Point points[4] = {{x, y}, {x + 80, y + 10}, {x + 70, y + 90}, {x - 5, y + 60}};
          const float map[6] = {0.5f, 0.1f, -x * 0.5f, -0.1f, 0.5f, -y * 0.5f};
          c.Polygon(points, 4, any(0, 1) ? &image : nullptr, map, tint);
          break;
        }
      }
    }
    c.Finish();
    // The pixels are copied out because the same compositor is begun again for the next seed.
    return std::vector<uint32_t>(c.Pixels(), c.Pixels() + 1280 * 720);
  };
  Compositor alone, shared;
  // Only this one is held to a single thread; the other keeps its default.
  alone.SetThreads(1);
  for (unsigned seed : {1u, 2u, 3u}) ASSERT_EQ(compose(alone, seed), compose(shared, seed)) << seed;
}

}  // namespace
