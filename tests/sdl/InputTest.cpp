/*
 * Checks the way from window coordinates to canvas coordinates, first as plain arithmetic and then
 * with real SDL events. The parameterised cases convert a canvas point and its pixel in both
 * directions. The fixture builds a scene with one target as large as the canvas, whose callbacks
 * record each press and release. A test sends events through the input adapter into the scene's
 * input and must run a frame before it looks at what was recorded or at the back key.
 */
#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "backend/headless/HeadlessRunner.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/SdlInput.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace {

// The two points are the same place: canvas coordinates start at the centre with y up, pixels at
// the top-left corner with y down. On 1280 x 720, canvas (100, -50) is pixel (640 + 100, 360 + 50)
// = (740, 410).
struct MappingCase {
  int width, height;
  engine::Vector2 canvas, pixel;
};

class LetterboxMapping : public ::testing::TestWithParam<MappingCase> {};

// Each direction is compared with the written-out numbers and not with the other direction, so two
// errors that cancel out still fail.
TEST_P(LetterboxMapping, CanvasAndPixelsMapBothWays) {
  const MappingCase c = GetParam();
  const backend::Letterbox box = backend::Letterbox::Fit(c.width, c.height);
  const engine::Vector2 pixel = box.CanvasToPixel(c.canvas);
  EXPECT_NEAR(pixel.x, c.pixel.x, 1e-3);
  EXPECT_NEAR(pixel.y, c.pixel.y, 1e-3);
  const engine::Vector2 back = box.PixelToCanvas(c.pixel);
  EXPECT_NEAR(back.x, c.canvas.x, 1e-3);
  EXPECT_NEAR(back.y, c.canvas.y, 1e-3);
}

// In the tall case the canvas is 360 pixels high at scale 0.5, centred on (320, 500), so its lower
// right corner is (320 + 320, 500 + 180) = (640, 680). The last case has scale 2: (1280 + 640, 720
// - 360) = (1920, 360).
INSTANTIATE_TEST_SUITE_P(
    Outputs, LetterboxMapping,
    ::testing::Values(MappingCase{1280, 720, {0, 0}, {640, 360}},
                      MappingCase{1280, 720, {-640, 360}, {0, 0}},
                      MappingCase{1280, 720, {100, -50}, {740, 410}},
                      // Wide output: bars left and right, scale 1.
                      MappingCase{1920, 720, {-640, 0}, {320, 360}},
                      // Tall output: bars above and below, scale 0.5.
                      MappingCase{640, 1000, {640, -360}, {640, 680}},
                      MappingCase{2560, 1440, {320, 180}, {1920, 360}}));

// A full-canvas target that records where pointers went down and up.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    engine::SceneObject* pad = canvas->CreateChild("Pad");
    pad->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    pad->AddComponent<engine::Image>();
    auto* trigger = pad->AddComponent<engine::EventTrigger>();
    trigger->AddEntry(engine::EventTriggerType::PointerDown,
                      [this](const engine::PointerEventData& d) { downs.push_back(d); });
    trigger->AddEntry(engine::EventTriggerType::PointerUp,
                      [this](const engine::PointerEventData& d) { ups.push_back(d); });
    // High-density window: 640 x 360 points over 1280 x 720 pixels.
    input.SetView(backend::Letterbox::Fit(1280, 720), 640, 360);
  }

  void Send(SDL_Event e) { input.Handle(e, scene.GetInput()); }
  // Positions are in window points, not pixels. The device id in `which` tells a real mouse from
  // the copies SDL makes of touches.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's points.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // The scene must stay declared before the runner, whose initialiser uses it.
  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
  backend::SdlInput input;
  std::vector<engine::PointerEventData> downs, ups;
};

TEST_F(SdlInputTest, MouseReachesTheCanvasPointUnderIt) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 320, 180));
  // Point (480, 90) is pixel (960, 180), which is (320, 180) from the centre with y up.
  Send(Mouse(SDL_MOUSEBUTTONUP, 480, 90));
  runner.Frame();
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(downs[0].pointerId, 0);
  EXPECT_NEAR(downs[0].position.x, 0, 1e-3);
  EXPECT_NEAR(downs[0].position.y, 0, 1e-3);
  EXPECT_NEAR(ups[0].position.x, 320, 1e-3);
  EXPECT_NEAR(ups[0].position.y, 180, 1e-3);
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndTheirMouseCopiesAreIgnored) {
  Send(Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 320, 180, SDL_TOUCH_MOUSEID));
  Send(Finger(SDL_FINGERDOWN, 9002, 0.01f, 0.01f));
  // Lifting the first finger frees id 0 while the second still holds 1. All five events arrive
  // before a single frame, so their order has to survive until then.
  Send(Finger(SDL_FINGERUP, 7001, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 5003, 0.99f, 0.99f));  // takes the freed id 0
  runner.Frame();
  ASSERT_EQ(downs.size(), 3u) << "the synthetic mouse press is not a fourth pointer";
  EXPECT_EQ(downs[0].pointerId, 0);
  EXPECT_EQ(downs[1].pointerId, 1);
  EXPECT_EQ(downs[2].pointerId, 0);
  // 0.01 of 1280 is 12.8 pixels from the left, so x is 12.8 - 640 = -627.2; 0.01 of 720 is 7.2, so
  // y is 360 - 7.2 = 352.8.
  EXPECT_NEAR(downs[1].position.x, -627.2, 1e-3);
  EXPECT_NEAR(downs[1].position.y, 352.8, 1e-3);
  EXPECT_NEAR(downs[2].position.x, 627.2, 1e-3);
  EXPECT_NEAR(downs[2].position.y, -352.8, 1e-3);
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    Send(e);
    runner.Frame();
    EXPECT_TRUE(scene.GetInput().GetBackKeyDown()) << key;
    // No key release is sent: the press has to end by itself after one frame.
    runner.Frame();
    EXPECT_FALSE(scene.GetInput().GetBackKeyDown());
  }
  SDL_Event held{};
  held.type = SDL_KEYDOWN;
  held.key.keysym.sym = SDLK_ESCAPE;
  held.key.repeat = 1;
  Send(held);
  runner.Frame();
  EXPECT_FALSE(scene.GetInput().GetBackKeyDown()) << "key repeats are not new presses";
}

}  // namespace
