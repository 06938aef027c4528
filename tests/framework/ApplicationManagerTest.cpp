/*
 * Runs ApplicationManager in a headless scene with test services in place of the global ones, and
 * checks what it asks of the system at start and when it saves. Saves are counted as writes to the
 * in-memory preferences, and messages are read from a captured log.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/HeadlessSystem.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "framework/ApplicationManager.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "support/LogCapture.h"

namespace {

class ApplicationManagerTest : public ::testing::Test {
 protected:
  ApplicationManagerTest() : saved(platform::GetServices()) {
    // The global services now point at members of this fixture, so the destructor has to put the
    // saved ones back before those members are gone.
    platform::GetServices() = {&prefs, &system, &random};
  }
  ~ApplicationManagerTest() override { platform::GetServices() = saved; }

  platform::Services saved;
  platform::MemoryPrefsStore prefs;
  backend::HeadlessSystem system;
  platform::RandomSource random{7};
  LogCapture log;
  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
};

TEST_F(ApplicationManagerTest, InitKeepsTheScreenAwakeAndAsksForTheWindow) {
  scene.CreateObject("ApplicationManager")->AddComponent<ApplicationManager>();
  // No frame has been run: adding the component is enough to initialise it.
  EXPECT_TRUE(log.Contains("ApplicationManager.Init():: Initialize Application Manager..."));
  EXPECT_EQ(system.sleepTimeout, -1);
  EXPECT_EQ(system.resolutionWidth, 1280);
  EXPECT_EQ(system.resolutionHeight, 720);
}

TEST_F(ApplicationManagerTest, EveryPauseSavesAndResumingOnlyLogs) {
  scene.CreateObject("ApplicationManager")->AddComponent<ApplicationManager>();
  MyInfo* info = DataManager::Instance()->myInfo.get();
  ASSERT_NE(info, nullptr);
  // Starting up may write too, so the tests count from here and not from zero.
  const int writesAfterStart = prefs.Writes();

  // Gold set through the property is not saved until something saves the record.
  info->SetGold(core::Decimal::FromUInt64(1234));
  scene.ApplicationPause(true);
  EXPECT_EQ(prefs.Writes(), writesAfterStart + 1);
  EXPECT_TRUE(log.Contains("ApplicationManager::OnApplicationPause():: Game is paused" + std::string(59, '.')));
  // Pausing also logs the quit message, yet the whole pause makes just one write.
  EXPECT_TRUE(log.Contains("ApplicationManager::OnApplicationQuit():: Game is quit" + std::string(59, '.')));

  scene.ApplicationPause(false);
  EXPECT_EQ(prefs.Writes(), writesAfterStart + 1);
  EXPECT_TRUE(log.Contains("ApplicationManager::OnApplicationPause():: Game is unpaused" + std::string(55, '.')));

  scene.ApplicationPause(true);
  // Nothing was changed since the last save, and the pause writes all the same.
  EXPECT_EQ(prefs.Writes(), writesAfterStart + 2);

  // The saved record carries the gold: a fresh start reads it back.
  MyInfo reloaded;
  reloaded.Load();
  EXPECT_EQ(reloaded.Gold(), core::Decimal::FromUInt64(1234));
}

TEST_F(ApplicationManagerTest, QuitSavesOnce) {
  scene.CreateObject("ApplicationManager")->AddComponent<ApplicationManager>();
  // Makes sure the data manager exists before the count is taken, so that writes from creating it
  // are not put down to the quit.
  DataManager::Instance();
  const int before = prefs.Writes();
  scene.ApplicationQuit();
  EXPECT_EQ(prefs.Writes(), before + 1);
}

}  // namespace
