/*
 * Drags, flicks and turns a five-page scroll view and checks on which page it comes to rest. The
 * fixture builds a small scene by hand, and a runner advances it with chosen frame times, so the
 * speed of a finger is exactly distance over time. On release a slow drag glides to the nearest
 * page, while a fast one that has not left its page turns one page. Positions are normalised from
 * 0 to 1, so the pages lie 0.25 apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "front/ScrollRectSnap.h"

namespace {

using engine::Vector2;

// A 400-unit view over five pages of 400: a normalised step of 0.25 is 400 canvas units.
class ScrollRectSnapTest : public ::testing::Test {
 protected:
  // Content width less view width, 2000 - 400: the distance in canvas units between positions 0
  // and 1.
  static constexpr float Range = 1600;

  ScrollRectSnapTest() {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    engine::SceneObject* view = canvas->CreateChild("Pages");
    view->AddComponent<engine::RectTransform>()->sizeDelta = {400, 300};
    view->AddComponent<engine::Image>();
    scroll = view->AddComponent<engine::ScrollView>();
    scroll->horizontal = true;
    scroll->vertical = false;
    // Off on purpose, so that a test can see the snapping component turn it on.
    scroll->inertia = false;
    engine::SceneObject* content = view->CreateChild("Content");
    auto* rect = content->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {2000, 300};
    // With the pivot on its left edge, x = -200 lines the content up with the left edge of the
    // 400-unit view, which is page 0.
    rect->pivot = {0, 0.5f};
    content->GetTransform().SetLocalPosition({-200, 0, 0});
    scroll->contentOrigin = {-200, 0, 0};
    snap = view->AddComponent<ScrollRectSnap>();
    snap->screens = 5;
    // In canvas units a second. The drags below run at 100 or 200, and the flick at 4,000, well
    // clear of it on both sides.
    snap->inertiaCutoffMagnitude = 500;
    snap->snapSpeed = 10;
    // One frame lets the new components run before a test looks at them.
    runner.Frame();
  }

  float Position() const { return scroll->HorizontalNormalizedPosition(); }

  // A finger pressed on the view and moved left by `distance` in `steps` moves of `seconds`
  // each; Release lifts it where it stopped, in a frame of 1/60 s.
  void Drag(float distance, int steps, double seconds) {
    engine::Input& input = scene.GetInput();
    finger = {150, 0};
    input.PointerDown(0, finger);
    runner.Frame(seconds);
    for (int i = 0; i < steps; ++i) {
      // Equal moves, so the speed stays constant at distance / steps / seconds.
      finger.x -= distance / static_cast<float>(steps);
      input.PointerMove(0, finger);
      runner.Frame(seconds);
    }
  }
  void Release() {
    scene.GetInput().PointerUp(0, finger);
    runner.Frame(1.0 / 60);
  }

  Vector2 finger;
  engine::Scene scene;
  // Built from scene, so scene must stay declared above it: members are made in that order and
  // destroyed in reverse.
  backend::HeadlessRunner runner{scene};
  engine::ScrollView* scroll = nullptr;
  ScrollRectSnap* snap = nullptr;
};

TEST_F(ScrollRectSnapTest, FivePagesSitAtQuarterSteps) {
  EXPECT_EQ(snap->Points(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_TRUE(scroll->inertia) << "the snapping view turns its inertia on";
}

TEST_F(ScrollRectSnapTest, ASlowReleaseGlidesToTheNearestPageAndStopsThere) {
  // 480 units in 24 moves of 20. The strip ends at 0.3, which is 0.05 from page 1 and 0.2 from
  // page 2.
  Drag(0.3f * Range, 24, 0.1);  // 200 canvas units a second
  EXPECT_NEAR(Position(), 0.3f, 1e-4f) << "the view followed the finger";
  Release();
  EXPECT_TRUE(snap->IsGliding());
  EXPECT_EQ(snap->CurrentScreen(), 1);
  runner.Run(2);
  EXPECT_FALSE(snap->IsGliding()) << "the glide ends";
  EXPECT_FLOAT_EQ(Position(), 0.25f) << "exactly on page 1";
  runner.Run(1);
  EXPECT_FLOAT_EQ(Position(), 0.25f) << "and stays there";
}

TEST_F(ScrollRectSnapTest, AFastFlickThatStaysOnItsPageTurnsOnePage) {
  // 160 units in two moves of 80. At 0.1 the nearest page is still 0, since the border lies at
  // 0.125, so only the speed can turn the page.
  Drag(0.1f * Range, 2, 0.02);  // 4,000 canvas units a second, leftwards
  EXPECT_NEAR(Position(), 0.1f, 1e-4f);
  Release();
  runner.Run(2);
  EXPECT_FLOAT_EQ(Position(), 0.25f) << "page 1, though page 0 is nearer";

  // The same short distance slowly: back to where the gesture began.
  Drag(0.1f * Range, 16, 0.1);
  Release();
  runner.Run(2);
  // Ten units per 0.1 s is 100 a second, below the cutoff. From 0.25 the strip got to 0.35, still
  // nearer to page 1 than to page 2.
  EXPECT_FLOAT_EQ(Position(), 0.25f);
}

TEST_F(ScrollRectSnapTest, OnePageMovesStopOrWrapAtTheEnds) {
  struct Case {
    float from;
    bool next, wrapAround;
    float to;
  };
  // The step counts from the nearest page: 0.74 belongs to page 3 at 0.75, so next ends at 1. At
  // either end a step stays put, or with wrapping goes to the other end.
  for (const Case& c : {Case{1, true, false, 1}, Case{1, true, true, 0}, Case{0, false, false, 0},
                        Case{0, false, true, 1}, Case{0.74f, true, false, 1}, Case{0.5f, false, false, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << (c.next ? "next from " : "previous from ") << c.from
                                    << (c.wrapAround ? ", wrapping" : ""));
    // Lets the glide of an earlier case end, so that it cannot move the position set below.
    runner.Run(2);
    snap->wrapAround = c.wrapAround;
    scroll->SetHorizontalNormalizedPosition(c.from);
    if (c.next) snap->SnapToNext();
    else snap->SnapToPrevious();
    runner.Run(2);
    EXPECT_FALSE(snap->IsGliding());
    EXPECT_FLOAT_EQ(Position(), c.to);
  }
}

TEST_F(ScrollRectSnapTest, TheFingerStopsAGlide) {
  runner.Run(2);
  snap->SnapToNext();
  // A single frame, so the glide is still under way when the finger comes down.
  runner.Frame();
  engine::Input& input = scene.GetInput();
  input.PointerDown(0, {150, 0});
  runner.Frame();
  input.PointerMove(0, {120, 0});
  runner.Frame();
  const float held = Position();
  EXPECT_FALSE(snap->IsGliding());
  runner.Run(1);
  EXPECT_FLOAT_EQ(Position(), held) << "the view waits for the finger";
}

TEST(ScrollRectSnapNearest, FirstOnATieAndNoneForAnEmptyList) {
  const std::vector<float> points{0, 0.25f, 0.5f};
  // 0.13 is 0.12 from the second point and 0.13 from the first, just past the tie at 0.125.
  EXPECT_EQ(ScrollRectSnap::FindNearest(0.125f, points), 0);
  EXPECT_EQ(ScrollRectSnap::FindNearest(0.13f, points), 1);
  EXPECT_EQ(ScrollRectSnap::FindNearest(7, points), 2);
  EXPECT_EQ(ScrollRectSnap::FindNearest(-1, points), 0);
  // An empty list gives 0, the same number as the first page.
  EXPECT_EQ(ScrollRectSnap::FindNearest(0.3f, {}), 0);
}

}  // namespace
