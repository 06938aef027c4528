// The software renderer's frame composer: blending in premultiplied alpha (four pixels at a
// time exactly as one at a time), the shown spans of a picture, what an opaque cover hides,
// strips shared between threads drawing exactly what one thread draws, and a frame's calls
// drawing together exactly what each draws alone.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(Compositor, AFramesCallsDrawTogetherWhatEachDrawsInAFrameOfItsOwn) {
  // Pictures turned alike more than once in a frame (some cut by the clip), and opaque
  // backdrops turned by a hair over what is drawn before them (of which only the edges show):
  // each call drawn alone in a frame of its own (the frame's pixels are kept from one to the
  // next) is the reference.
  std::mt19937 rng(11);
  auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<PixelStore> pictures(5);
  for (size_t k = 0; k < pictures.size(); ++k) {
    const int w = k == 0 ? 700 : any(3, 160), h = k == 0 ? 420 : any(3, 120);
    std::vector<uint32_t> argb(static_cast<size_t>(w * h));
    for (uint32_t& px : argb)
      px = k == 0 ? static_cast<uint32_t>(rng()) | 0xFF000000u : any(0, 3) == 0 ? 0u : static_cast<uint32_t>(rng());
    pictures[k].Set(argb.data(), w, h);
  }
  struct Draw {
    int kind, picture, clip[4];
    float x, y, degrees, scale;
    Tint tint;
  };
  std::vector<Draw> draws;
  const float angles[] = {0.4f, -0.7f, 15, 90, -135};
  for (int i = 0; i < 160; ++i) {
    Draw d{};
    d.kind = i % 23 == 22 ? 3 : any(0, 4) == 0 ? any(0, 2) : 2;
    d.picture = d.kind == 3 ? 0 : any(1, 4);
    const bool clipped = any(0, 5) == 0;
    d.clip[0] = clipped ? any(0, 300) : 0, d.clip[1] = clipped ? any(0, 200) : 0;
    d.clip[2] = clipped ? any(50, 500) : 700, d.clip[3] = clipped ? any(50, 300) : 420;
    d.x = static_cast<float>(any(-40, 740)) + 0.25f * static_cast<float>(any(0, 3));
    d.y = static_cast<float>(any(-40, 460)) + 0.25f * static_cast<float>(any(0, 3));
    d.degrees = angles[any(0, 4)];
    d.scale = d.kind == 3 ? 1 : any(0, 2) == 0 ? 1.5f : 1;
    d.tint = any(0, 2) == 0 ? Tint{200, 255, 90, 180} : Tint{};
    if (d.kind == 3) d.x = 350, d.y = 210, d.degrees = angles[any(0, 1)];
    draws.push_back(d);
  }
  auto draw = [&](Compositor& c, const Draw& d) {
    c.SetClip(d.clip[0], d.clip[1], d.clip[2], d.clip[3]);
    const PixelImage image = pictures[static_cast<size_t>(d.picture)].Image();
    const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
    switch (d.kind) {
      case 0: c.Fill(x - 20, y - 20, 60, 45, {d.tint.r, 10, 200, d.tint.a}); break;
      case 1: c.Copy(image, 0, 0, image.width, image.height, x - 30, y - 30, image.width, image.height, d.tint); break;
      default: c.Turned(image, d.x, d.y, d.degrees, d.tint, d.scale); break;
    }
  };
  Compositor oneByOne;
  oneByOne.SetThreads(1);
  oneByOne.Begin(700, 420);
  oneByOne.Fill(0, 0, 700, 420, {40, 50, 60, 255});
  oneByOne.Finish();
  for (const Draw& d : draws) {
    oneByOne.Begin(700, 420);
    draw(oneByOne, d);
    oneByOne.Finish();
  }
  const std::vector<uint32_t> expected(oneByOne.Pixels(), oneByOne.Pixels() + 700 * 420);
  for (int threads : {1, 4}) {
    Compositor together;
    together.SetThreads(threads);
    for (int frame = 0; frame < 2; ++frame) {  // the second with the first frame's copies made
      together.Begin(700, 420);
      together.Fill(0, 0, 700, 420, {40, 50, 60, 255});
      for (const Draw& d : draws) draw(together, d);
      together.Finish();
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), together.Pixels()))
          << threads << " threads, frame " << frame;
    }
  }
}

// x / 255 rounded, and a premultiplied pixel over an opaque one, one channel at a time.
uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
uint32_t OverOne(uint32_t s, uint32_t d) {
  const uint32_t k = 255 - (s >> 24);
  uint32_t out = 0xFF000000u;
  for (int shift : {0, 8, 16}) out |= std::min(255u, Channel(s, shift) + Div255(Channel(d, shift) * k)) << shift;
  return out;
}
uint32_t Tinted(uint32_t p, Tint t) {
  return (Div255((p >> 24) * t.a) << 24) | (Div255(Channel(p, 16) * Div255(t.r * t.a)) << 16) |
         (Div255(Channel(p, 8) * Div255(t.g * t.a)) << 8) | Div255(Channel(p, 0) * Div255(t.b * t.a));
}

TEST(Compositor, FourPixelsAtATimeBlendWhatOnePixelAtATimeBlends) {
  // Pictures of every kind of pixel (clear, faint, half, opaque) copied and turned by none
  // (every point lands on a pixel), and a fill, over a frame of mixed colours, plain and tinted:
  // each channel of each pixel as the one-pixel formula gives it.
  std::mt19937 rng(9);
  const int w = 37, h = 23;
  std::vector<uint32_t> argb(static_cast<size_t>(w * h));
  for (uint32_t& px : argb) {
    const uint32_t alpha[] = {0, 1, 128, 254, 255};
    px = (alpha[rng() % 5] << 24) | (rng() & 0xFFFFFFu);
  }
  PixelStore store;
  store.Set(argb.data(), w, h);
  const PixelImage image = store.Image();
  auto premultiplied = [&](int x, int y) { return image.pixels[y * image.stride + x]; };
  std::vector<uint32_t> under(64 * 64);
  for (uint32_t& px : under) px = 0xFF000000u | (rng() & 0xFFFFFFu);
  for (const Tint tint : {Tint{}, Tint{200, 90, 255, 180}}) {
    for (int turn : {-1, 0}) {  // a copy, and a turn by none
      Compositor c;
      c.Begin(64, 64);
      for (int i = 0; i < 64 * 64; ++i) {
        const uint32_t p = under[static_cast<size_t>(i)];
        c.Fill(i % 64, i / 64, 1, 1,
               {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255});
      }
      c.Finish();
      c.Begin(64, 64);
      // Centred on (32, 32): odd sides, so the turned box puts the picture where the copy does.
      if (turn < 0) c.Copy(image, 0, 0, w, h, 32 - w / 2, 32 - h / 2, w, h, tint);
      else c.Turned(image, 32.5f, 32.5f, static_cast<float>(turn), tint);
      c.Fill(0, 60, 64, 4, {30, 200, 90, 77});
      c.Finish();
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          uint32_t expected = under[y * 64 + x];
          // The picture's pixel at this frame pixel.
          const int rx = x - 32, ry = y - 32;
          const int px = rx + w / 2, py = ry + h / 2;
          if (px >= 0 && py >= 0 && px < w && py < h) {
            const uint32_t s = premultiplied(px, py);
            if (s) expected = OverOne(tint.Plain() ? s : Tinted(s, tint), expected);
          }
          const uint32_t fill = 0x4D000000u | (Div255(30 * 77) << 16) | (Div255(200 * 77) << 8) | Div255(90 * 77);
          if (y >= 60) expected = OverOne(fill, expected);
          ASSERT_EQ(c.Pixels()[y * 64 + x], expected) << "turn " << turn << " at " << x << ", " << y;
        }
    }
  }
}

TEST(Compositor, WhatAnOpaqueCoverHidesIsNotDrawnAndWhatShowsIs) {
  // The frame under the last call is drawn red or blue: it may matter only where the last call
  // leaves something of it showing.
  std::vector<uint32_t> opaque(40 * 30, 0xFF336699u), holed = opaque;
  holed[5 * 40 + 7] = 0x80336699u;
  PixelStore solid, withHole;
  solid.Set(opaque.data(), 40, 30);
  withHole.Set(holed.data(), 40, 30);
  struct Case {
    const char* name;
    const PixelStore& picture;
    int x, y, w, h;  // drawn at, and stretched to
    Tint tint;
    bool hides;
  };
  const Case cases[] = {
      {"an opaque picture over the frame", solid, 0, 0, 40, 30, {}, true},
      {"one of its pixels lets through", withHole, 0, 0, 40, 30, {}, false},
      {"faded", solid, 0, 0, 40, 30, {255, 255, 255, 254}, false},
      {"short of the frame's edge", solid, 1, 0, 40, 30, {}, false},
      {"stretched short of the frame's edge", solid, 0, 0, 40, 29, {}, false},
  };
  for (const Case& k : cases) {
    auto compose = [&](Tint below) {
      Compositor c;
      c.SetThreads(1);
      c.Begin(40, 30);
      c.Fill(0, 0, 40, 30, below);
      c.Copy(solid.Image(), 0, 0, 40, 30, 0, 0, 40, 30, below);
      c.Copy(k.picture.Image(), 0, 0, 40, 30, k.x, k.y, k.w, k.h, k.tint);
      c.Fill(3, 3, 5, 5, {0, 255, 0, 100});
      c.Finish();
      return std::vector<uint32_t>(c.Pixels(), c.Pixels() + 40 * 30);
    };
    EXPECT_EQ(compose({255, 0, 0, 255}) == compose({0, 0, 255, 255}), k.hides) << k.name;
  }
  // A fill covers as a picture does, inside its clip.
  auto filled = [](Tint below, int clipWidth) {
    Compositor c;
    c.Begin(40, 30);
    c.Fill(0, 0, 40, 30, below);
    c.SetClip(0, 0, clipWidth, 30);
    c.Fill(-5, -5, 50, 40, {1, 2, 3, 255});
    c.Finish();
    return std::vector<uint32_t>(c.Pixels(), c.Pixels() + 40 * 30);
  };
  EXPECT_EQ(filled({255, 0, 0, 255}, 40), filled({0, 0, 255, 255}, 40));
  EXPECT_NE(filled({255, 0, 0, 255}, 39), filled({0, 0, 255, 255}, 39)) << "a clip narrower than the frame";
}

}  // namespace
