#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/HeadlessSystem.h"
#include "data/DataManager.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"
#include "data/MyInfo.h"
#include "data/PrefsSerializer.h"
#include "engine/Scene.h"
#include "framework/SoundManager.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Services.h"
#include "support/LogCapture.h"

/// A headless scene with an in-memory preference store and a system clock the test sets. Saved
/// records can be put in the store before the data manager starts.
class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture() {
    platform::Services& services = platform::GetServices();
    savedServices = services;
    services.prefs = &prefs;
    services.system = &system;
  }
  ~PlayerFixture() override {
    runner.reset();
    scene.reset();
    platform::GetServices() = savedServices;
  }

  void Store(const LocalData& record) { ASSERT_TRUE(PrefsSerializer::Save(MyInfo::LocalDataKey, record)); }
  void Store(const LocalDataEx& record) { ASSERT_TRUE(PrefsSerializer::Save(MyInfo::LocalDataExKey, record)); }
  std::optional<LocalData> Stored() const { return PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey); }
  std::optional<LocalDataEx> StoredEx() const { return PrefsSerializer::Load<LocalDataEx>(MyInfo::LocalDataExKey); }

  /// A player record at the given stage, otherwise new.
  static LocalData AtStage(int stage) {
    LocalData record = LocalData::NewPlayer();
    record.Monster = stage;
    return record;
  }

  /// Starts the data manager as the scene would (its creation runs Init).
  DataManager* Start() {
    scene->CreateObject("SoundManager")->AddComponent<SoundManager>();
    return scene->CreateObject("DataManager")->AddComponent<DataManager>();
  }

  /// Ends the run and starts a fresh scene over the same store (a second start).
  DataManager* Restart() {
    runner.reset();
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    runner = std::make_unique<backend::HeadlessRunner>(*scene);
    return Start();
  }

  LogCapture log;
  platform::MemoryPrefsStore prefs;
  backend::HeadlessSystem system;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  std::unique_ptr<backend::HeadlessRunner> runner = std::make_unique<backend::HeadlessRunner>(*scene);

 private:
  platform::Services savedServices;
};
