#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrawFakes.h"
#include "core/AllocationCounter.h"
#include "draw/DrawList.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace {

using drawtest::Canvas;
using drawtest::FakePictures;
using drawtest::HalfWidthFont;

/// A canvas scene with its pictures and font, listed for a 1280 x 720 output.
struct ListFixture : Canvas {
  engine::Image* AddImage(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                          engine::SceneObject* parent = nullptr) {
    auto* image = Add(name, at, size, parent)->AddComponent<engine::Image>();
    image->sprite = name;  // names the item in the list
    return image;
  }
  engine::Text* AddText(const std::string& value, engine::Vector2 at, engine::Vector2 size,
                        engine::SceneObject* parent = nullptr) {
    auto* text = Add("Text", at, size, parent)->AddComponent<engine::Text>();
    text->text = value;
    text->fontSize = 20;
    return text;
  }
  const draw::DrawList& Build(int width = 1280, int height = 720) {
    list.Build(scene, width, height, pictures, &font, options);
    return list;
  }
  /// The list as names: an image's sprite, a text's string in quotes.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const draw::DrawList::Item& item : list.Items())
      out.push_back(item.kind == draw::DrawList::Kind::Image ? std::string(list.ImageOf(item).sprite)
                                                             : "\"" + std::string(list.TextOf(item).text) + "\"");
    return out;
  }
  const draw::DrawList::Item* Find(const std::string& name) const {
    for (const draw::DrawList::Item& item : list.Items())
      if (item.kind == draw::DrawList::Kind::Image ? list.ImageOf(item).sprite == name : list.TextOf(item).text == name)
        return &item;
    return nullptr;
  }
  const draw::ImageItem& ImageNamed(const std::string& name) const { return list.ImageOf(*Find(name)); }

  FakePictures pictures;
  HalfWidthFont font;
  draw::DrawList::Options options;
  draw::DrawList list;
};

void ExpectClip(const draw::ClipRect& clip, int x, int y, int w, int h) {
  EXPECT_NEAR(clip.x, x, 1);
  EXPECT_NEAR(clip.y, y, 1);
  EXPECT_NEAR(clip.w, w, 1);
  EXPECT_NEAR(clip.h, h, 1);
}

TEST(DrawList, ObjectsComeInHierarchyOrderImageBeforeText) {
  ListFixture f;
  engine::Image* parent = f.AddImage("Parent", {0, 0}, {300, 300});
  parent->GetObject()->AddComponent<engine::Text>()->text = "parent's text";
  engine::Image* first = f.AddImage("First", {-50, 0}, {100, 100}, parent->GetObject());
  f.AddImage("Grandchild", {0, 0}, {50, 50}, first->GetObject());
  f.AddImage("Second", {50, 0}, {100, 100}, parent->GetObject());
  f.AddText("label", {0, -100}, {200, 50}, parent->GetObject());
  f.AddImage("Later", {200, 0}, {50, 50});
  f.Build();
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Parent", "\"parent's text\"", "First", "Grandchild", "Second",
                                                  "\"label\"", "Later"}));
}

TEST(DrawList, AHiddenOrDestroyedObjectHidesEverythingBelowIt) {
  ListFixture f;
  engine::Image* hidden = f.AddImage("Hidden", {0, 0}, {100, 100});
  f.AddImage("ChildOfHidden", {0, 0}, {50, 50}, hidden->GetObject());
  f.AddText("text of hidden", {0, 0}, {50, 50}, hidden->GetObject());
  engine::Image* gone = f.AddImage("Destroyed", {0, 0}, {100, 100});
  f.AddImage("ChildOfDestroyed", {0, 0}, {50, 50}, gone->GetObject());
  engine::Image* shown = f.AddImage("Shown", {0, 0}, {100, 100});
  engine::Image* hiddenChild = f.AddImage("HiddenChild", {0, 0}, {50, 50}, shown->GetObject());
  f.AddImage("Grandchild", {0, 0}, {20, 20}, hiddenChild->GetObject());
  f.AddImage("ShownChild", {0, 0}, {50, 50}, shown->GetObject());
  hidden->GetObject()->SetActive(false);
  hiddenChild->GetObject()->SetActive(false);
  f.scene.Destroy(gone->GetObject());  // takes effect at the frame's end; not drawn meanwhile
  f.Build();
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"Shown", "ShownChild"}));
  EXPECT_EQ(f.pictures.asked, (std::vector<std::string>{"Shown", "ShownChild"})) << "hidden pictures are not asked for";
}

TEST(DrawList, ScrollViewsClipTheirChildrenNarrowedByEveryViewAbove) {
  ListFixture f;
  // The outer view spans x 440..840, y 260..460; the inner one x 540..940, y 310..410, which the
  // outer one narrows to x 540..840.
  engine::Image* outer = f.AddImage("Outer", {0, 0}, {400, 200});
  outer->GetObject()->AddComponent<engine::ScrollView>();
  engine::Image* inner = f.AddImage("Inner", {100, 0}, {400, 100}, outer->GetObject());
  inner->GetObject()->AddComponent<engine::ScrollView>();
  f.AddImage("Deep", {50, 0}, {50, 50}, inner->GetObject());
  f.AddImage("Middle", {-100, 0}, {50, 50}, outer->GetObject());
  f.AddImage("Top", {-400, 0}, {50, 50});
  const draw::DrawList& list = f.Build();
  ASSERT_EQ(f.Names(), (std::vector<std::string>{"Outer", "Inner", "Deep", "Middle", "Top"}));
  const auto clipOf = [&](const std::string& name) { return list.Clips()[f.Find(name)->clip]; };
  ExpectClip(list.Clips()[0], 0, 0, 1280, 720);
  ExpectClip(clipOf("Outer"), 0, 0, 1280, 720);  // a view clips what is inside it, not itself
  ExpectClip(clipOf("Inner"), 440, 260, 400, 200);
  ExpectClip(clipOf("Deep"), 540, 310, 300, 100);
  ExpectClip(clipOf("Middle"), 440, 260, 400, 200);
  ExpectClip(clipOf("Top"), 0, 0, 1280, 720);
}

TEST(DrawList, WhatLiesWhollyOutsideItsClipIsLeftOutAndNotAskedFor) {
  ListFixture f;
  // A strip of cards, 200 apart in a view 200 wide: only the first shows.
  engine::Image* view = f.AddImage("View", {0, 0}, {200, 100});
  view->GetObject()->AddComponent<engine::ScrollView>();
  engine::Image* content = f.AddImage("Content", {0, 0}, {1000, 100}, view->GetObject());
  for (int i = 0; i < 5; ++i) f.AddImage("Card" + std::to_string(i), {200.0f * i, 0}, {180, 80}, content->GetObject());
  f.AddText("scrolled away", {400, 0}, {20, 20}, content->GetObject());
  // Off the canvas: beside it, below it, and a turned one whose corners stay off too.
  f.AddImage("Right", {1000, 0}, {100, 100});
  f.AddImage("Below", {0, -800}, {100, 100});
  f.AddImage("Turned", {-800, 0}, {100, 100})->GetObject()->GetTransform().SetLocalRotation(45);
  f.AddText("far away", {3000, 0}, {200, 50});
  // Reaching in from past the edge: kept.
  f.AddImage("Edge", {660, 0}, {100, 100});
  f.AddText("edge text", {700, 0}, {200, 50});
  f.Build();
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"View", "Content", "Card0", "Edge", "\"edge text\""}));
  EXPECT_EQ(f.pictures.asked, (std::vector<std::string>{"View", "Content", "Card0", "Edge"}));
  f.font.widths = 0;
  content->GetObject()->GetTransform().SetLocalPosition({-200, 0, 0});
  f.pictures.asked.clear();
  f.Build();
  EXPECT_EQ(f.pictures.asked, (std::vector<std::string>{"View", "Content", "Card1", "Edge"})) << "scrolled on";
}

TEST(DrawList, TheLetterboxFitsTheCanvasBetweenBars) {
  ListFixture f;
  f.options.background = {0.2f, 0.4f, 0.6f, 0.5f};
  f.AddImage("Corner", {-640 + 8, 360 - 8}, {16, 16});
  const draw::DrawList& list = f.Build(1600, 1200);
  EXPECT_FLOAT_EQ(list.View().scale, 1.25f);
  ExpectClip(list.Clips()[0], 0, 150, 1600, 900);
  const draw::Rgba bg = list.Background();
  EXPECT_EQ(bg.r, 51);
  EXPECT_EQ(bg.g, 102);
  EXPECT_EQ(bg.b, 153);
  EXPECT_EQ(bg.a, 255) << "the canvas is opaque";
  const draw::ImageItem& corner = f.ImageNamed("Corner");
  const engine::Vector2 topLeft = list.ToPixel(corner.place, corner.x0, corner.y0 + corner.h);
  EXPECT_NEAR(topLeft.x, 0, 0.01);
  EXPECT_NEAR(topLeft.y, 150, 0.01);
}

struct FillCase {
  engine::Image::FillMethod method;
  float amount;
  bool listed, filled;
  std::vector<engine::Vector2> shape;
};

class DrawListFills : public ::testing::TestWithParam<FillCase> {};

TEST_P(DrawListFills, TheShownPartIsAPolygonOfTheUnitSquare) {
  const FillCase& c = GetParam();
  ListFixture f;
  engine::Image* image = f.AddImage("Gauge", {0, 0}, {200, 200});
  image->fillMethod = c.method;
  image->fillAmount = c.amount;
  f.Build();
  ASSERT_EQ(f.list.Items().size(), c.listed ? 1u : 0u);
  if (!c.listed) return;
  const draw::ImageItem& item = f.ImageNamed("Gauge");
  EXPECT_EQ(item.filled, c.filled);
  EXPECT_EQ(item.fillMethod, c.method);
  EXPECT_FLOAT_EQ(item.fillAmount, c.amount);
  ASSERT_EQ(item.shapeCount, static_cast<int>(c.shape.size()));
  for (size_t i = 0; i < c.shape.size(); ++i) {
    EXPECT_NEAR(item.shape[i].x, c.shape[i].x, 1e-5) << i;
    EXPECT_NEAR(item.shape[i].y, c.shape[i].y, 1e-5) << i;
  }
}

using engine::Image;
INSTANTIATE_TEST_SUITE_P(
    Fills, DrawListFills,
    ::testing::Values(
        FillCase{Image::FillMethod::None, 1, true, false, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        // Clockwise from the top: a quarter is the upper-right quadrant.
        FillCase{Image::FillMethod::Radial360, 0.25f, true, true, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        FillCase{Image::FillMethod::Radial360, 0.5f, true, true,
                 {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        FillCase{Image::FillMethod::Horizontal, 0.5f, true, true, {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}},
        FillCase{Image::FillMethod::Vertical, 0.25f, true, true, {{0, 0}, {1, 0}, {1, 0.25f}, {0, 0.25f}}},
        FillCase{Image::FillMethod::Radial360, 1, true, false, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        FillCase{Image::FillMethod::Horizontal, 0, false, false, {}}));

TEST(DrawList, TurnsScalesAndMirrorsComposeDownTheHierarchy) {
  ListFixture f;
  engine::Image* arm = f.AddImage("Arm", {0, 0}, {100, 20});
  arm->GetObject()->GetTransform().SetLocalRotation(30);
  engine::Image* hand = f.AddImage("Hand", {100, 0}, {20, 20}, arm->GetObject());
  hand->GetObject()->GetTransform().SetLocalRotation(15);
  hand->GetObject()->GetTransform().SetLocalScale({-2, 1, 1});
  hand->color = {1, 0.5f, 0, 0.25f};
  f.Build();
  const draw::Place& place = f.ImageNamed("Hand").place;
  EXPECT_NEAR(place.degrees, 45, 1e-4);
  EXPECT_NEAR(place.cosine, std::sqrt(0.5), 1e-5);
  EXPECT_NEAR(place.sine, std::sqrt(0.5), 1e-5);
  EXPECT_FALSE(place.Upright());
  // 100 canvas units along the arm, turned 30 degrees: one world unit.
  EXPECT_NEAR(place.x, std::cos(30 * engine::Deg2Rad), 1e-5);
  EXPECT_NEAR(place.y, std::sin(30 * engine::Deg2Rad), 1e-5);
  EXPECT_NEAR(place.sx, -0.02f, 1e-7) << "mirrored and twice as wide";
  EXPECT_NEAR(place.sy, 0.01f, 1e-7);
  const draw::Rgba color = f.ImageNamed("Hand").color;
  EXPECT_EQ(color.r, 255);
  EXPECT_EQ(color.g, 128);
  EXPECT_EQ(color.b, 0);
  EXPECT_EQ(color.a, 64);
  EXPECT_TRUE(f.ImageNamed("Arm").place.Upright() == false);
}

TEST(DrawList, TransparentImagesAreLeftOutAndPicturesKeepTheirProportions) {
  ListFixture f;
  f.pictures.sizes["Wide"] = {200, 100};
  f.AddImage("Clear", {0, 0}, {100, 100})->color.a = 0;
  engine::Image* wide = f.AddImage("Wide", {0, 0}, {100, 100});
  wide->preserveAspect = true;
  f.AddImage("Missing", {0, 0}, {100, 100})->preserveAspect = true;
  f.AddImage("", {0, 0}, {100, 100});  // a plain colour
  f.Build();
  ASSERT_EQ(f.Names(), (std::vector<std::string>{"Wide", "Missing", ""}));
  const draw::ImageItem& item = f.ImageNamed("Wide");
  EXPECT_TRUE(item.picture.Exists());
  EXPECT_EQ(item.picture.width, 200);
  EXPECT_FLOAT_EQ(item.w, 100);
  EXPECT_FLOAT_EQ(item.h, 50) << "as wide as the rectangle, half as high";
  EXPECT_FLOAT_EQ(item.x0, -50);
  EXPECT_FLOAT_EQ(item.y0, -25) << "about its pivot";
  EXPECT_FALSE(f.ImageNamed("Missing").picture.Exists());
  EXPECT_FLOAT_EQ(f.ImageNamed("Missing").h, 100) << "an unknown picture keeps the rectangle";
  EXPECT_EQ(f.pictures.asked, (std::vector<std::string>{"Wide", "Missing"})) << "a plain colour asks for nothing";
}

TEST(DrawList, TextsCarryTheirStyleLinesAndPlaceInTheBox) {
  ListFixture f;
  // The box spans x 590..690, y 310..410; letters are 10 pixels wide, lines 25 apart.
  engine::Text* upper = f.AddText("one two three", {0, 0}, {100, 100});
  upper->alignment = engine::Text::Alignment::UpperLeft;
  upper->color = {1, 0, 0, 0.5f};
  upper->outline = true;
  upper->bold = false;
  engine::Text* middle = f.AddText("one two three", {0, 0}, {100, 100});
  middle->alignment = engine::Text::Alignment::MiddleCenter;
  engine::Text* lower = f.AddText("one two three", {0, 0}, {100, 100});
  lower->alignment = engine::Text::Alignment::LowerRight;
  const draw::DrawList& list = f.Build();
  ASSERT_EQ(list.Texts().size(), 3u);
  const draw::TextItem& a = list.Texts()[0];
  EXPECT_EQ(a.text.data(), upper->text.data()) << "the string is referenced, not copied";
  EXPECT_EQ(a.style.pixelSize, 20);
  EXPECT_EQ(a.style.rgb, 0xFF0000u);
  EXPECT_EQ(a.alpha, 128);
  EXPECT_TRUE(a.style.outline);
  EXPECT_EQ(a.style.align, draw::TextStyle::Align::Left);
  EXPECT_EQ(a.style.wrapWidth, 100);
  EXPECT_FLOAT_EQ(a.boxWidth, 100);
  EXPECT_FLOAT_EQ(a.boxHeight, 100);
  EXPECT_EQ(a.layout.lineCount, 2u);
  EXPECT_EQ(draw::DrawList::LineText(a, list.Lines()[a.layout.firstLine]), "one two");
  EXPECT_EQ(draw::DrawList::LineText(a, list.Lines()[a.layout.firstLine + 1]), "three");
  EXPECT_EQ(a.layout.width, 70);
  EXPECT_EQ(a.layout.Height(), 50);
  EXPECT_NEAR(a.left, 590, 0.01);
  EXPECT_NEAR(a.top, 310, 0.01);
  const draw::TextItem& b = list.Texts()[1];
  EXPECT_EQ(b.style.align, draw::TextStyle::Align::Center);
  EXPECT_NEAR(b.left, 605, 0.01);
  EXPECT_NEAR(b.top, 335, 0.01);
  const draw::TextItem& c = list.Texts()[2];
  EXPECT_EQ(c.style.align, draw::TextStyle::Align::Right);
  EXPECT_NEAR(c.left, 620, 0.01);
  EXPECT_NEAR(c.top, 360, 0.01);
  EXPECT_NEAR(c.pivot.x, 640, 0.01);
  EXPECT_NEAR(c.pivot.y, 360, 0.01);
  EXPECT_EQ(f.list.TextsMeasured(), 1u) << "one layout serves the three";
}

TEST(DrawList, AGrowingTextIsLaidOutAtQuarterStepsWhenAsked) {
  ListFixture f;
  engine::Text* text = f.AddText("+1234", {0, 0}, {200, 50});
  text->GetObject()->GetTransform().SetLocalScale({1.6f, 1.6f, 1});
  const draw::TextItem plain = f.Build().Texts().at(0);
  EXPECT_EQ(plain.style.pixelSize, 32);
  EXPECT_FLOAT_EQ(plain.zoom, 1);
  f.options.steppedTextZoom = true;
  const draw::TextItem stepped = f.Build().Texts().at(0);
  EXPECT_EQ(stepped.style.pixelSize, 30) << "laid out at 1.5 of its size";
  EXPECT_NEAR(stepped.zoom, 1.6 / 1.5, 1e-5);
  EXPECT_EQ(stepped.style.wrapWidth, 320 * 15 / 16);
  EXPECT_NEAR(static_cast<float>(stepped.layout.width) * stepped.zoom, 5 * 15 * 1.6f / 1.5f, 0.01);
}

TEST(DrawList, TextsAreLeftOutWithoutAFontOrColour) {
  ListFixture f;
  f.AddText("shown", {0, 0}, {200, 50});
  f.AddText("", {0, 0}, {200, 50});
  f.AddText("clear", {0, 0}, {200, 50})->color.a = 0;
  f.AddText("tiny", {0, 0}, {200, 50})->fontSize = 1;
  f.AddText("\n", {0, 0}, {200, 50});  // lines with nothing on them
  f.Build();
  EXPECT_EQ(f.Names(), std::vector<std::string>{"\"shown\""});
  f.font.present = false;
  f.Build();
  EXPECT_TRUE(f.list.Items().empty());
  f.list.Build(f.scene, 1280, 720, f.pictures, nullptr, f.options);
  EXPECT_TRUE(f.list.Items().empty());
}

TEST(DrawList, ABuildOnceWarmAllocatesNothing) {
  ListFixture f;
  f.pictures.sizes["Picture"] = {4, 2};
  engine::Image* view = f.AddImage("View", {0, 0}, {400, 300});
  view->GetObject()->AddComponent<engine::ScrollView>();
  std::vector<engine::Text*> numbers;
  for (int i = 0; i < 300; ++i) {
    engine::Image* image = f.AddImage(i % 2 ? "Picture" : "", {i * 1.3f - 190, 0}, {40, 40}, view->GetObject());
    image->GetObject()->GetTransform().SetLocalRotation(static_cast<float>(i * 10));
    image->fillMethod = engine::Image::FillMethod::Radial360;
    image->fillAmount = 0.003f * static_cast<float>(i + 1);
    image->preserveAspect = i % 3 == 0;
    if (i % 10 == 0) numbers.push_back(f.AddText("0", {i * 1.3f - 190, 50}, {120, 40}, view->GetObject()));
  }
  f.AddText("Gold 1,234 and a longer label that wraps", {0, 200}, {200, 100});
  f.pictures.record = false;
  f.Build();
  f.Build();  // every vector at its size
  for (int frame = 0; frame < 30; ++frame) {
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i]->SetText(std::to_string(frame * 7 + static_cast<int>(i)));
    const int64_t set = core::AllocationCounter::Count();
    f.Build();
    EXPECT_EQ(core::AllocationCounter::Count(), set) << frame;
  }
  EXPECT_EQ(f.list.Images().size(), 301u);
  EXPECT_EQ(f.list.Texts().size(), 31u);
}

}  // namespace
