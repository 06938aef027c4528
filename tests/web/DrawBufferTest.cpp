#include "backend/web/DrawBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using backend::DrawBuffer;

// The words of one command, found by its op code (the nth of them).
std::vector<uint32_t> Command(const DrawBuffer& buffer, uint32_t op, int nth = 0) {
  const std::vector<uint32_t>& w = buffer.Words();
  const auto length = [](uint32_t code) -> size_t {
    switch (code) {
      case DrawBuffer::Frame: return 3;
      case DrawBuffer::Upload: return 6;
      case DrawBuffer::Drop: return 2;
      case DrawBuffer::Fill: return 6;
      case DrawBuffer::Clip: return 5;
      case DrawBuffer::Draw: return 4;
      case DrawBuffer::Mode: return 2;
    }
    return 1;
  };
  for (size_t i = 0; i < w.size(); i += length(w[i]))
    if (w[i] == op && nth-- == 0) return {w.begin() + static_cast<std::ptrdiff_t>(i),
                                          w.begin() + static_cast<std::ptrdiff_t>(i + length(op))};
  return {};
}

int CountOf(const DrawBuffer& buffer, uint32_t op) {
  int n = 0;
  while (!Command(buffer, op, n).empty()) ++n;
  return n;
}

TEST(DrawBuffer, BatchesTrianglesBySameTextureAndClipOnly) {
  DrawBuffer buffer;
  buffer.Begin(320, 200);
  EXPECT_EQ(Command(buffer, DrawBuffer::Frame), (std::vector<uint32_t>{DrawBuffer::Frame, 320, 200}));
  const draw::ClipRect all{0, 0, 320, 200}, strip{10, 20, 30, 40};
  const draw::Rgba white;
  buffer.SetClip(all);
  buffer.AddRect(7, 0, 0, 10, 10, 0, 0, 1, 1, white);
  buffer.SetClip(all);  // the same clip again: not written, the draw goes on
  buffer.AddRect(7, 20, 0, 30, 10, 0, 0, 1, 1, white);
  buffer.AddRect(8, 0, 0, 10, 10, 0, 0, 1, 1, white);  // another texture
  buffer.SetClip(strip);
  buffer.AddRect(8, 0, 0, 10, 10, 0, 0, 1, 1, white);  // another clip

  EXPECT_EQ(CountOf(buffer, DrawBuffer::Clip), 2);
  EXPECT_EQ(Command(buffer, DrawBuffer::Clip, 1), (std::vector<uint32_t>{DrawBuffer::Clip, 10, 20, 30, 40}));
  ASSERT_EQ(CountOf(buffer, DrawBuffer::Draw), 3);
  EXPECT_EQ(Command(buffer, DrawBuffer::Draw, 0), (std::vector<uint32_t>{DrawBuffer::Draw, 7, 0, 12}));
  EXPECT_EQ(Command(buffer, DrawBuffer::Draw, 1), (std::vector<uint32_t>{DrawBuffer::Draw, 8, 12, 6}));
  EXPECT_EQ(Command(buffer, DrawBuffer::Draw, 2), (std::vector<uint32_t>{DrawBuffer::Draw, 8, 18, 6}));
  EXPECT_EQ(buffer.Vertices().size(), 24u);

  // A new frame starts empty, with every clip written anew.
  buffer.Begin(320, 200);
  buffer.SetClip(strip);
  EXPECT_EQ(CountOf(buffer, DrawBuffer::Clip), 1);
  EXPECT_TRUE(buffer.Vertices().empty());
}

TEST(DrawBuffer, ModesAreWrittenWhenTheyChangeAndEndADraw) {
  DrawBuffer buffer;
  buffer.Begin(320, 200);
  const draw::Rgba white;
  buffer.SetClip({0, 0, 320, 200});
  buffer.SetMode(0);  // what a frame starts with: not written
  buffer.AddRect(7, 0, 0, 10, 10, 0, 0, 1, 1, white);
  buffer.SetMode(DrawBuffer::Opaque | DrawBuffer::Exact);
  buffer.AddRect(7, 0, 0, 10, 10, 0, 0, 1, 1, white);  // the same texture, drawn another way
  buffer.SetMode(DrawBuffer::Opaque | DrawBuffer::Exact);
  buffer.AddRect(7, 20, 0, 30, 10, 0, 0, 1, 1, white);  // the same mode again: the draw goes on
  buffer.SetMode(DrawBuffer::Exact);
  buffer.AddRect(7, 0, 0, 10, 10, 0, 0, 1, 1, white);

  ASSERT_EQ(CountOf(buffer, DrawBuffer::Mode), 2);
  EXPECT_EQ(Command(buffer, DrawBuffer::Mode, 0), (std::vector<uint32_t>{DrawBuffer::Mode, 3}));
  EXPECT_EQ(Command(buffer, DrawBuffer::Mode, 1), (std::vector<uint32_t>{DrawBuffer::Mode, 2}));
  ASSERT_EQ(CountOf(buffer, DrawBuffer::Draw), 3);
  EXPECT_EQ(Command(buffer, DrawBuffer::Draw, 1), (std::vector<uint32_t>{DrawBuffer::Draw, 7, 6, 12}));

  // A new frame starts blended and filtered again: its first other mode is written.
  buffer.Begin(320, 200);
  buffer.SetMode(DrawBuffer::Exact);
  EXPECT_EQ(CountOf(buffer, DrawBuffer::Mode), 1);
}

TEST(DrawBuffer, PolygonsAreFansWithPremultipliedTints) {
  DrawBuffer buffer;
  buffer.Begin(100, 100);
  const DrawBuffer::Corner five[5] = {{0, 0, 0, 0}, {10, 0, 1, 0}, {12, 5, 1, 0.5f}, {10, 10, 1, 1}, {0, 10, 0, 1}};
  buffer.AddPolygon(3, five, 5, {200, 100, 50, 128});
  const auto& v = buffer.Vertices();
  ASSERT_EQ(v.size(), 9u);  // three triangles round the first corner
  for (size_t t = 0; t < 3; ++t) {
    EXPECT_EQ(v[t * 3].x, 0);
    EXPECT_EQ(v[t * 3 + 1].x, five[t + 1].x);
    EXPECT_EQ(v[t * 3 + 2].x, five[t + 2].x);
  }
  EXPECT_EQ(v[4].v, 0.5f);
  // 200 * 128 / 255 = 100.4, 100 * 128 / 255 = 50.2, 50 * 128 / 255 = 25.1, as bytes R, G, B, A.
  EXPECT_EQ(v[0].tint, 100u | (50u << 8) | (25u << 16) | (128u << 24));
  EXPECT_EQ(DrawBuffer::PremultipliedTint({255, 255, 255, 255}), 0xFFFFFFFFu);
  // Fewer than three corners draw nothing.
  buffer.AddPolygon(3, five, 2, {});
  EXPECT_EQ(buffer.Vertices().size(), 9u);
}

TEST(DrawBuffer, UploadsDropsAndFillsCarryTheirWords) {
  DrawBuffer buffer;
  buffer.Begin(64, 48);
  std::vector<uint8_t> pixels(16, 0);
  const size_t pointer = buffer.AddUpload(5, 2, 2, pixels.data(), DrawBuffer::Straight);
  buffer.AddDrop(4);
  buffer.AddFill({1, 2, 3, 4}, {10, 20, 30, 99});
  const std::vector<uint32_t> upload = Command(buffer, DrawBuffer::Upload);
  ASSERT_EQ(upload.size(), 6u);
  EXPECT_EQ(upload[1], 5u);
  EXPECT_EQ(upload[2], 2u);
  EXPECT_EQ(upload[5], DrawBuffer::Straight);
  EXPECT_EQ(buffer.Words()[pointer], upload[4]);
  buffer.PatchPointer(pointer, pixels.data() + 4);
  EXPECT_EQ(buffer.Words()[pointer], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pixels.data() + 4)));
  EXPECT_EQ(Command(buffer, DrawBuffer::Drop), (std::vector<uint32_t>{DrawBuffer::Drop, 4}));
  // A fill is opaque: its alpha is always whole.
  EXPECT_EQ(Command(buffer, DrawBuffer::Fill),
            (std::vector<uint32_t>{DrawBuffer::Fill, 1, 2, 3, 4, 10u | (20u << 8) | (30u << 16) | (255u << 24)}));
}

// Images on a 1280 x 720 output (one pixel per canvas unit); places of canvas objects scale
// their local units to world units by a hundredth.
draw::ImageItem Image(float degrees = 0, float sx = 0.01f, float sy = 0.01f) {
  draw::ImageItem image;
  image.place.x = 0.103f;  // 650.3 pixels from the left
  image.place.y = 0;       // 360 from the top
  image.place.sx = sx;
  image.place.sy = sy;
  image.place.degrees = degrees;
  image.place.cosine = degrees == 90 ? 0 : 1;
  image.place.sine = degrees == 90 ? 1 : 0;
  image.x0 = -50.2f;
  image.y0 = -20;
  image.w = 100.4f;
  image.h = 40;
  image.shape = {engine::Vector2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  image.shapeCount = 4;
  return image;
}

struct Expected {
  float x, y, u, v;
};

void ExpectCorners(const backend::Corners& got, int count, const std::vector<Expected>& want,
                   const char* what) {
  ASSERT_EQ(count, static_cast<int>(want.size())) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " corner " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " corner " << i;
    EXPECT_NEAR(got[i].u, want[i].u, 1e-5) << what << " corner " << i;
    EXPECT_NEAR(got[i].v, want[i].v, 1e-5) << what << " corner " << i;
  }
}

TEST(PlaceImage, LandsWhereTheCompositorDrawsIt) {
  const draw::Letterbox view = draw::Letterbox::Fit(1280, 720);
  backend::Corners c;
  struct Case {
    const char* what;
    draw::ImageItem image;
    bool textured;
    std::vector<Expected> corners;
  };
  std::vector<Case> cases;
  // Upright: the rounded shown size (100 x 40) about the rounded centre, on whole pixels.
  cases.push_back({"upright", Image(), true, {{600, 340, 0, 0}, {700, 340, 1, 0}, {700, 380, 1, 1}, {600, 380, 0, 1}}});
  cases.push_back({"mirrored", Image(0, -0.01f), true,
                   {{600, 340, 1, 0}, {700, 340, 0, 0}, {700, 380, 0, 1}, {600, 380, 1, 1}}});
  {
    draw::ImageItem image = Image();
    image.filled = true;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 0.25f;  // 25 of its 100 columns, from the left
    cases.push_back({"horizontal fill", image, true,
                     {{600, 340, 0, 0}, {625, 340, 0.25f, 0}, {625, 380, 0.25f, 1}, {600, 380, 0, 1}}});
    image.fillMethod = engine::Image::FillMethod::Vertical;
    image.fillAmount = 0.5f;  // 20 of its 40 rows, from the bottom
    cases.push_back({"vertical fill", image, true,
                     {{600, 360, 0, 0.5f}, {700, 360, 1, 0.5f}, {700, 380, 1, 1}, {600, 380, 0, 1}}});
  }
  // Turned a quarter counterclockwise: its top-left corner (-50.2, 20) lands at the bottom left.
  cases.push_back({"turned", Image(90), true,
                   {{630.3f, 410.2f, 0, 0}, {630.3f, 309.8f, 1, 0}, {670.3f, 309.8f, 1, 1}, {670.3f, 410.2f, 0, 1}}});
  {
    // A radial fill's shown part: the polygon of its shape, the texture's rows down the image.
    draw::ImageItem image = Image();
    image.filled = true;
    image.fillMethod = engine::Image::FillMethod::Radial360;
    image.fillAmount = 0.125f;
    image.shape = {engine::Vector2{0.5f, 0.5f}, {0.5f, 1}, {1, 1}};
    image.shapeCount = 3;
    cases.push_back({"radial fill", image, true, {{650.3f, 360, 0.5f, 0.5f}, {650.3f, 340, 0.5f, 0}, {700.5f, 340, 1, 0}}});
    // Turned and filled from the left: the polygon, turned with it.
    draw::ImageItem turned = Image(90);
    turned.filled = true;
    turned.fillMethod = engine::Image::FillMethod::Horizontal;
    turned.fillAmount = 0.5f;
    turned.shape = {engine::Vector2{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}};
    cases.push_back({"turned fill", turned, true,
                     {{670.3f, 410.2f, 0, 1}, {670.3f, 360, 0.5f, 1}, {630.3f, 360, 0.5f, 0}, {630.3f, 410.2f, 0, 0}}});
  }
  // A plain colour: whole pixels from the truncated corners, as SDL fills a rectangle.
  cases.push_back({"colour", Image(), false, {{600, 340, 0, 0}, {700, 340, 1, 0}, {700, 380, 1, 1}, {600, 380, 0, 1}}});
  for (const Case& k : cases) ExpectCorners(c, backend::PlaceImage(view, k.image, k.textured, c), k.corners, k.what);

  draw::ImageItem thin = Image();
  thin.w = 0.3f;
  EXPECT_EQ(backend::PlaceImage(view, thin, true, c), 0) << "thinner than half a pixel shows nothing";
  draw::ImageItem empty = Image();
  empty.filled = true;
  empty.fillMethod = engine::Image::FillMethod::Horizontal;
  empty.fillAmount = 0.004f;
  EXPECT_EQ(backend::PlaceImage(view, empty, true, c), 0) << "a fill of less than half a column shows nothing";
}

}  // namespace

namespace {

// Whether (u, v) lies inside the convex polygon (either winding).
bool Inside(const backend::Corners& c, int count, float u, float v) {
  int sign = 0;
  for (int i = 0; i < count; ++i) {
    const auto& a = c[static_cast<size_t>(i)];
    const auto& b = c[static_cast<size_t>((i + 1) % count)];
    const float cross = (b.u - a.u) * (v - a.v) - (b.v - a.v) * (u - a.u);
    if (cross == 0) continue;
    if (sign == 0) sign = cross > 0 ? 1 : -1;
    else if ((cross > 0 ? 1 : -1) != sign) return false;
  }
  return true;
}

TEST(AtOwnSize, OnlyWholePixelsOneTexelEachUpright) {
  const draw::Letterbox view = draw::Letterbox::Fit(1280, 720);
  // The test image shows 100 x 40 pixels; the pictures it may show are of these sizes.
  struct Case {
    const char* what;
    draw::ImageItem image;
    int width, height;
    bool own;
  };
  std::vector<Case> cases;
  cases.push_back({"its own size", Image(), 100, 40, true});
  cases.push_back({"mirrored", Image(0, -0.01f), 100, 40, true});
  cases.push_back({"a picture twice as large, shown at half", Image(), 200, 80, false});
  cases.push_back({"one column wider", Image(), 101, 40, false});
  cases.push_back({"turned", Image(90), 100, 40, false});
  {
    draw::ImageItem image = Image();
    image.filled = true;
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    cases.push_back({"a quarter of its columns", image, 100, 40, true});
    image.fillMethod = engine::Image::FillMethod::Vertical;
    image.fillAmount = 0.5f;
    cases.push_back({"half of its rows", image, 100, 40, true});
  }
  backend::Corners c;
  for (const Case& k : cases) {
    const int count = backend::PlaceImage(view, k.image, true, c);
    EXPECT_EQ(backend::AtOwnSize(c, count, k.width, k.height), k.own) << k.what;
  }
  // Off whole pixels by half a pixel: each pixel's centre falls between two texels.
  const int count = backend::PlaceImage(view, Image(), true, c);
  for (int i = 0; i < count; ++i) c[static_cast<size_t>(i)].x += 0.5f;
  EXPECT_FALSE(backend::AtOwnSize(c, count, 100, 40));
  EXPECT_FALSE(backend::AtOwnSize(c, 3, 100, 40)) << "a triangle is not a placed rectangle";
}

TEST(ShownHull, CutsAwayTransparentGroundAndKeepsWhatShows) {
  // 20 x 10 pixels, a 2 x 2 block shown at columns 5..6, rows 3..4, and one faint pixel.
  constexpr int W = 20, H = 10;
  std::vector<uint32_t> pixels(W * H, 0x00FFFFFFu);  // white, wholly transparent
  for (int y : {3, 4})
    for (int x : {5, 6}) pixels[y * W + x] = 0xFF0000FFu;
  pixels[4 * W + 7] = 0x01000000u;  // barely there still shows
  const backend::ShownHull hull = backend::FindShownHull(pixels.data(), W, H);
  ASSERT_FALSE(hull.empty);

  // The whole picture drawn 10 times its size, turned a little: the cut keeps the block.
  backend::Corners c;
  c[0] = {0, 0, 0, 0};
  c[1] = {200, 20, 1, 0};
  c[2] = {180, 120, 1, 1};
  c[3] = {-20, 100, 0, 1};
  const int count = backend::CutToHull(hull, c, 4);
  ASSERT_GE(count, 4);
  for (int i = 0; i < count; ++i) {
    const auto& p = c[static_cast<size_t>(i)];
    // Within two texels of the shown pixels (columns 5..7, rows 3..4) ...
    EXPECT_GE(p.u * W, 3 - 1e-3f);
    EXPECT_LE(p.u * W, 10 + 1e-3f);
    EXPECT_GE(p.v * H, 1 - 1e-3f);
    EXPECT_LE(p.v * H, 7 + 1e-3f);
    // ... and where that texture point lands on the turned rectangle.
    EXPECT_NEAR(p.x, 200 * p.u - 20 * p.v, 1e-2) << i;
    EXPECT_NEAR(p.y, 20 * p.u + 100 * p.v, 1e-2) << i;
  }
  for (float u : {5.0f, 7.0f, 8.0f})
    for (float v : {3.0f, 5.0f}) EXPECT_TRUE(Inside(c, count, u / W, v / H)) << u << " " << v;
  EXPECT_FALSE(Inside(c, count, 1.0f / W, 1.0f / H)) << "the ground far from it is cut away";

  // Rows apart in a larger store: the same hull.
  std::vector<uint32_t> wide(32 * H, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) wide[y * 32 + x] = pixels[y * W + x];
  const backend::ShownHull strided = backend::FindShownHull(wide.data(), W, H, 32);
  ASSERT_EQ(strided.count, hull.count);
  for (int i = 0; i < hull.count; ++i) EXPECT_EQ(strided.planes[i].c, hull.planes[i].c);

  // Nothing shows: nothing is drawn. All of it shows: the shape stays as it is.
  std::vector<uint32_t> clear(W * H, 0), full(W * H, 0xFF000000u);
  backend::Corners d = c;
  EXPECT_EQ(backend::CutToHull(backend::FindShownHull(clear.data(), W, H), d, count), 0);
  backend::Corners quad;
  quad[0] = {0, 0, 0, 0};
  quad[1] = {20, 0, 1, 0};
  quad[2] = {20, 10, 1, 1};
  quad[3] = {0, 10, 0, 1};
  EXPECT_EQ(backend::CutToHull(backend::FindShownHull(full.data(), W, H), quad, 4), 4);
  EXPECT_EQ(quad[2].x, 20);
  EXPECT_EQ(quad[2].v, 1);
}

}  // namespace
