/*
 * Drives routines on one behaviour through a headless scene and checks in which frame they resume.
 * The routines push a line to the behaviour's log as they pass their waits, so the log shows both
 * order and timing. The tests start a routine, move time on with the runner and compare the log at
 * each stage. Stopping, hiding, destroying and the reuse of coroutine memory are checked the same
 * way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
 public:
  ENGINE_COMPONENT(Waiter)
  std::vector<std::string> log;
  bool flag = false;

  Routine Seconds() {
    log.push_back("start");
    co_await WaitForSeconds{0.5f};
    log.push_back("half");
    co_await WaitForSeconds{0.7f};
    log.push_back("end");
  }
  Routine Frames() {
    co_await WaitForFrames{1};
    log.push_back("frame1");
    co_await WaitForFrames{2};
    log.push_back("frame3");
  }
  Routine Condition() {
    // The lambda reads flag through this when the condition is tested, so a test can set flag
    // after the routine has started.
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
  // Started from another routine: it runs to its first wait at once, and a wait that is
  // already over is seen in the next frame's pass, not in the pass that started it.
  Routine Starter() {
    co_await WaitForSeconds{0.1f};
    log.push_back("starter");
    StartRoutine(Started());
  }
  Routine Started() {
    log.push_back("started");
    co_await WaitForSeconds{0};
    log.push_back("resumed");
    co_await WaitUntil([] { return true; });
    log.push_back("condition");
  }
  Routine Forever() {
    for (;;) {
      co_await WaitForSeconds{0.1f};
      log.push_back("tick");
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // scene must be declared first: the initialisers of runner and w both use it, and members are
  // built in declaration order.
  Scene scene;
  backend::HeadlessRunner runner{scene};
  Waiter* w = scene.CreateObject("W")->AddComponent<Waiter>();
};

TEST_F(RoutineTest, RunsAtOnceThenResumesWhenTheWaitIsOver) {
  w->StartRoutine(w->Seconds());
  EXPECT_EQ(w->log, (std::vector<std::string>{"start"}));
  runner.Run(0.4, 0.1);
  EXPECT_EQ(w->log.size(), 1u);
  runner.Frame(0.1);  // 0.5 s
  EXPECT_EQ(w->log.back(), "half");
  runner.Run(0.6, 0.1);  // 1.1 s
  EXPECT_EQ(w->log.back(), "half");
  runner.Frame(0.1);  // 1.2 s
  EXPECT_EQ(w->log.back(), "end");
}

TEST_F(RoutineTest, ScaledTimeStretchesWaits) {
  scene.Clock().timeScale = 0.5f;
  w->StartRoutine(w->Seconds());
  runner.Run(0.9, 0.1);
  EXPECT_EQ(w->log.size(), 1u);
  runner.Frame(0.1);
  EXPECT_EQ(w->log.back(), "half");
}

TEST_F(RoutineTest, FramesAndConditions) {
  w->StartRoutine(w->Frames());
  w->StartRoutine(w->Condition());
  runner.Frame();
  EXPECT_EQ(w->log, (std::vector<std::string>{"frame1"}));
  // Set between frames 1 and 2, so "flag" is logged in frame 2, while the two-frame wait begun in
  // frame 1 ends in frame 3.
  w->flag = true;
  runner.Frame();
  runner.Frame();
  EXPECT_EQ(w->log, (std::vector<std::string>{"frame1", "flag", "frame3"}));
}

TEST_F(RoutineTest, StoppedByNameByHandleAndWhenHiddenOrDestroyed) {
  w->StartRoutine(w->Forever(), "Forever");
  const RoutineHandle h = w->StartRoutine(w->Forever());
  // Both loops tick once a frame: 2 lines here, a third from the one left after the stop by name,
  // and none after the stop by handle.
  runner.Frame(0.1);
  EXPECT_EQ(w->log.size(), 2u);
  w->StopRoutine("Forever");
  runner.Frame(0.1);
  EXPECT_EQ(w->log.size(), 3u);
  w->StopRoutine(h);
  EXPECT_FALSE(w->IsRoutineRunning(h));
  runner.Frame(0.1);
  EXPECT_EQ(w->log.size(), 3u);

  w->StartRoutine(w->Forever());
  w->GetObject()->SetActive(false);
  runner.Run(0.5, 0.1);
  EXPECT_EQ(w->log.size(), 3u) << "hiding the object stops its routines";
  EXPECT_EQ(scene.Routines().RunningCount(), 0);
  EXPECT_FALSE(w->StartRoutine(w->Forever())) << "a hidden object cannot start one";

  w->GetObject()->SetActive(true);
  w->StartRoutine(w->Forever());
  scene.Destroy(w->GetObject());
  runner.Run(0.5, 0.1);
  EXPECT_EQ(scene.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, FramesComeFromAPoolOnceWarm) {
  for (int i = 0; i < 4; ++i) w->StartRoutine(w->Seconds());
  // 2 s outlasts the 1.2 s that Seconds() waits in total, so all four routines have finished and
  // their coroutine frames can serve the next round.
  runner.Run(2, 0.1);
  const size_t warm = GetRoutinePoolStats().frameAllocations;
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 4; ++i) w->StartRoutine(w->Seconds());
    runner.Run(2, 0.1);
  }
  EXPECT_EQ(GetRoutinePoolStats().frameAllocations, warm);
}

TEST_F(RoutineTest, ARoutineStartedDuringTheResumePassWaitsForTheNextFrame) {
  w->StartRoutine(w->Starter());
  runner.Frame(0.1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"starter", "started"}));
  runner.Frame(0.1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"starter", "started", "resumed"}));
  runner.Frame(0.1);
  EXPECT_EQ(w->log.back(), "condition");
}

}  // namespace
