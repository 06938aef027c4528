/*
 * Checks how pointer and back key events reach the widgets of a scene: clicks, several fingers,
 * drags in a scroll view, and picking the widget under a point. A test queues events on the
 * scene's Input and then runs a frame, in which they are handled; only after that do counters and
 * positions show the result. Several events queued before one frame are handled in their order.
 * Pointer positions are in canvas units with the origin at the middle of the canvas, the same
 * units in which the widgets are placed.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  // At a scale of 0.01, 100 canvas units are one world unit, so the canvas of 1280 by 720 covers
  // 12.8 by 7.2 in the world.
  InputTest() {
    canvas = scene.CreateObject("Canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas->AddComponent<RectTransform>()->sizeDelta = {1280, 720};
  }
  // Makes a child centred on the given point. The Image is what makes it take the pointer; among
  // siblings, the one made later lies on top.
  SceneObject* Widget(const char* name, SceneObject* parent, Vector2 at, Vector2 size) {
    SceneObject* o = parent->CreateChild(name);
    o->GetTransform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  // Declared before the runner, which is built from it and must not outlive it.
  Scene scene;
  backend::HeadlessRunner runner{scene};
  SceneObject* canvas;
};

// Front covers the middle 100 by 100 of Back, so both lie under the point (10, 10) and only the
// upper one may act.
TEST_F(InputTest, TopmostWidgetTakesThePressAndAClickNeedsTheReleaseOverIt) {
  SceneObject* back = Widget("Back", canvas, {0, 0}, {400, 400});
  int backClicks = 0, frontClicks = 0;
  back->AddComponent<Button>()->AddListener([&] { ++backClicks; });
  SceneObject* front = Widget("Front", canvas, {0, 0}, {100, 100});
  auto* button = front->AddComponent<Button>();
  button->AddListener([&] { ++frontClicks; });

  scene.GetInput().Tap({10, 10});
  runner.Frame();
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  scene.GetInput().PointerDown(0, {10, 10});
  // Front reaches only 50 from its centre and Back 200. Front loses its click because the release
  // is outside it, and Back gets none because the press did not begin there.
  scene.GetInput().PointerUp(0, {150, 150});  // released off the button, still over Back
  runner.Frame();
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  // A button that is not interactable still takes the press. The single Back click counted at the
  // end of the test shows that this tap did not fall through to it.
  button->interactable = false;
  scene.GetInput().Tap({10, 10});
  front->SetActive(true);
  runner.Frame();
  EXPECT_EQ(frontClicks, 1);

  front->SetActive(false);
  scene.GetInput().Tap({10, 10});
  runner.Frame();
  EXPECT_EQ(backClicks, 1) << "a hidden widget takes no pointer";
}

// Three pointer ids go down within one frame, and none of them may hide another.
TEST_F(InputTest, SeveralFingersEachFireAPointerDown) {
  SceneObject* tap = Widget("Tap", canvas, {0, 0}, {1280, 720});
  int downs = 0;
  tap->AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerDown, [&](const PointerEventData&) { ++downs; });
  scene.GetInput().PointerDown(0, {-100, 0});
  scene.GetInput().PointerDown(1, {100, 0});
  scene.GetInput().PointerDown(2, {300, 50});
  runner.Frame();
  EXPECT_EQ(downs, 3);
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
  scene.GetInput().PressBackKey();
  // The press waits in the input until a frame runs; the key then reads as down until the next
  // frame.
  runner.Frame();
  EXPECT_TRUE(scene.GetInput().GetBackKeyDown());
  runner.Frame();
  EXPECT_FALSE(scene.GetInput().GetBackKeyDown());
}

TEST_F(InputTest, ABackKeyHandlerTakesTheKeyUntilItIsCleared) {
  engine::Input& input = scene.GetInput();
  int taken = 0;
  input.SetBackKeyHandler([&] {
    ++taken;
    // The handler is replaced while it is still running, so Input has to bear that. The second
    // press then reaches the game in the usual way.
    input.SetBackKeyHandler(nullptr);  // a screen that closes itself on the key
  });
  input.PressBackKey();
  runner.Frame();
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(input.GetBackKeyDown()) << "the game does not see a key the handler took";
  input.PressBackKey();
  runner.Frame();
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(input.GetBackKeyDown());
}

// The content is 1400 wide in a view of 400, which leaves 1000 units to scroll. Dragging by 500
// therefore gives a normalised position of 0.5.
TEST_F(InputTest, ScrollViewDragsWithInertiaAndStaysInBounds) {
  SceneObject* view = Widget("List", canvas, {0, 0}, {400, 300});
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->horizontal = true;
  scroll->vertical = false;
  SceneObject* content = view->CreateChild("Content");
  content->AddComponent<RectTransform>()->sizeDelta = {1400, 300};
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);

  // Drag left by 500 over a few frames, then let go: the content keeps going, then stops at its end.
  scene.GetInput().PointerDown(0, {100, 0});
  runner.Frame();
  // Five steps of 100 take the pointer from 100 to -400, each in a frame of 0.02 seconds, so the
  // view has a speed to carry on with after the release.
  for (int i = 1; i <= 5; ++i) {
    scene.GetInput().PointerMove(0, {100.0f - 100.0f * static_cast<float>(i), 0});
    runner.Frame(0.02);
  }
  const float dragged = scroll->HorizontalNormalizedPosition();
  EXPECT_NEAR(dragged, 0.5f, 0.02f);
  scene.GetInput().PointerUp(0, {-400, 0});
  runner.Frame(0.02);
  runner.Run(1.0);
  EXPECT_GT(scroll->HorizontalNormalizedPosition(), dragged) << "inertia carries it on";
  EXPECT_LE(scroll->HorizontalNormalizedPosition(), 1.0f);
  scroll->SetHorizontalNormalizedPosition(0.25f);
  // A quarter of the 1000 units; the content moves left as the position grows, hence the minus
  // sign.
  EXPECT_NEAR(content->GetTransform().LocalPosition().x, -250, 1e-3f);
}

// Records each drag step with where the view stood when it heard of it.
struct DragLog : ScrollView::DragListener {
  // Each entry holds the kind of step, 'b' for begin, 'd' for drag and 'e' for end, and the
  // normalised position at that moment.
  std::vector<std::pair<char, float>> steps;
  void OnBeginDrag(ScrollView& v) override { steps.push_back({'b', v.HorizontalNormalizedPosition()}); }
  void OnDrag(ScrollView& v) override { steps.push_back({'d', v.HorizontalNormalizedPosition()}); }
  void OnEndDrag(ScrollView& v) override {
    steps.push_back({'e', v.HorizontalNormalizedPosition()});
    // Read inside the call, because it has to show what the view had already set before it told
    // the listener.
    releaseVelocity = v.velocity.x;
  }
  float releaseVelocity = 0;
};

TEST_F(InputTest, ScrollViewTellsItsListenerEachDragStepAfterHandlingIt) {
  SceneObject* view = Widget("List", canvas, {0, 0}, {400, 300});
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->horizontal = true;
  scroll->vertical = false;
  view->CreateChild("Content")->AddComponent<RectTransform>()->sizeDelta = {1400, 300};
  DragLog log;
  scroll->SetDragListener(&log);

  scene.GetInput().PointerDown(0, {100, 0});
  runner.Frame();
  scene.GetInput().PointerMove(0, {0, 0});
  runner.Frame(0.02);
  scene.GetInput().PointerMove(0, {-100, 0});
  runner.Frame(0.02);
  scene.GetInput().PointerUp(0, {-100, 0});
  runner.Frame(0.02);

  ASSERT_EQ(log.steps.size(), 4u);
  EXPECT_EQ(log.steps[0].first, 'b');
  EXPECT_FLOAT_EQ(log.steps[0].second, 0) << "begins where the press was";
  EXPECT_EQ(log.steps[1].first, 'd');
  EXPECT_NEAR(log.steps[1].second, 0.1f, 1e-4f) << "hears a step after the content moved by it";
  EXPECT_EQ(log.steps[2].first, 'd');
  EXPECT_NEAR(log.steps[2].second, 0.2f, 1e-4f);
  EXPECT_EQ(log.steps[3].first, 'e');
  // The last move went 100 units to the left in 0.02 seconds, which is 5000 units a second.
  EXPECT_FLOAT_EQ(log.releaseVelocity, -5000) << "the view's own release (its inertia) came first";

  std::unique_ptr<SceneObject> copy = view->Copy();
  EXPECT_EQ(copy->GetComponent<ScrollView>()->GetDragListener(), nullptr) << "a copy does not call the original's listener";
  // Taken off while the log still exists, since the view lives on in the fixture's scene. The drag
  // that follows must leave the four steps as they are.
  scroll->SetDragListener(nullptr);
  scene.GetInput().PointerDown(0, {100, 0});
  scene.GetInput().PointerMove(0, {0, 0});
  scene.GetInput().PointerUp(0, {0, 0});
  runner.Frame(0.02);
  EXPECT_EQ(log.steps.size(), 4u);
}

// The panel spans -480 to -360 across and 220 to 280 upwards. The three points are its centre and
// two places just inside opposite corners, so a slip in scale or origin would miss it.
TEST_F(InputTest, CameraPutsAScreenPointOnTheWorldPointInputPicksThere) {
  SceneObject* panel = Widget("Panel", canvas, {-420, 250}, {120, 60});
  for (const Vector2 screen : {Vector2{-420, 250}, Vector2{-475, 225}, Vector2{-365, 278}}) {
    const Vector3 world = Camera::ScreenToWorldPoint(screen);
    EXPECT_EQ(world.z, 0);
    EXPECT_EQ(scene.GetInput().Pick(scene, screen), panel);
    EXPECT_TRUE(panel->GetComponent<RectTransform>()->ContainsWorldPoint({world.x, world.y}));
    const Vector2 back = Camera::WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-3f);
    EXPECT_NEAR(back.y, screen.y, 1e-3f);
  }
  // Sets a world position on an object under the scaled canvas, so the conversion has to fit the
  // parent's scale as well.
  panel->GetTransform().SetPosition(Camera::ScreenToWorldPoint({300, -200}));
  EXPECT_EQ(scene.GetInput().Pick(scene, {300, -200}), panel) << "an object put at the world point is under the pointer";
}

// A finger is never perfectly still: a press that wobbles less than the drag threshold (10
// canvas units, measured as a distance) before it is released is still a click; one that moves
// farther is a drag and clicks nothing.
TEST_F(InputTest, APressThatWobblesLessThanTheDragThresholdStillClicks) {
  // The button reaches 100 from its centre, so every release below stays over it, and a missing
  // click can only come from the drag.
  SceneObject* front = Widget("Button", canvas, {0, 0}, {200, 200});
  int clicks = 0;
  front->AddComponent<Button>()->AddListener([&] { ++clicks; });
  struct Case {
    Vector2 moved;
    bool clicks;
  };
  // The distance counts, not the single axes: (6, 6) is about 8.5 and clicks, while (8, 8) is
  // about 11.3 and does not, though both its parts are under 10. Exactly 10 is already a drag.
  const Case cases[] = {{{0, 0}, true},   {{3, 0}, true},  {{0, -5}, true},  {{6, 6}, true},
                        {{9.9f, 0}, true}, {{0, 10}, false}, {{8, 8}, false}, {{-30, 0}, false}};
  for (const Case& c : cases) {
    const int before = clicks;
    scene.GetInput().PointerDown(0, {20, 20});
    runner.Frame();
    scene.GetInput().PointerMove(0, Vector2{20, 20} + c.moved);
    runner.Frame();
    scene.GetInput().PointerUp(0, Vector2{20, 20} + c.moved);
    runner.Frame();
    EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << c.moved.x << ", " << c.moved.y;
  }
}

// Picking skips subtrees without widgets; a widget that arrives later, by a new component or by
// moving under another parent, is found all the same.
TEST_F(InputTest, WidgetsAddedOrMovedLaterTakeThePointer) {
  SceneObject* bare = canvas->CreateChild("Bare");
  SceneObject* inner = bare->CreateChild("Inner");
  inner->AddComponent<RectTransform>()->sizeDelta = {100, 100};
  int clicks = 0;
  // Added after the object was made, and without an Image: the button alone is enough for its
  // rectangle to take the tap.
  auto* button = inner->AddComponent<Button>();
  button->AddListener([&] { ++clicks; });
  scene.GetInput().Tap({0, 0});
  runner.Frame();
  EXPECT_EQ(clicks, 1);

  SceneObject* other = canvas->CreateChild("Other");
  SceneObject* moved = Widget("Moved", other, {300, 0}, {100, 100});
  int movedClicks = 0;
  moved->AddComponent<Button>()->AddListener([&] { ++movedClicks; });
  SceneObject* empty = scene.CreateObject("Empty");
  // The local position stays at 300. Under the canvas that is 3 in the world, but under this
  // unscaled parent it is 300, far from where the pointer lands.
  moved->SetParent(empty);
  scene.GetInput().Tap({300, 0});
  runner.Frame();
  EXPECT_EQ(movedClicks, 0) << "outside the canvas's scale it is far away";
  SceneObject* branch = canvas->CreateChild("Branch");  // no widget in it yet
  // The branch held no widget until now, so anything remembered about it being empty must be
  // dropped when the widget moves in.
  moved->SetParent(branch);
  scene.GetInput().Tap({300, 0});
  runner.Frame();
  EXPECT_EQ(movedClicks, 1);
}

// A widget's raycast flag decides at every press, also in a subtree that had nothing taking a
// pointer when it was made (a text takes none unless told).
TEST_F(InputTest, ARaycastFlagSwitchedLaterDecidesTheNextPress) {
  SceneObject* back = Widget("Back", canvas, {0, 0}, {400, 400});
  int clicks = 0;
  back->AddComponent<Button>()->AddListener([&] { ++clicks; });
  // Made after Back and therefore above it, with nothing but a text inside, which lets the pointer
  // through at first.
  SceneObject* holder = canvas->CreateChild("Holder");
  SceneObject* label = holder->CreateChild("Label");
  label->AddComponent<RectTransform>()->sizeDelta = {200, 200};
  auto* text = label->AddComponent<Text>();
  scene.GetInput().Tap({0, 0});
  runner.Frame();
  EXPECT_EQ(clicks, 1) << "a text that takes no pointer lets the press through";
  // The flag is a plain field, so nothing is told of the change; it has to be read at the time of
  // the press. The clicks on Back go 1, 1, 2 as it is switched on and off again.
  text->raycastTarget = true;
  scene.GetInput().Tap({0, 0});
  runner.Frame();
  EXPECT_EQ(clicks, 1) << "switched on, it takes the press";
  text->raycastTarget = false;
  scene.GetInput().Tap({0, 0});
  runner.Frame();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
