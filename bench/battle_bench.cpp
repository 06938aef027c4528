// The battle's logic, headless:
// - the heaviest battle (HeaviestBattle.h), in the normal mode and in the boss mode, and the
//   tapping heaviest: median and 99th percentile of one frame, heap allocations per frame once
//   warm (target 0), resident memory, shots in flight;
// - the same frames with the caches emptied before each (ColdCaches: a buffer larger than the
//   last-level cache written between frames, as drawing a frame in software does to the
//   logic's data): what the logic costs for the memory it touches, without a window;
// - a sweep of shots in flight (100, 1,000, 10,000) kept up by the wizard's own fire call,
//   to show how a frame's cost grows with them;
// - the battle under the upgrade popup, opened by the battle's button;
// - the game speed of a normal tapping battle (TappingPlayer.h): game seconds per second of
//   real time, with a tap every frame and with a tap every sixth frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "HeaviestBattle.h"
#include "core/AllocationCounter.h"
#include "support/TappingPlayer.h"

namespace {

using bench::FrameTimes;
using bench::HeaviestBattle;

void Report(benchmark::State& state, FrameTimes& times, int64_t allocations, int64_t frames) {
  state.counters["median_us"] = times.Median();
  state.counters["p99_us"] = times.P99();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["rss_MiB"] = bench::ResidentMegabytes();
}

// Writes and reads a buffer larger than any last-level cache, so the next frame's logic finds
// none of its data in a cache.
class CacheFlusher {
 public:
  static constexpr size_t Bytes = 96u << 20;
  CacheFlusher() : buffer(Bytes, 1) {}
  void Flush() {
    ++round;
    for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<unsigned char>(buffer[i] + round);
    benchmark::DoNotOptimize(buffer.data());
  }

 private:
  std::vector<unsigned char> buffer;
  unsigned char round = 0;
};

// Frames are timed one by one while the battle is at full load; the frames in between (a boss
// mode starting again, a boost bought again) run untimed. `cold`: the caches are emptied before
// each timed frame.
void HeaviestBattleFrames(benchmark::State& state, HeaviestBattle::Variant variant, bool cold) {
  HeaviestBattle fight(variant);
  if (!fight.ok) {
    state.SkipWithError(("the battle did not start: " + fight.error).c_str());
    return;
  }
  // Three minutes: the pools reach their working size, and so do the kept items, which come
  // back only some twelve seconds after they drop and reach their most in play only slowly;
  // the boss mode has come and gone several times.
  for (int i = 0; i < 3 * 60 * 60; ++i) {
    fight.Frame();
    fight.ForgetSounds();
  }
  std::unique_ptr<CacheFlusher> flusher = cold ? std::make_unique<CacheFlusher>() : nullptr;
  FrameTimes times;
  int64_t allocations = 0;
  int64_t frames = 0;
  double shots = 0;
  for (auto _ : state) {
    while (!fight.AtFullLoad()) {
      fight.Frame();
      fight.ForgetSounds();
    }
    if (flusher) flusher->Flush();
    const int64_t before = core::AllocationCounter::Count();
    const auto from = FrameTimes::Clock::now();
    fight.Frame();
    const auto to = FrameTimes::Clock::now();
    allocations += core::AllocationCounter::Count() - before;
    times.Add(from, to);
    state.SetIterationTime(std::chrono::duration<double>(to - from).count());
    ++frames;
    shots += fight.ShotsInFlight();
    fight.ForgetSounds();
  }
  flusher.reset();  // not the game's memory
  Report(state, times, allocations, frames);
  state.counters["shots_in_flight"] = frames ? shots / static_cast<double>(frames) : 0;
  state.counters["scores_shown"] = bench::InFlight(fight.battle->ScorePool());
}

using Variant = HeaviestBattle::Variant;
void BM_HeaviestBattle(benchmark::State& state) { HeaviestBattleFrames(state, Variant::Normal, false); }
void BM_HeaviestBossBattle(benchmark::State& state) { HeaviestBattleFrames(state, Variant::Boss, false); }
void BM_TappingHeaviestBattle(benchmark::State& state) { HeaviestBattleFrames(state, Variant::Tapping, false); }
void BM_HeaviestBattleColdCaches(benchmark::State& state) { HeaviestBattleFrames(state, Variant::Normal, true); }
void BM_HeaviestBossBattleColdCaches(benchmark::State& state) { HeaviestBattleFrames(state, Variant::Boss, true); }
void BM_TappingHeaviestBattleColdCaches(benchmark::State& state) { HeaviestBattleFrames(state, Variant::Tapping, true); }
BENCHMARK(BM_HeaviestBattle)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_HeaviestBossBattle)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_TappingHeaviestBattle)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_HeaviestBattleColdCaches)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1500);
BENCHMARK(BM_HeaviestBossBattleColdCaches)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1500);
BENCHMARK(BM_TappingHeaviestBattleColdCaches)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1500);

// Times `frame` once warm: median and 99th percentile, allocations per frame, shots in flight.
template <class FrameFn>
void TimeFrames(benchmark::State& state, HeaviestBattle& fight, FrameFn frame, int warmFrames) {
  for (int i = 0; i < warmFrames; ++i) {
    frame();
    fight.ForgetSounds();
  }
  FrameTimes times;
  int64_t allocations = 0;
  int64_t frames = 0;
  double shots = 0;
  for (auto _ : state) {
    const int64_t before = core::AllocationCounter::Count();
    const auto from = FrameTimes::Clock::now();
    frame();
    const auto to = FrameTimes::Clock::now();
    allocations += core::AllocationCounter::Count() - before;
    times.Add(from, to);
    state.SetIterationTime(std::chrono::duration<double>(to - from).count());
    ++frames;
    shots += bench::InFlight(fight.battle->MagicPool());
    fight.ForgetSounds();
  }
  Report(state, times, allocations, frames);
  state.counters["shots_in_flight"] = frames ? shots / static_cast<double>(frames) : 0;
}

// The wizard fires (Game::Attack, as a tap or super fire does) until the given number of shots
// is in flight, every frame; each shot that lands pays, sparks and sounds as usual.
void BM_ShotsInFlight(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  HeaviestBattle fight(HeaviestBattle::Variant::Plain);
  if (!fight.ok) {
    state.SkipWithError(("the battle did not start: " + fight.error).c_str());
    return;
  }
  Game* battle = fight.battle;
  TimeFrames(state, fight, [&] {
    while (bench::InFlight(battle->MagicPool()) < wanted) battle->Attack();
    fight.game.Frame(HeaviestBattle::Step);
  }, 300);
}
BENCHMARK(BM_ShotsInFlight)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

// The upgrade popup over the battle, opened by the battle's button. The battle's modes pause
// under a popup while the shots in flight go on; the wizard fires one more shot a frame
// (Game::Attack), every hit rewrites the popup's gold line and the ten rows check their
// buttons against the gold. `popup` 0 is the same battle without the popup.
void BM_BattleUnderUpgradePopup(benchmark::State& state) {
  HeaviestBattle fight(HeaviestBattle::Variant::Plain);
  if (!fight.ok) {
    state.SkipWithError(("the battle did not start: " + fight.error).c_str());
    return;
  }
  if (state.range(0) != 0 && !(fight.game.Tap("Canvas2d/3_Game/Game/Bt_MagicUpdate") &&
                               fight.game.IsShown("Canvas2d/4_Popup/Popups/Upgrades"))) {
    state.SkipWithError("the upgrade popup did not open");
    return;
  }
  Game* battle = fight.battle;
  TimeFrames(state, fight, [&] {
    battle->Attack();
    fight.game.Frame(HeaviestBattle::Step);
  }, 1800);
}
BENCHMARK(BM_BattleUnderUpgradePopup)->ArgName("popup")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2);

// Five game minutes of the tapping player; x_real_time is game time over the time it took.
void BM_NormalTappingBattle(benchmark::State& state) {
  const int tapEvery = static_cast<int>(state.range(0));
  constexpr double GameSeconds = 300;
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      GameHarness game(20240611);
      TappingPlayer player(game, tapEvery);
      if (!player.Start()) {
        state.SkipWithError(("the battle did not start: " + game.error).c_str());
        return;
      }
      state.ResumeTiming();
      const auto from = FrameTimes::Clock::now();
      player.Play(GameSeconds);
      wall += std::chrono::duration<double>(FrameTimes::Clock::now() - from).count();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["x_real_time"] = GameSeconds * static_cast<double>(state.iterations()) / wall;
  state.counters["frame_us"] = wall / (GameSeconds * 60 * static_cast<double>(state.iterations())) * 1e6;
}
BENCHMARK(BM_NormalTappingBattle)->ArgName("tap_every_frames")->Arg(1)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
