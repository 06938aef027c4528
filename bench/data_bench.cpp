#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backend/headless/HeadlessSystem.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/PrefsSerializer.h"
#include "engine/Scene.h"
#include "framework/SoundManager.h"
#include "platform/FilePrefsStore.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Paths.h"
#include "platform/Services.h"

namespace {

/// Wires a memory store and a fixed clock for the benchmark's life; the debug log stays quiet.
struct Services {
  explicit Services(platform::PrefsStore* store) {
    saved = platform::GetServices();
    platform::GetServices().prefs = store;
    platform::GetServices().system = &system;
    core::SetLogEnabled(false);
  }
  ~Services() { platform::GetServices() = saved; }
  backend::HeadlessSystem system;
  platform::Services saved;
};

LocalData PlayerAt(int stage) {
  LocalData record = LocalData::NewPlayer();
  record.Monster = stage;
  record.Levels = {120, 90, 60, 8, 8, 6, 8, 70, 8, 8, 0};
  for (int hero = 1; hero <= 6; ++hero) record.Heroes.Add(hero);
  for (int item = 4; item <= 10; ++item) record.Items.Set(item, 12);
  record.Gold = core::Decimal::FromUInt64(123456789012345ull);
  return record;
}

// A whole start of the data manager over a stored player at the given stage: load both
// records and build every upgrade. The monster upgrade's start-up runs the stage-health rule
// once, so the time stays flat as the stage grows instead of growing with its square.
void BM_DataManagerInit(benchmark::State& state) {
  platform::MemoryPrefsStore prefs;
  Services services(&prefs);
  const int stage = static_cast<int>(state.range(0));
  PrefsSerializer::Save(MyInfo::LocalDataKey, PlayerAt(stage));
  PrefsSerializer::Save(MyInfo::LocalDataExKey, LocalDataEx::NewPlayer());
  for (auto _ : state) {
    engine::Scene scene;
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    DataManager* data = scene.CreateObject("DataManager")->AddComponent<DataManager>();
    benchmark::DoNotOptimize(data->monsterUpgrade->cost);
    core::SetLogEnabled(false);
  }
  state.SetLabel("stage " + std::to_string(stage));
}
BENCHMARK(BM_DataManagerInit)->Arg(10)->Arg(100)->Arg(683)->Arg(10000)->Arg(100000);

// The stage-health walk itself: one step per stage until the health stops changing.
void BM_StageHealth(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(MyInfo::GetBaseHealthPoint(stage));
}
BENCHMARK(BM_StageHealth)->Arg(11)->Arg(100)->Arg(362)->Arg(683)->Arg(10000);

// For contrast, the monster upgrade's start-up run once per stage below the current one, each
// run walking the stage-health rule: what the single run in MonsterUpgrade::Init avoids.
void BM_MonsterUpgradeStartPerStage(benchmark::State& state) {
  platform::MemoryPrefsStore prefs;
  Services services(&prefs);
  MyInfo info;
  info.SetMonster(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    MonsterUpgrade upgrade(info, 1, 299, 10, 80);
    for (int level = 1; level < info.Monster(); ++level) upgrade.Calculate(level);
    benchmark::DoNotOptimize(upgrade.cost);
  }
}
BENCHMARK(BM_MonsterUpgradeStartPerStage)->Arg(10)->Arg(100)->Arg(683)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// A loaded player in a scene with its sound manager, over the given store.
struct LoadedPlayer {
  explicit LoadedPlayer(platform::PrefsStore* store) : services(store) {
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    PrefsSerializer::Save(MyInfo::LocalDataKey, PlayerAt(250));
    info.Load();
    info.LoadEx();
    core::SetLogEnabled(false);
  }
  Services services;
  engine::Scene scene;
  MyInfo info;
};

// One saving operation: serialise the record, Base64 it and write it to the store.
void BM_MyInfoSave(benchmark::State& state) {
  platform::MemoryPrefsStore prefs;
  LoadedPlayer player(&prefs);
  for (auto _ : state) player.info.Save();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(prefs.Values().at(MyInfo::LocalDataKey).size()));
}
BENCHMARK(BM_MyInfoSave);

void BM_MyInfoSaveEx(benchmark::State& state) {
  platform::MemoryPrefsStore prefs;
  LoadedPlayer player(&prefs);
  for (auto _ : state) player.info.SaveEx();
}
BENCHMARK(BM_MyInfoSaveEx);

// Both records saved in one frame into the file store, as the frame sees it:
//   0 "waits, two writes": each record written and flushed to the disk before the frame goes on,
//     as saving worked before the writer thread;
//   1 "waits, one write": both records in one write, the frame waiting for it (what pausing and
//     quitting still do);
//   2 "hands over": the frame's cost now; the writer thread writes behind it, coalescing.
void BM_SaveFrameToFile(benchmark::State& state) {
  const std::string folder = platform::JoinPath(platform::TemporaryFolder(), "orvalith_data_bench");
  platform::RemoveTree(folder);
  const int mode = static_cast<int>(state.range(0));
  {
    platform::FilePrefsStore prefs(folder);
    LoadedPlayer player(&prefs);
    for (auto _ : state) {
      player.info.Save();
      if (mode == 0) prefs.Flush();
      player.info.SaveEx();
      if (mode == 2) prefs.Commit();
      else prefs.Flush();
    }
    prefs.Flush();
  }
  platform::RemoveTree(folder);
  state.SetLabel(mode == 0 ? "waits, two writes" : mode == 1 ? "waits, one write" : "hands over");
}
BENCHMARK(BM_SaveFrameToFile)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Reading the first record back: store read, Base64 decode, record read, stage health.
void BM_MyInfoLoad(benchmark::State& state) {
  platform::MemoryPrefsStore prefs;
  LoadedPlayer player(&prefs);
  for (auto _ : state) {
    player.info.Load();
    benchmark::DoNotOptimize(player.info.HealthPoint());
  }
}
BENCHMARK(BM_MyInfoLoad);

}  // namespace

BENCHMARK_MAIN();
