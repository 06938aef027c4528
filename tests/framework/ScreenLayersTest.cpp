/*
 * Checks which of the screen layers are visible after a layer is shown or hidden, after a scene
 * change and during a fade. The fixture boots a game and fetches the GUIManager that it creates,
 * so the tests can compare the visibility of all layers at once. The fade tests count frames of a
 * fixed length, because the callback is due at 0.5 s and the layer hides itself at 1.25 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/GameHarness.h"
#include "framework/GUIManager.h"
#include "framework/GameManager.h"
#include "framework/UIFadeInOut.h"
#include "front/UILobby.h"
#include "front/UITitle.h"

namespace {

using Layer = GUIManager::LayerType;

// Frames of 1/16 s add up exactly, so the fade's 0.5 s falls on a frame boundary.
constexpr double Step = 1.0 / 16;

class ScreenLayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Boot()) << game.error;
    gui = GUIManager::Instance();
    ASSERT_NE(gui, nullptr);
  }

  // Entry i is layer number i: title, lobby, battle, popup, loading and fade. Comparing the whole
  // list also catches a layer that changed without being asked to.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (int i = 0; i < GUIManager::LayerCount; ++i) shown.push_back(gui->IsShown(static_cast<Layer>(i)));
    return shown;
  }

  UIFadeInOut* Fade() const { return gui->Layer(Layer::FadeInOut)->GetComponent<UIFadeInOut>(); }

  GameHarness game;
  GUIManager* gui = nullptr;
};

TEST_F(ScreenLayersTest, StartsWithOnlyTheTitleLayer) {
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_FLOAT_EQ(gui->BaseScreenWidth(), 1280);
  EXPECT_FLOAT_EQ(gui->BaseScreenHeight(), 720);
  EXPECT_NE(gui->Get<UITitle>(Layer::Title), nullptr);
  EXPECT_NE(gui->Get<UILobby>(Layer::Lobby), nullptr);
  // Asking a layer for a component it does not carry gives null, which lets a caller notice a
  // wrong pairing of type and layer.
  EXPECT_EQ(gui->Get<UILobby>(Layer::Title), nullptr);
}

TEST_F(ScreenLayersTest, ShowingAScreenHidesOnlyTheScreensThatMustNotStayUnder) {
  struct Case {
    std::vector<bool> before;
    Layer type;
    bool visible;
    std::vector<bool> after;
  };
  const Case cases[] = {
      // The lobby hides the title and the battle.
      {{true, false, true, false, false, false}, Layer::Lobby, true, {false, true, false, false, false, false}},
      // The battle hides the lobby but leaves the title alone.
      {{true, true, false, false, false, false}, Layer::Game, true, {true, false, true, false, false, false}},
      // The title hides the lobby but leaves the battle alone.
      {{false, true, true, false, false, false}, Layer::Title, true, {true, false, true, false, false, false}},
      // Hiding a screen still hides the ones that must not stay under it.
      {{true, false, true, false, false, false}, Layer::Lobby, false, {false, false, false, false, false, false}},
      // The other layers touch nothing else.
      {{true, true, true, false, false, false}, Layer::Loading, true, {true, true, true, false, true, false}},
      {{true, true, true, true, false, false}, Layer::Popup, false, {true, true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    // Sets each layer directly and not through Show, so the hiding rules do not disturb the
    // starting state and no case depends on the one before.
    for (int i = 0; i < GUIManager::LayerCount; ++i) gui->Layer(static_cast<Layer>(i))->SetActive(c.before[i]);
    gui->Show(c.type, c.visible);
    EXPECT_EQ(Shown(), c.after) << "layer " << GUIManager::LayerName(c.type) << " := " << c.visible;
  }
}

TEST_F(ScreenLayersTest, FadeCallsBackAtHalfWayAndHidesItselfAtTheEnd) {
  int calls = 0;
  gui->FadeInOut([&] { ++calls; });
  EXPECT_TRUE(gui->IsShown(Layer::FadeInOut));
  EXPECT_EQ(gui->Layer(Layer::FadeInOut)->GetComponent<engine::Animator>()->CurrentStateName(), "FadeInOut");
  // Seven frames make 7/16 = 0.4375 s; the eighth reaches 0.5 s exactly.
  for (int frame = 1; frame < 8; ++frame) game.Frame(Step);
  EXPECT_EQ(calls, 0) << "before 0.5 s";
  game.Frame(Step);
  EXPECT_EQ(calls, 1) << "at 0.5 s";
  // Frames 9 to 19 bring the time to 19/16 = 1.1875 s, and the twentieth to 1.25 s.
  for (int frame = 9; frame < 20; ++frame) game.Frame(Step);
  EXPECT_TRUE(gui->IsShown(Layer::FadeInOut)) << "still running at 1.1875 s";
  game.Frame(Step);
  EXPECT_FALSE(gui->IsShown(Layer::FadeInOut)) << "done at 1.25 s";
  EXPECT_FALSE(Fade()->IsRunning());
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreenLayersTest, AFadeRestartedBeforeHalfWayRunsOnlyTheSecondCallback) {
  int first = 0, second = 0;
  gui->FadeInOut([&] { ++first; });
  // One frame short of the first callback. The fourteen frames before the check of the second one
  // would have passed 0.5 s for the first, had the restart not replaced it.
  for (int frame = 0; frame < 7; ++frame) game.Frame(Step);  // 0.4375 s
  gui->FadeInOut([&] { ++second; });
  for (int frame = 0; frame < 7; ++frame) game.Frame(Step);
  EXPECT_EQ(second, 0) << "0.4375 s after the second start";
  game.Frame(Step);
  EXPECT_EQ(second, 1) << "0.5 s after the second start";
  // Sixteen more frames make 1.5 s since the restart, past the end of the fade, so a late call of
  // either callback would be counted.
  game.Run(1, Step);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(gui->IsShown(Layer::FadeInOut));
}

TEST_F(ScreenLayersTest, AFadeStartedByItsOwnCallbackRunsInFull) {
  int inner = 0;
  // The inner call comes while the outer fade is still running its callback, so the outer one must
  // not clear or end what the inner one has just set up.
  gui->FadeInOut([&] { gui->FadeInOut([&] { ++inner; }); });
  game.Run(0.5, Step);
  EXPECT_TRUE(gui->IsShown(Layer::FadeInOut)) << "the second fade has just begun";
  game.Run(0.5, Step);
  EXPECT_EQ(inner, 1);
  // The second fade starts at 0.5 s and needs its full 1.25 s, so it ends at 1.75 s, the sum of
  // the three runs. Ending with the first fade would be too early.
  game.Run(0.75, Step);
  EXPECT_FALSE(gui->IsShown(Layer::FadeInOut));
}

TEST_F(ScreenLayersTest, ChangeSceneShowsTheLayerOfEachScene) {
  GameManager* manager = GameManager::Instance();
  manager->ChangeScene(GameManager::SceneType::Lobby);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false, false}));
  manager->ChangeScene(GameManager::SceneType::Game);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false}));
  // Showing the title leaves the battle alone, as the table above has it, so the way back goes
  // through the lobby, which hides the battle.
  manager->ChangeScene(GameManager::SceneType::Lobby);
  manager->ChangeScene(GameManager::SceneType::Title);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false}));
  // A value other than the scenes used above changes no layer: the title stays.
  manager->ChangeScene(static_cast<GameManager::SceneType>(7));
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, false}));
}

}  // namespace
