#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "core/AllocationCounter.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "front/Fps.h"
#include "front/Pos.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* PanelPath = "Canvas2d/Fps";

// What the panel says: the frame rate as written, the heap in thousands of bytes and the
// device's memory in megabytes.
struct Reading {
  std::string rate;
  // -1 stays when the text could not be parsed; a real figure is not negative.
  long heapK = -1;
  long memoryM = -1;
};

// Turns "2,048" into 2048. The text must hold at least one digit, since std::stol throws
// otherwise; the pattern in Read sees to that.
long Grouped(const std::string& digits) {
  std::string plain;
  for (char c : digits)
    if (c != ',') plain += c;
  return std::stol(plain);
}

class FpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    fps = DataManager::Instance()->fps;
    ASSERT_NE(fps, nullptr);
    panel = fps->GetObject();
    text = panel->Find("Text")->GetComponent<engine::Text>();
  }

  // The whole text must match: "60.0 FPS", a line break and "12,345k/2,048m" give "60.0", 12345
  // and 2048. On a mismatch the rate stays empty and the numbers stay -1, so the caller's check
  // fails and prints the text.
  Reading Read() const {
    static const std::regex format(R"(^(\d+\.\d) FPS\n(\d{1,3}(?:,\d{3})*)k/(\d{1,3}(?:,\d{3})*)m$)");
    std::smatch m;
    Reading r;
    if (!std::regex_match(text->text, m, format)) return r;
    r.rate = m[1];
    r.heapK = Grouped(m[2]);
    r.memoryM = Grouped(m[3]);
    return r;
  }

  GameHarness game;
  Fps* fps = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(FpsTest, StartUpPutsThePanelOnTopOfTheCanvasAtScaleOne) {
  engine::SceneObject* canvas = game.Find("Canvas2d");
  EXPECT_EQ(panel->Parent(), canvas);
  EXPECT_EQ(panel, game.Find(PanelPath));
  EXPECT_EQ(panel->GetTransform().LocalScale(), engine::Vector3::One());
  EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1), panel) << "drawn over every layer";
  EXPECT_TRUE(panel->ActiveInHierarchy());
}

TEST_F(FpsTest, APanelHiddenAndShownAgainRefreshesAgain) {
  game.Run(1.0);
  panel->SetActive(false);  // as the desktop's F3 does
  game.Run(1.0);
  panel->SetActive(true);
  // Long enough for several refreshes at the new rate; a refresh that had stopped when the panel
  // was hidden would leave the old rate standing.
  game.Run(1.5, 1.0 / 20);
  EXPECT_EQ(Read().rate, "20.0") << text->text;
}

TEST_F(FpsTest, TheTextShowsTheRateOfTheIntervalBeforeInItsColour) {
  struct Case {
    double rate;
    const char* shown;
    engine::Color color;
  };
  const engine::Color red{1, 0, 0, 1}, yellow{1, 0.92f, 0.016f, 1};
  // All cases run on the same panel, so each must replace the text and the colour left by the one
  // before.
  for (const Case& c : {Case{60, "60.0", engine::Color::White()}, Case{20, "20.0", red}, Case{10, "10.0", yellow},
                        Case{8, "8.0", yellow}}) {
    SCOPED_TRACE(c.shown);
    // Three refreshes at the rate: the last shows a whole interval at it.
    game.Run(1.5, 1.0 / c.rate);
    const Reading r = Read();
    EXPECT_EQ(r.rate, c.shown) << text->text;
    EXPECT_EQ(text->color, c.color);
    EXPECT_EQ(r.memoryM, 2048) << "the device's memory from the system service";
  }
}

TEST_F(FpsTest, ADeviceWhoseMemoryIsNotToldShowsAQuestionMarkInsteadOfNoMemory) {
  game.system.memoryMegabytes = 0;
  game.Run(1.0);
  EXPECT_TRUE(std::regex_match(text->text, std::regex(R"(^\d+\.\d FPS\n\d{1,3}(,\d{3})*k/\?m$)"))) << text->text;
  game.system.memoryMegabytes = 3072;
  game.Run(1.0);
  EXPECT_EQ(Read().memoryM, 3072) << text->text;
}

TEST_F(FpsTest, TheHeapFigureFollowsWhatIsHeld) {
  game.Run(1.0);
  const long before = Read().heapK;
  ASSERT_GT(before, 0) << text->text;
  EXPECT_NEAR(before, core::AllocationCounter::BytesInUse() / 1000, 64);

  constexpr long BlockK = 8000;
  // Called as a function: a new-expression whose block is never used may be left out by the
  // compiler (clang does), and then nothing is held.
  void* block = ::operator new(BlockK * 1000);
  game.Run(0.5);
  const long held = Read().heapK;
  EXPECT_NEAR(held - before, BlockK, 64) << "an 8 MB block shows as 8,000k more";

  ::operator delete(block);
  game.Run(0.5);
  EXPECT_NEAR(Read().heapK, before, 64) << "and goes when it is freed";
}

// The lobby's own display shots allocate now and then, so the same seeded run is counted once
// with the panel shown and once with it hidden: the panel must add nothing.
TEST(FpsAllocations, RefreshingTheTextAllocatesNothing) {
  auto count = [](bool shown, std::string* textAfter) {
    GameHarness game;
    EXPECT_TRUE(game.Boot()) << game.error;
    // Lets start-up and first-use allocations pass before counting begins. It also leaves a text
    // at the default frame rate, which the hidden panel then keeps.
    game.Run(2.0);
    Fps* fps = DataManager::Instance()->fps;
    fps->GetObject()->SetActive(shown);
    // The test's own record of the lobby's sounds must not count.
    game.runner->audio.events.reserve(game.runner->audio.events.size() + 1000);
    // Read after the reserve above, so the reserve's own allocation is not counted.
    const long before = core::AllocationCounter::Count();
    game.Run(3.0, 1.0 / 30);
    // Taken before the text is copied out, because that copy may allocate.
    const long allocations = core::AllocationCounter::Count() - before;
    *textAfter = fps->GetObject()->Find("Text")->GetComponent<engine::Text>()->text;
    return allocations;
  };
  std::string shownText, hiddenText;
  const long withPanel = count(true, &shownText), withoutPanel = count(false, &hiddenText);
  EXPECT_EQ(withPanel, withoutPanel);
  EXPECT_EQ(shownText.substr(0, 8), "30.0 FPS") << "the shown panel was refreshed meanwhile";
  // The hidden panel still shows the 60.0 of the warm-up, which proves that it did no refresh
  // during the 30 Hz run it is compared with.
  EXPECT_EQ(hiddenText.substr(0, 8), "60.0 FPS");
}

TEST_F(FpsTest, ATapHidesTheTextAndASecondBringsItBack) {
  auto* image = panel->GetComponent<engine::Image>();
  ASSERT_TRUE(game.Tap(PanelPath));
  EXPECT_FALSE(fps->IsTextVisible());
  EXPECT_FALSE(text->GetObject()->ActiveSelf());
  EXPECT_NEAR(image->color.a, 1 / 255.0f, 1e-6f) << "nearly transparent";
  ASSERT_TRUE(game.Tap(PanelPath)) << "the see-through panel still takes the tap";
  EXPECT_TRUE(fps->IsTextVisible());
  EXPECT_TRUE(text->GetObject()->ActiveSelf());
  EXPECT_NEAR(image->color.a, 100 / 255.0f, 1e-6f);
  game.Run(1.0);
  EXPECT_FALSE(Read().rate.empty()) << "the refresh goes on after the text comes back";
}

// The desktop's F3: a panel folded by a tap comes back whole, one showing its text is hidden,
// and a hidden one comes back with its text, whatever it was before.
TEST_F(FpsTest, TheOverlayKeyBringsBackAFoldedPanelAndHidesAShownOne) {
  auto* image = panel->GetComponent<engine::Image>();
  ASSERT_TRUE(game.Tap(PanelPath));
  ASSERT_FALSE(fps->IsTextVisible());
  fps->OnOverlayKey();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(fps->IsTextVisible());
  EXPECT_TRUE(text->GetObject()->ActiveSelf());
  EXPECT_NEAR(image->color.a, 100 / 255.0f, 1e-6f);
  fps->OnOverlayKey();
  EXPECT_FALSE(panel->ActiveSelf());
  fps->OnOverlayKey();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(fps->IsTextVisible());

  ASSERT_TRUE(game.Tap(PanelPath));
  panel->SetActive(false);  // folded, then hidden
  fps->OnOverlayKey();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(fps->IsTextVisible()) << "it comes back readable";
  game.Run(1.0);
  EXPECT_FALSE(Read().rate.empty());
}

TEST_F(FpsTest, DraggingMovesThePanelUnderTheFingerAndTheReleaseDoesNotToggle) {
  engine::Input& input = game.scene->GetInput();
  // Pressing at the panel's centre means that the panel's position must end up where the finger
  // does.
  const engine::Vector2 start = GameHarness::CanvasCentre(*panel);
  input.PointerDown(0, start);
  game.Frame();
  input.PointerMove(0, {start.x + 150, start.y - 120});
  game.Frame();
  EXPECT_TRUE(fps->IsDragging());
  // Pointer positions are absolute, so the end point does not depend on the first move, which only
  // has to turn the press into a drag.
  input.PointerMove(0, {200, -100});
  game.Frame();
  input.PointerUp(0, {200, -100});
  game.Frame();
  EXPECT_FALSE(fps->IsDragging());
  EXPECT_TRUE(fps->IsTextVisible()) << "the release ended a drag, not a tap";
  const engine::Vector3 at = panel->GetTransform().Position();
  // The finger's canvas point (200, -100) is (2, -1) in the world, a hundredth of it.
  EXPECT_NEAR(at.x, 2.0f, 1e-4f);
  EXPECT_NEAR(at.y, -1.0f, 1e-4f);
  EXPECT_EQ(at.z, 0);
  // Taps must follow the panel to its new place, not only the picture.
  EXPECT_EQ(game.scene->GetInput().Pick(*game.scene, {200, -100}), panel);
}

TEST(Pos, ShowsItsWorldPositionOverItsLocalOne) {
  engine::Scene scene;
  backend::HeadlessRunner runner(scene);
  engine::SceneObject* canvas = scene.CreateObject("Canvas");
  // The scale turns the label's local (250, -120) into the world position (2.5, -1.2), so the two
  // lines of text differ.
  canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
  engine::SceneObject* label = canvas->CreateChild("Label");
  label->GetTransform().SetLocalPosition({250, -120, 0});
  auto* text = label->CreateChild("Text")->AddComponent<engine::Text>();
  Pos* pos = label->AddComponent<Pos>();
  runner.Frame();
  EXPECT_EQ(text->text, "(2.5, -1.2, 0.0)\n(250.0, -120.0, 0.0)");
  EXPECT_NEAR(pos->GetPos().x, 2.5f, 1e-6f);
  // Moves only x and keeps y and z. The new world x is -7 * 0.01 = -0.07, which one decimal shows
  // as -0.1.
  label->GetTransform().SetLocalPosition({-7, label->GetTransform().LocalPosition().y, label->GetTransform().LocalPosition().z});
  runner.Frame();
  EXPECT_EQ(text->text, "(-0.1, -1.2, 0.0)\n(-7.0, -120.0, 0.0)");
}

}  // namespace
