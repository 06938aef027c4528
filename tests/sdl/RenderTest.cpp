#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "backend/sdl/art/Picture.h"
#include "engine/ScrollView.h"
#include "core/AllocationCounter.h"
#include "support/LogCapture.h"

using sdltest::Blue;
using sdltest::CanvasScene;
using sdltest::Green;
using sdltest::Red;

namespace {

// A number as a score shows it, "+" first.
std::string Signed(int n) {
  std::string s = std::to_string(n);
  s.insert(s.begin(), '+');
  return s;
}

constexpr engine::Color RedColor{1, 0, 0, 1};
constexpr engine::Color GreenColor{0, 1, 0, 1};

TEST(Render, ImageRectCoversExactlyItsPlace) {
  CanvasScene s;
  // Canvas (200, 100), 100 x 50: pixels x 790..890, y 235..285 on the 1280x720 output.
  s.AddImage("Box", {200, 100}, {100, 50}, RedColor);
  s.Draw();
  // Pixels read back as 0xRRGGBBAA, so this is opaque red. The samples lie one or two pixels
  // inside the edges and two pixels outside them.
  EXPECT_EQ(s.At(840, 260), 0xFF0000FFu);
  EXPECT_EQ(s.At(791, 236), 0xFF0000FFu);
  EXPECT_EQ(s.At(888, 283), 0xFF0000FFu);
  EXPECT_TRUE(s.IsBackground(788, 260));
  EXPECT_TRUE(s.IsBackground(892, 260));
  EXPECT_TRUE(s.IsBackground(840, 233));
  EXPECT_TRUE(s.IsBackground(840, 287));
  EXPECT_EQ(s.drawer.LastFrame().images, 1);
}

TEST(Render, WorldObjectsAreDrawnInWorldUnits) {
  CanvasScene s;
  // A world object: position (2, -1) world units, 0.5 x 0.5 = 50 x 50 canvas units.
  engine::SceneObject* o = s.scene.CreateObject("World");
  // One world unit is 100 canvas units, so the centre lands on pixel (640 + 200, 360 + 100) =
  // (840, 460).
  o->GetTransform().SetLocalPosition({2, -1, 0});
  o->AddComponent<engine::RectTransform>()->sizeDelta = {0.5f, 0.5f};
  o->AddComponent<engine::Image>()->color = GreenColor;
  s.Draw();
  EXPECT_EQ(s.At(840, 460), 0x00FF00FFu);
  // The counted window is 80 x 80 around a square of 50 x 50, so a square drawn too large fails as
  // well as one drawn too small.
  EXPECT_EQ(s.CountDrawn(800, 420, 880, 500), 50 * 50);
}

TEST(Render, LetterboxPutsTheCanvasBetweenBars) {
  // A 4:3 output: the 16:9 canvas is 1600 x 900 with 150-pixel bars above and below.
  CanvasScene s(1600, 1200);
  s.AddImage("Corner", {-640 + 8, 360 - 8}, {16, 16}, RedColor);
  s.Draw();
  const backend::Letterbox& box = s.drawer.GetLetterbox();
  // The smaller of 1600 / 1280 and 1200 / 720 is 1.25. The canvas is then 900 pixels high, and
  // half of the remaining 300 goes above it.
  EXPECT_FLOAT_EQ(box.scale, 1.25f);
  EXPECT_FLOAT_EQ(box.offsetY, 150);
  EXPECT_EQ(s.At(800, 100), 0x000000FFu) << "bar";
  EXPECT_EQ(s.At(800, 1150), 0x000000FFu) << "bar";
  EXPECT_TRUE(s.IsBackground(800, 600));
  // Canvas (-632, 352) is 10 pixels right of and below the canvas's top-left corner.
  EXPECT_EQ(s.At(10, 160), 0xFF0000FFu);
  EXPECT_EQ(s.At(1, 151), 0xFF0000FFu);
  EXPECT_EQ(s.At(10, 148), 0x000000FFu);
  // The 16-unit box is 20 pixels wide at this scale and starts at the canvas's left edge, so x =
  // 22 is just past it.
  EXPECT_TRUE(s.IsBackground(22, 160));
}

TEST(Render, HierarchyOrderParentFirstThenChildrenInOrder) {
  CanvasScene s;
  engine::SceneObject* parent = s.AddImage("Parent", {0, 0}, {200, 200}, {0, 0, 1, 1});
  s.AddImage("First", {0, 0}, {100, 100}, RedColor, parent);
  s.AddImage("Second", {50, 0}, {100, 100}, GreenColor, parent);
  engine::SceneObject* hidden = s.AddImage("Hidden", {-60, -60}, {40, 40}, {1, 1, 1, 1}, parent);
  hidden->SetActive(false);
  s.Draw();
  // Parent, First and Second span x 540..740, 590..690 and 640..740. The samples at 560, 610 and
  // 660 thus see the parent alone, the first child alone, and the overlap of both children.
  EXPECT_EQ(s.At(640 - 80, 360), 0x0000FFFFu) << "parent shows where no child covers it";
  EXPECT_EQ(s.At(640 - 30, 360), 0xFF0000FFu) << "the child covers its parent";
  EXPECT_EQ(s.At(640 + 20, 360), 0x00FF00FFu) << "the later sibling covers the earlier";
  // Pixel (580, 420) is the middle of the hidden box and lies below First, which ends at y = 410,
  // so the parent's blue must show there.
  EXPECT_EQ(s.At(640 - 60, 360 + 60), 0x0000FFFFu) << "hidden objects are not drawn";
}

TEST(Render, ColourAlphaBlends) {
  CanvasScene s;
  s.AddImage("Half", {0, 0}, {100, 100}, {1, 1, 1, 0.5f});
  s.Draw();
  const uint32_t p = s.At(640, 360);
  // Half of white gives 128. The background adds half of its own colour: nothing to red, and about
  // 64 to blue.
  EXPECT_NEAR(Red(p), 128, 2);
  EXPECT_NEAR(Blue(p), 128 + 64, 2);
}

struct FillCase {
  engine::Image::FillMethod method;
  float amount;
  double share;     // of the rectangle
  int x, y;         // offset from the centre of a point that must be drawn
  int emptyX, emptyY;  // and one that must not
};

class RenderFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(RenderFill, CoversItsShareOfTheRectangle) {
  const FillCase c = GetParam();
  CanvasScene s;
  auto* image = s.AddImage("Gauge", {0, 0}, {200, 200}, RedColor)->GetComponent<engine::Image>();
  image->fillMethod = c.method;
  image->fillAmount = c.amount;
  s.Draw();
  const int drawn = s.CountDrawn(540, 260, 740, 460);
  // The rectangle has 200 * 200 = 40000 pixels, so the tolerance allows 600 of them, enough for
  // the slanted edges of radial fills.
  EXPECT_NEAR(drawn / 40000.0, c.share, 0.015);
  // The offsets in a case have y up, while pixel rows run down, hence the minus.
  EXPECT_FALSE(s.IsBackground(640 + c.x, 360 - c.y));
  EXPECT_TRUE(s.IsBackground(640 + c.emptyX, 360 - c.emptyY));
}

// An amount of 0.6 is 216 degrees, so it passes the bottom: (-20, -80) lies at about 194 degrees
// and is drawn, (-50, 50) at 315 is not. Horizontal fills start at the left and vertical ones at
// the bottom. The full circle has no empty point inside, so its last point is above the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Fills, RenderFill,
    ::testing::Values(
        // Radial fills run clockwise from the top: a quarter is the upper-right quadrant.
        FillCase{engine::Image::FillMethod::Radial360, 0.25f, 0.25, 50, 50, -50, 50},
        FillCase{engine::Image::FillMethod::Radial360, 0.6f, 0.6, -20, -80, -50, 50},
        FillCase{engine::Image::FillMethod::Radial360, 0.1f, 0.1, 20, 90, 90, 20},
        FillCase{engine::Image::FillMethod::Horizontal, 0.5f, 0.5, -50, 0, 50, 0},
        FillCase{engine::Image::FillMethod::Vertical, 0.25f, 0.25, 0, -80, 0, 0},
        FillCase{engine::Image::FillMethod::Radial360, 1.0f, 1.0, -90, 90, 0, 120}));

TEST(Render, RotationTurnsTheRectangle) {
  CanvasScene s;
  engine::SceneObject* bar = s.AddImage("Bar", {0, 0}, {200, 20}, RedColor);
  bar->GetTransform().SetLocalRotation(90);
  s.Draw();
  // After a quarter turn the bar is 20 wide and 200 high, so points 80 above and below the centre
  // are covered and those 80 to either side are not.
  EXPECT_FALSE(s.IsBackground(640, 360 - 80));
  EXPECT_FALSE(s.IsBackground(640, 360 + 80));
  EXPECT_TRUE(s.IsBackground(640 + 80, 360));
  EXPECT_TRUE(s.IsBackground(640 - 80, 360));
}

TEST(Render, PicturesAreStretchedAndTinted) {
  // 2 x 1 picture: left half white, right half opaque green.
  art::Picture picture;
  picture.width = 2;
  picture.height = 1;
  picture.rgba = {0xFFFFFFFFu, 0xFF00FF00u};
  int asked = 0;
  CanvasScene s(1280, 720, [&](std::string_view name) -> const art::Picture* {
    ++asked;
    return name == "Flag" ? &picture : nullptr;
  });
  auto* image = s.AddImage("Flag", {0, 0}, {200, 100}, {1, 0.5f, 1, 1})->GetComponent<engine::Image>();
  image->sprite = "Flag";
  s.Draw();
  s.Draw();
  EXPECT_EQ(asked, 1) << "a picture becomes a texture once";
  // Each source pixel is stretched over 100 output pixels. The samples stay 80 away from the seam
  // at x = 640, where the two colours meet.
  const uint32_t left = s.At(640 - 80, 360), right = s.At(640 + 80, 360);
  // The tint multiplies each channel: white becomes (255, 128, 255) and green (0, 128, 0).
  EXPECT_EQ(Red(left), 255);
  EXPECT_NEAR(Green(left), 128, 1) << "tinted";
  EXPECT_EQ(Red(right), 0);
  EXPECT_NEAR(Green(right), 128, 1);
}

TEST(Render, UnknownPictureDrawsItsColourAndIsLoggedOnce) {
  LogCapture log;
  // A null result means there is no such picture; the image must then fall back to its plain
  // colour.
  CanvasScene s(1280, 720, [](std::string_view) -> const art::Picture* { return nullptr; });
  auto* image = s.AddImage("Missing", {0, 0}, {100, 100}, RedColor)->GetComponent<engine::Image>();
  image->sprite = "NoSuchPicture";
  s.Draw();
  s.Draw();
  EXPECT_EQ(s.At(640, 360), 0xFF0000FFu);
  EXPECT_EQ(log.Count("NoSuchPicture"), 1);
}

TEST(Render, ScrollViewClipsItsContent) {
  CanvasScene s;
  // The view itself is fully transparent, so any drawn pixel comes from the content. The view
  // spans x 540..740, while the content would reach from 340 to 940.
  engine::SceneObject* view = s.AddImage("View", {0, 0}, {200, 100}, {0, 0, 0, 0});
  view->AddComponent<engine::ScrollView>();
  s.AddImage("Content", {0, 0}, {600, 60}, RedColor, view);
  s.Draw();
  EXPECT_FALSE(s.IsBackground(640 + 90, 360));
  EXPECT_TRUE(s.IsBackground(640 + 110, 360)) << "content past the view is hidden";
  EXPECT_TRUE(s.IsBackground(640 - 200, 360));
}

TEST(Render, PicturesScrolledOutOfTheViewAreNeitherDrawnNorMade) {
  // A strip of cards, 200 wide in a view of 200: only the first shows, so only its picture is
  // asked for; scrolled on, the next one's is.
  art::Picture picture;
  picture.width = picture.height = 1;
  picture.rgba = {0xFF0000FFu};
  std::vector<std::string> asked;
  CanvasScene s(1280, 720, [&](std::string_view name) -> const art::Picture* {
    asked.emplace_back(name);
    return &picture;
  });
  engine::SceneObject* view = s.AddImage("View", {0, 0}, {200, 100}, {0, 0, 0, 0});
  view->AddComponent<engine::ScrollView>();
  engine::SceneObject* content = s.AddImage("Content", {0, 0}, {1000, 100}, {0, 0, 0, 0}, view);
  // Cards are 180 wide and start 200 apart, so the second one begins at canvas x = 110, past the
  // view's edge at 100.
  for (int i = 0; i < 5; ++i)
    s.AddImage("Card" + std::to_string(i), {static_cast<float>(200 * i), 0}, {180, 80}, {1, 1, 1, 1}, content)
        ->GetComponent<engine::Image>()
        ->sprite = "Card" + std::to_string(i);
  s.Draw();
  EXPECT_EQ(asked, std::vector<std::string>{"Card0"});
  // The transparent view and content are not counted as images, only the one visible card.
  EXPECT_EQ(s.drawer.LastFrame().images, 1);
  // Only x changes. This puts the second card where the first was and moves the first to
  // -290..-110, outside the view.
  content->GetTransform().SetLocalPosition({-200, content->GetTransform().LocalPosition().y, content->GetTransform().LocalPosition().z});
  s.Draw();
  EXPECT_EQ(asked, (std::vector<std::string>{"Card0", "Card1"}));
}

TEST(Render, TextIsDrawnInsideItsRectangle) {
  CanvasScene s;
  if (!s.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  engine::Text* text = s.AddText("Label", {-300, 100}, {400, 100}, "Orvalith 오르발리스");
  text->fontSize = 40;
  s.Draw();
  // The rectangle spans x 140..540, y 210..310.
  EXPECT_GT(s.CountDrawn(140, 210, 540, 310), 400);
  // The four areas around the text leave a margin of about 10 pixels at its rectangle's edges.
  EXPECT_EQ(s.CountDrawn(0, 0, 1280, 200) + s.CountDrawn(0, 320, 1280, 720), 0) << "nothing above or below";
  EXPECT_EQ(s.CountDrawn(0, 200, 130, 320) + s.CountDrawn(550, 200, 1280, 320), 0) << "nothing beside";
  EXPECT_EQ(s.drawer.LastFrame().texts, 1);
}

TEST(Render, TextAlignmentAndWrapping) {
  CanvasScene s;
  if (!s.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  engine::Text* left = s.AddText("Left", {0, 200}, {600, 100}, "Hi");
  left->alignment = engine::Text::Alignment::MiddleLeft;
  engine::Text* wrapped = s.AddText("Wrapped", {0, -100}, {200, 300}, "one two three four five six seven eight nine ten");
  wrapped->alignment = engine::Text::Alignment::UpperCenter;
  s.Draw();
  // "Hi" hugs the left edge (x 340) of its 600-wide rectangle.
  EXPECT_GT(s.CountDrawn(340, 110, 400, 210), 20);
  EXPECT_EQ(s.CountDrawn(420, 110, 940, 210), 0);
  // The long text breaks into lines inside its 200-wide rectangle (x 540..740) from the top.
  EXPECT_EQ(s.CountDrawn(0, 300, 535, 620) + s.CountDrawn(745, 300, 1280, 620), 0);
  // The rectangle spans y 310..610, so with upper alignment the first line must show up within its
  // top 35 pixels.
  EXPECT_GT(s.CountDrawn(540, 310, 740, 345), 50) << "first line at the top";
  EXPECT_GT(s.CountDrawn(540, 380, 740, 460), 50) << "later lines below it";
}

// A counter keeps one line: a figure shrinks to fit its box whole, and one too long for the
// box at the floor is drawn at the floor and cut at the box's sides, not broken onto a second
// line or spilled over its neighbours.
TEST(Render, ACounterShrinksToItsWidthDownToItsFloorAndIsCutThere) {
  CanvasScene s;
  if (!s.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  // Both boxes span x 265..415; the first y 210..250, the second y 410..450.
  engine::Text* fits = s.AddText("Fits", {-300, 130}, {150, 40}, "2,400,000,000,010");
  engine::Text* cut = s.AddText("Cut", {-300, -70}, {150, 40}, "79,228,162,514,264,337,593,543,950,335");
  for (engine::Text* t : {fits, cut}) {
    t->fontSize = 30;
    t->bestFit = true;
    t->wrap = false;
    t->minSize = 10;
  }
  s.Draw();
  backend::SdlRenderer::TextLayout layout;
  ASSERT_TRUE(s.drawer.LayOutText(*fits->GetObject(), layout));
  EXPECT_EQ(layout.lines, 1);
  EXPECT_LE(static_cast<float>(layout.width), layout.boxWidth);
  EXPECT_LT(layout.pixels, layout.askedPixels);
  EXPECT_GT(layout.pixels, layout.floorPixels);
  EXPECT_FALSE(layout.clipped);
  ASSERT_TRUE(s.drawer.LayOutText(*cut->GetObject(), layout));
  EXPECT_EQ(layout.lines, 1);
  EXPECT_EQ(layout.pixels, 10);
  EXPECT_EQ(layout.floorPixels, 10);
  EXPECT_TRUE(layout.clipped);
  EXPECT_GT(s.CountDrawn(265, 210, 415, 250), 100);
  EXPECT_GT(s.CountDrawn(265, 410, 415, 450), 100);
  EXPECT_EQ(s.CountDrawn(0, 200, 261, 460) + s.CountDrawn(419, 200, 1280, 460), 0) << "nothing beside the boxes";
  EXPECT_EQ(s.CountDrawn(0, 255, 1280, 405) + s.CountDrawn(0, 455, 1280, 720), 0) << "no second line";
}

// Texts are drawn from kept glyphs: a glyph is made once per face, size and outline, whatever
// text it is drawn in, and whatever the text's colour or alpha.
TEST(Render, AGlyphIsMadeOnceForEveryTextItShowsIn) {
  CanvasScene s;
  if (!s.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  engine::Text* text = s.AddText("Gold", {0, 0}, {400, 80}, "1,234");
  s.Draw();
  s.Draw();
  EXPECT_EQ(s.drawer.Glyphs().RenderCount(), 5u) << "1 , 2 3 4";
  text->color = {1, 0.5f, 0, 0.5f};  // a fading text of another colour keeps the glyphs
  s.Draw();
  EXPECT_EQ(s.drawer.Glyphs().RenderCount(), 5u);
  text->SetText("1,235");
  s.Draw();
  EXPECT_EQ(s.drawer.Glyphs().RenderCount(), 6u) << "only the 5 is new";
  text->SetText("4,321,532");
  s.Draw();
  EXPECT_EQ(s.drawer.Glyphs().RenderCount(), 6u) << "every glyph is kept already";
  text->outline = true;
  s.Draw();
  EXPECT_EQ(s.drawer.Glyphs().RenderCount(), 12u) << "an outlined text has glyphs of its own";
}

TEST(Render, TextOutsideTheFrameIsNotRendered) {
  CanvasScene s;
  if (!s.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  s.AddText("Away", {2000, 0}, {300, 60}, "Far right");
  s.AddText("Below", {0, -1200}, {300, 60}, "Far below");
  s.AddText("Edge", {700, 0}, {300, 60}, "Half in");  // reaches into the frame
  s.Draw();
  EXPECT_EQ(s.drawer.Glyphs().RenderCount(), 7u) << "the glyphs of \"Half in\" alone";
  EXPECT_EQ(s.drawer.LastFrame().texts, 1);
}

// Changing numbers every frame (a counter, outlined damage numbers, a Korean label beside):
// once their glyphs are kept, no frame allocates and no glyph is made again.
TEST(Render, ChangingNumbersAreDrawnFromKeptGlyphsWithoutAllocating) {
  CanvasScene s;
  if (!s.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  engine::Text* gold = s.AddText("Gold", {0, 200}, {400, 80}, "0");
  engine::Text* damage = s.AddText("Damage", {0, 0}, {400, 80}, "0");
  damage->outline = true;
  damage->fontSize = 44;
  s.AddText("Label", {0, -200}, {600, 80}, "마법 강화 Magic");
  for (int i = 0; i < 10; ++i) {  // every digit once
    gold->SetText(std::to_string(1111111 * i) + ",");
    damage->SetText(Signed(1111111 * i).append("."));
    s.Draw();
  }
  const size_t made = s.drawer.Glyphs().RenderCount();
  const int64_t before = core::AllocationCounter::Count();
  for (int frame = 0; frame < 200; ++frame) {
    gold->SetText(std::to_string(100000 + frame * 37));  // short enough to need no heap
    damage->SetText(Signed(9000 + frame));
    damage->color.a = 1 - static_cast<float>(frame % 50) / 50;
    s.Draw();
  }
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  EXPECT_EQ(s.drawer.Glyphs().RenderCount(), made);
  EXPECT_EQ(s.drawer.LastFrame().texts, 3);
  EXPECT_LE(s.drawer.Glyphs().ByteCount(), s.drawer.Glyphs().MaxBytes());
}

TEST(Render, DrawingAnUnchangedSceneAllocatesNothing) {
  art::Picture picture;
  picture.width = picture.height = 1;
  picture.rgba = {0xFFFFFFFFu};
  CanvasScene s(1280, 720, [&](std::string_view) -> const art::Picture* { return &picture; });
  engine::SceneObject* view = s.AddImage("View", {0, 0}, {400, 300}, {0, 0, 0, 0.5f});
  view->AddComponent<engine::ScrollView>();
  // The items mix plain and pictured images, rotations from 0 to 190 degrees and radial amounts
  // from 0 to 0.95 inside a clipping view, so one frame takes many of the drawing paths.
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject* o = s.AddImage("Item", {i * 15.0f - 150, 0}, {40, 40}, RedColor, view);
    o->GetTransform().SetLocalRotation(static_cast<float>(i * 10));
    auto* image = o->GetComponent<engine::Image>();
    image->sprite = i % 2 ? "Picture" : "";
    image->fillMethod = engine::Image::FillMethod::Radial360;
    image->fillAmount = 0.05f * static_cast<float>(i);
  }
  s.AddText("Label", {0, 200}, {400, 100}, "Gold 1,234");
  s.Draw();  // pictures and texts are made here
  const long before = core::AllocationCounter::Count();
  for (int frame = 0; frame < 3; ++frame) s.Draw();
  EXPECT_EQ(core::AllocationCounter::Count(), before);
}

TEST(Render, ALargeSpinningPictureIsTurnedAnewWithoutAllocating) {
  art::Picture picture;
  picture.width = 2;
  picture.height = 1;
  picture.rgba = {0xFF0000FFu, 0xFF00FF00u};
  CanvasScene s(1280, 720, [&](std::string_view) -> const art::Picture* { return &picture; });
  engine::SceneObject* wheel = s.AddImage("Wheel", {0, 0}, {400, 200}, {1, 1, 1, 1});
  wheel->GetComponent<engine::Image>()->sprite = "Wheel";
  wheel->GetTransform().SetLocalRotation(10);
  s.Draw();  // its upright copy and the scratch texture are made here
  // The pointer is checked before it is dereferenced, and with ASSERT so that a null ends the test
  // here.
  ASSERT_NE(s.drawer.Copies(), nullptr);
  const backend::ScaledSprites& copies = *s.drawer.Copies();
  const size_t made = copies.MadeCount(), turned = copies.TurnedCount();
  const long before = core::AllocationCounter::Count();
  for (int frame = 1; frame <= 30; ++frame) {
    // The angle grows by 1.7 degrees per frame, from 11.7 to 61, so no frame can reuse the picture
    // turned for an earlier one.
    wheel->GetTransform().SetLocalRotation(10 + static_cast<float>(frame) * 1.7f);
    s.Draw();
  }
  EXPECT_EQ(core::AllocationCounter::Count(), before);
  // The upright copy doesn't depend on the angle and is kept, while each of the 30 frames turns it
  // exactly once.
  EXPECT_EQ(copies.MadeCount(), made);
  EXPECT_EQ(copies.TurnedCount(), turned + 30);
}

// Sparks spin at turns of their own: once a small picture has shown at a good part of a size's
// turns, every other turn of it is kept too, and no later frame makes a copy or allocates.
TEST(Render, ASmallSpinningPictureKeepsEveryTurnOfItsSizeOnceItSpins) {
  art::Picture picture;
  picture.width = picture.height = 4;
  picture.rgba.assign(16, 0xFF00FFFFu);
  CanvasScene s(1280, 720, [&](std::string_view) -> const art::Picture* { return &picture; });
  engine::SceneObject* spark = s.AddImage("Spark", {0, 0}, {40, 40}, {1, 1, 1, 1});
  spark->GetComponent<engine::Image>()->sprite = "Spark";
  uint32_t dice = 12345;
  auto spin = [&] {
    dice = dice * 1103515245u + 12345u;
    spark->GetTransform().SetLocalRotation(static_cast<float>(dice >> 8) / static_cast<float>(1 << 24) * 360);
    s.Draw();
  };
  for (int frame = 0; frame < 40; ++frame) spin();
  ASSERT_NE(s.drawer.Copies(), nullptr);
  const backend::ScaledSprites& copies = *s.drawer.Copies();
  const size_t made = copies.MadeCount();
  const long before = core::AllocationCounter::Count();
  for (int frame = 0; frame < 300; ++frame) spin();
  EXPECT_EQ(copies.MadeCount(), made);
  EXPECT_EQ(core::AllocationCounter::Count(), before);

  // A picture shaken by a degree or two is kept at those few turns only.
  engine::SceneObject* icon = s.AddImage("Icon", {300, 0}, {60, 60}, {1, 1, 1, 1});
  icon->GetComponent<engine::Image>()->sprite = "Icon";
  const size_t beforeShaking = copies.MadeCount();
  for (float degrees : {0.8f, -1.0f, 0.3f, -2.0f, 1.5f, 0.0f, -0.6f}) {
    icon->GetTransform().SetLocalRotation(degrees);
    s.Draw();
  }
  EXPECT_LE(copies.MadeCount() - beforeShaking, 3u);
}

TEST(Render, WithoutAFontImagesStillDrawAndTheLackIsLoggedOnce) {
  LogCapture log;
  // Empty font files stand for a machine without fonts, whatever is installed on this one.
  CanvasScene s(1280, 720, nullptr, backend::FontFiles{});
  s.AddImage("Box", {0, 0}, {100, 100}, RedColor);
  s.AddText("Label", {0, 200}, {400, 100}, "Orvalith");
  s.Draw();
  s.Draw();
  EXPECT_EQ(s.At(640, 360), 0xFF0000FFu);
  // This is exactly the label's rectangle: 400 x 100 around pixel (640, 160).
  EXPECT_EQ(s.CountDrawn(440, 110, 840, 210), 0);
  EXPECT_EQ(log.Count("no font"), 1);
}

// A score number grows as it flies: it is rendered at a few steps of its size and scaled the
// rest of the way, and it grows on screen smoothly all the same.
TEST(Render, AGrowingTextIsRenderedAtAFewSizesAndScaledBetween) {
  CanvasScene s;
  if (!s.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  engine::Text* text = s.AddText("Score", {0, 0}, {400, 100}, "+1234.5");
  text->color = {1, 1, 1, 1};
  int lastWidth = 0;
  for (int frame = 0; frame <= 30; ++frame) {
    const float scale = 1 + 0.6f * static_cast<float>(frame) / 30;
    text->GetObject()->GetTransform().SetLocalScale({scale, scale, 1});
    s.Draw();
    // The drawn width of the row through the text's middle.
    int left = 1280, right = 0;
    for (int x = 300; x < 980; ++x)
      if (!s.IsBackground(x, 360)) left = std::min(left, x), right = std::max(right, x);
    const int width = right - left;
    EXPECT_GE(width, lastWidth - 3) << frame;
    lastWidth = std::max(lastWidth, width);
  }
  EXPECT_LE(s.drawer.Glyphs().RenderCount(), 4u * 7u) << "the 7 glyphs at 1, 1.25, 1.5 and 1.75 of its size at most";
  EXPECT_GT(lastWidth, 150);
}

}  // namespace

namespace {

// The accelerated renderer draws every glyph as a tinted quad from a texture of its atlas page
// (checked here on SDL's software renderer, no graphics driver needed): upright, outlined,
// turned, growing and fading texts come out as the compositor draws them, but for the edges
// of the glyphs, which the two blend a little apart.
TEST(Render, GlyphQuadsOfTheAcceleratedRendererMatchTheCompositorsTexts) {
  using Drawing = backend::SdlRenderer::Drawing;
  CanvasScene memory(1280, 720, nullptr, backend::FontLocator::Find(), Drawing::Auto);
  CanvasScene quads(1280, 720, nullptr, backend::FontLocator::Find(), Drawing::SdlCalls);
  if (!memory.drawer.HasFont()) GTEST_SKIP() << "no font with Hangul installed";
  ASSERT_TRUE(memory.drawer.IsSoftware());
  ASSERT_FALSE(quads.drawer.IsSoftware());
  for (CanvasScene* s : {&memory, &quads}) {
    s->AddText("Plain", {-300, 250}, {500, 80}, "Gold 1,234,567")->fontSize = 40;
    engine::Text* outlined = s->AddText("Outlined", {300, 250}, {500, 80}, "마법 강화 +12");
    outlined->fontSize = 44;
    outlined->outline = true;
    outlined->color = {1, 0.85f, 0.2f, 1};
    engine::Text* turned = s->AddText("Turned", {-300, 0}, {400, 80}, "Orvalith");
    turned->fontSize = 48;
    turned->GetObject()->GetTransform().SetLocalRotation(20);
    engine::Text* grown = s->AddText("Grown", {300, 0}, {400, 80}, "+98,765");
    grown->fontSize = 36;
    grown->outline = true;
    grown->GetObject()->GetTransform().SetLocalScale({1.4f, 1.4f, 1});
    engine::Text* fading = s->AddText("Fading", {0, -250}, {600, 80}, "오르발리스 0123456789");
    fading->fontSize = 40;
    fading->color = {1, 1, 1, 0.5f};
    s->Draw();
    EXPECT_EQ(s->drawer.LastFrame().texts, 5);
  }
  int drawnMemory = 0, drawnQuads = 0, near = 0, total = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const uint32_t a = memory.At(x, y), b = quads.At(x, y);
      drawnMemory += memory.IsBackground(x, y) ? 0 : 1;
      drawnQuads += quads.IsBackground(x, y) ? 0 : 1;
      if (memory.IsBackground(x, y) && quads.IsBackground(x, y)) continue;
      ++total;
      const auto close = [](uint8_t p, uint8_t q) { return std::abs(static_cast<int>(p) - static_cast<int>(q)) <= 48; };
      near += close(Red(a), Red(b)) && close(Green(a), Green(b)) && close(Blue(a), Blue(b)) ? 1 : 0;
    }
  EXPECT_GT(drawnMemory, 5000);
  EXPECT_NEAR(drawnQuads, drawnMemory, drawnMemory / 20);
  // SDL's software renderer maps a turned quad to the nearest texel, the compositor filters.
  EXPECT_GE(near, total * 8 / 10) << near << " of " << total << " text pixels alike";
}

}  // namespace
