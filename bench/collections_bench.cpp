// The collection and achievement popups of a player who has seen everything (magic level 110,
// stage 150, every hero's materials), opened from the battle's buttons: the frame whose press
// opens a popup for the first time, which makes its cards and their display figures, and the
// frame that opens it again, which only refreshes them. Reports the time of that frame and the
// heap allocations in it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/Game.h"
#include "data/ItemType.h"
#include "data/Upgrades.h"
#include "framework/GUIManager.h"
#include "core/AllocationCounter.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Buttons[] = {"Buttons/Bt_Magics", "Buttons/Bt_Monsters", "Buttons/Bt_Heroes", "Bt_Achievement"};
constexpr const char* Popups[] = {"Magics", "Monsters", "Heroes", "Achievements"};

std::unique_ptr<GameHarness> BootVeteran() {
  auto game = std::make_unique<GameHarness>();
  game->SetPlayer([](LocalData& d) {
    d.Levels.Set(0, 110);
    d.Monster = 150;
    d.Crystal = 500;
    for (int kind = static_cast<int>(ItemType::Metal); kind <= static_cast<int>(ItemType::Antimetal); ++kind)
      d.Items.Set(kind, 30);
  });
  if (!game->Boot()) return nullptr;
  game->Frame();
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game->Run(0.1);
  // The wizard keeps still: its automatic shots would pay gold and save in the frames measured.
  if (Game* battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game)) battle->autoAttack->level = -1;
  return game;
}

std::string ButtonPath(int popup) { return std::string("Canvas2d/3_Game/Game/") + Buttons[popup]; }
std::string ClosePath(int popup) { return std::string("Canvas2d/4_Popup/Popups/") + Popups[popup] + "/Bt_Close"; }

void BM_OpenPopupFirstTime(benchmark::State& state) {
  const int popup = static_cast<int>(state.range(0));
  const std::string button = ButtonPath(popup);
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<GameHarness> game = BootVeteran();
    if (!game) {
      state.SkipWithError("the game did not boot");
      return;
    }
    game->runner->audio.events.reserve(game->runner->audio.events.size() + 100);
    const int64_t before = core::AllocationCounter::Count();
    state.ResumeTiming();
    game->Tap(button);
    state.PauseTiming();
    allocations += core::AllocationCounter::Count() - before;
    if (!game->IsShown(std::string("Canvas2d/4_Popup/Popups/") + Popups[popup])) state.SkipWithError("the popup did not open");
    game.reset();
    state.ResumeTiming();
  }
  state.SetLabel(Popups[popup]);
  state.counters["allocs/open"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_ReopenPopup(benchmark::State& state) {
  const int popup = static_cast<int>(state.range(0));
  const std::string button = ButtonPath(popup), close = ClosePath(popup);
  std::unique_ptr<GameHarness> game = BootVeteran();
  if (!game) {
    state.SkipWithError("the game did not boot");
    return;
  }
  game->Tap(button);
  game->Tap(close);
  long allocations = 0;
  for (auto _ : state) {
    game->runner->audio.Clear();
    const int64_t before = core::AllocationCounter::Count();
    game->Tap(button);
    allocations += core::AllocationCounter::Count() - before;
    state.PauseTiming();
    game->Tap(close);
    state.ResumeTiming();
  }
  state.SetLabel(Popups[popup]);
  state.counters["allocs/open"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_OpenPopupFirstTime)->DenseRange(0, 3)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenPopup)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
