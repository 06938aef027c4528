// The software renderer's picture copies: drawn where and how the picture's transform says,
// made once per size and turn, nothing made for what is off screen, kept within their bound.
// (That spinning pictures draw without allocating is checked in RenderTest.cpp, which counts
// allocations.)
#include <gtest/gtest.h>

#include <algorithm>

#include "SdlTestSupport.h"
#include "backend/sdl/ScaledSprites.h"
#include "backend/sdl/art/Picture.h"

using sdltest::Blue;
using sdltest::CanvasScene;
using sdltest::Green;
using sdltest::Red;

namespace {

// 2 x 1: the left pixel red, the right one green (bytes R, G, B, A).
art::Picture TwoHalves() {
  art::Picture p;
  p.width = 2;
  p.height = 1;
  p.rgba = {0xFF0000FFu, 0xFF00FF00u};
  return p;
}

bool IsRed(uint32_t p) { return Red(p) > 200 && Green(p) < 60; }
bool IsGreen(uint32_t p) { return Green(p) > 200 && Red(p) < 60; }

struct PictureScene : CanvasScene {
  PictureScene() : CanvasScene(1280, 720, [this](std::string_view) -> const art::Picture* { return &picture; }) {}
  engine::SceneObject* AddPicture(engine::Vector2 at, engine::Vector2 size) {
    engine::SceneObject* o = AddImage("Picture", at, size, {1, 1, 1, 1});
    o->GetComponent<engine::Image>()->sprite = "Halves";
    return o;
  }
  art::Picture picture = TwoHalves();
};

TEST(ScaledSprites, TheRendererIsSoftwareAndDrawsFromCopies) {
  PictureScene s;
  ASSERT_TRUE(s.drawer.IsSoftware());
  ASSERT_NE(s.drawer.Copies(), nullptr);
  s.AddPicture({200, 100}, {100, 50});
  s.Draw();
  // Canvas (200, 100), 100 x 50: pixels x 790..890, y 235..285, as a plain rectangle covers.
  EXPECT_TRUE(IsRed(s.At(792, 260)));
  EXPECT_TRUE(IsGreen(s.At(887, 260)));
  EXPECT_TRUE(s.IsBackground(788, 260));
  EXPECT_TRUE(s.IsBackground(892, 260));
  EXPECT_TRUE(s.IsBackground(840, 233));
  EXPECT_TRUE(s.IsBackground(840, 287));
  EXPECT_EQ(s.CountDrawn(780, 225, 900, 295), 100 * 50);
}

struct TurnCase {
  const char* name;
  engine::Vector2 size;  // a small picture comes from kept copies, a large one is turned anew
  float degrees;
  float scaleX;
  // Offsets from the centre (x right, y up) where the green and the red half show.
  int greenX, greenY, redX, redY;
};

class ScaledSpritesTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ScaledSpritesTurn, TurnsCounterclockwiseAndMirrorsAsTheTransformSays) {
  const TurnCase c = GetParam();
  PictureScene s;
  engine::SceneObject* o = s.AddPicture({0, 0}, c.size);
  o->GetTransform().SetLocalRotation(c.degrees);
  o->GetTransform().SetLocalScale({c.scaleX, 1, 1});
  s.Draw();
  EXPECT_TRUE(IsGreen(s.At(640 + c.greenX, 360 - c.greenY))) << std::hex << s.At(640 + c.greenX, 360 - c.greenY);
  EXPECT_TRUE(IsRed(s.At(640 + c.redX, 360 - c.redY))) << std::hex << s.At(640 + c.redX, 360 - c.redY);
  // The turned picture covers about its own area, whichever way it was made.
  const double area = static_cast<double>(c.size.x) * c.size.y;
  EXPECT_NEAR(s.CountDrawn(340, 60, 940, 660) / area, 1.0, 0.15);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, ScaledSpritesTurn,
    ::testing::Values(TurnCase{"SmallQuarter", {60, 30}, 90, 1, 0, 20, 0, -20},
                      TurnCase{"LargeQuarter", {300, 150}, 90, 1, 0, 100, 0, -100},
                      TurnCase{"SmallHalf", {60, 30}, 180, 1, -20, 0, 20, 0},
                      TurnCase{"LargeEighth", {300, 150}, 45, 1, 60, 60, -60, -60},
                      TurnCase{"LargeClockwise", {300, 150}, -30, 1, 100, -58, -100, 58},
                      TurnCase{"MirroredUpright", {300, 150}, 0, -1, -100, 0, 100, 0},
                      TurnCase{"MirroredQuarter", {60, 30}, 90, -1, 0, -20, 0, 20}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST(ScaledSprites, CopiesAreMadeOnceAndNotForPicturesOffScreen) {
  PictureScene s;
  s.AddPicture({0, 0}, {100, 50});
  engine::SceneObject* spinner = s.AddPicture({-300, 0}, {40, 20});
  engine::SceneObject* away = s.AddPicture({2000, 0}, {100, 50});
  away->GetTransform().SetLocalRotation(30);
  s.AddPicture({0, -1500}, {100, 50});
  s.Draw();
  const backend::ScaledSprites& copies = *s.drawer.Copies();
  EXPECT_EQ(copies.MadeCount(), 2u) << "one for each picture on screen";
  EXPECT_EQ(s.drawer.LastFrame().images, 2);
  s.Draw();
  EXPECT_EQ(copies.MadeCount(), 2u);

  // A small spinning picture: one kept copy per step of its turn, reused once round.
  for (int degrees = 0; degrees < 720; degrees += 5) {
    spinner->GetTransform().SetLocalRotation(static_cast<float>(degrees));
    s.Draw();
  }
  const size_t afterOneTurn = copies.MadeCount();
  EXPECT_LE(afterOneTurn, 2u + 72u);
  for (int degrees = 0; degrees < 360; degrees += 5) {
    spinner->GetTransform().SetLocalRotation(static_cast<float>(degrees));
    s.Draw();
  }
  EXPECT_EQ(copies.MadeCount(), afterOneTurn);
}

TEST(ScaledSprites, APictureBlownUpFarPastTheFrameIsCopiedAtABoundedSize) {
  PictureScene s;
  // 20 x 1, so the blend between the halves stays near the middle when blown up.
  s.picture.width = 20;
  s.picture.rgba.assign(10, 0xFF0000FFu);
  s.picture.rgba.resize(20, 0xFF00FF00u);
  engine::SceneObject* o = s.AddPicture({0, 0}, {100, 50});
  o->GetTransform().SetLocalScale({80, 80, 1});  // 8000 x 4000 pixels
  s.Draw();
  EXPECT_TRUE(IsRed(s.At(100, 360)));
  EXPECT_TRUE(IsGreen(s.At(1180, 360)));
  EXPECT_LE(s.drawer.Copies()->ByteCount(), size_t{4096} * 2048 * 4);
  o->GetTransform().SetLocalRotation(90);
  s.Draw();
  EXPECT_TRUE(IsGreen(s.At(640, 100)));
  EXPECT_TRUE(IsRed(s.At(640, 620)));
}

TEST(ScaledSprites, KeptCopiesStayWithinTheirBound) {
  backend::SdlOffscreen target(64, 64);
  ASSERT_TRUE(target.Ok());
  {
    backend::ScaledSprites copies(target.Renderer(), 64 * 1024);
    backend::SpriteCache::Sprite sprite;
    sprite.width = 2;
    sprite.height = 1;
    sprite.id = 7;
    sprite.pixels = TwoHalves().rgba;
    for (int side = 20; side < 120; ++side) ASSERT_NE(copies.Upright(sprite, side, side, false, false), nullptr);
    EXPECT_LE(copies.ByteCount(), 64u * 1024u);
    EXPECT_GT(copies.Count(), 0u);
    // The newest copy stays even when it alone passes the bound.
    backend::ScaledSprites::Copy* big = copies.Upright(sprite, 300, 300, false, false);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(copies.Count(), 1u);
    EXPECT_EQ(big->width, 300);
  }
}

// A copy filters every source row into the output rows its span covers (area average down,
// bilinear up), the rows reversed when mirrored: a column of greys, each row its own, shows
// the right rows reach each output row however far apart the output rows' spans lie.
TEST(ScaledSprites, EveryOutputRowAveragesTheSourceRowsItCovers) {
  backend::SdlOffscreen target(64, 64);
  ASSERT_TRUE(target.Ok());
  backend::ScaledSprites copies(target.Renderer());
  backend::SpriteCache::Sprite sprite;
  sprite.width = 1;
  sprite.height = 12;
  sprite.id = 3;
  for (uint32_t row = 0; row < 12; ++row) sprite.pixels.push_back(0xFF000000u | (row * 20) * 0x010101u);
  // The grey of source row r is 20 r: the exact area average of rows [a, b).
  const auto average = [](double a, double b) {
    double sum = 0;
    for (int r = 0; r < 12; ++r) sum += 20.0 * r * std::max(0.0, std::min(b, r + 1.0) - std::max(a, static_cast<double>(r)));
    return sum / (b - a);
  };
  struct Case {
    int height;
    bool mirror;
  };
  for (const Case c : {Case{4, false}, Case{4, true}, Case{5, false}, Case{5, true}, Case{2, false}, Case{12, true}}) {
    SCOPED_TRACE(testing::Message() << "12 rows to " << c.height << (c.mirror ? ", mirrored" : ""));
    const backend::ScaledSprites::Copy* copy = copies.Upright(sprite, 1, c.height, false, c.mirror);
    ASSERT_NE(copy, nullptr);
    const double scale = 12.0 / c.height;
    for (int y = 0; y < c.height; ++y) {
      const int from = c.mirror ? c.height - 1 - y : y;
      const uint32_t p = copy->image.pixels[static_cast<size_t>(y) * static_cast<size_t>(copy->image.stride)];
      EXPECT_NEAR(static_cast<double>(p & 0xFF), average(from * scale, (from + 1) * scale), 1.0) << "row " << y;
    }
  }
  // Grown: each output row between its two nearest source rows.
  const backend::ScaledSprites::Copy* grown = copies.Upright(sprite, 1, 24, false, false);
  ASSERT_NE(grown, nullptr);
  for (int y = 1; y < 23; ++y) {
    const double c = (y + 0.5) / 2 - 0.5;
    const uint32_t p = grown->image.pixels[static_cast<size_t>(y) * static_cast<size_t>(grown->image.stride)];
    EXPECT_NEAR(static_cast<double>(p & 0xFF), 20.0 * c, 1.0) << "row " << y;
  }
}

TEST(ScaledSprites, TintAndFadeApplyToCopies) {
  PictureScene s;
  engine::SceneObject* o = s.AddPicture({0, 0}, {100, 50});
  auto* image = o->GetComponent<engine::Image>();
  image->color = {1, 1, 1, 0.5f};
  s.Draw();
  // Half of green over the navy background.
  const uint32_t faded = s.At(640 + 40, 360);
  EXPECT_NEAR(Green(faded), 128, 3);
  EXPECT_NEAR(Blue(faded), 64, 3);
  image->color = {0.5f, 0.5f, 0.5f, 1};
  s.Draw();
  EXPECT_NEAR(Green(s.At(640 + 40, 360)), 128, 3);
  EXPECT_NEAR(Red(s.At(640 - 40, 360)), 128, 3);
  image->color = {1, 1, 1, 1};
  s.Draw();
  EXPECT_EQ(s.At(640 + 40, 360), 0x00FF00FFu);
}

}  // namespace
