// The heaviest battle, headless: super automatic fire with power-stone pairs, plus one more
// wizard shot every frame, so the magic pool, the score numbers and the spark ring are all
// busy. Reports the cost of one frame of logic and the heap allocations per frame once the
// pools are warm (target 0). The third case opens the upgrade popup over it by the battle's
// button: the battle's modes pause under a popup, while the shots fired go on, every hit
// rewrites the popup's gold line and the ten rows check their buttons against the gold.
#include <benchmark/benchmark.h>

#include "battle/Game.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "framework/GUIManager.h"
#include "framework/ObjectPool.h"
#include "core/AllocationCounter.h"
#include "support/GameHarness.h"

namespace {

class HeaviestBattle {
 public:
  HeaviestBattle(bool drops, bool upgrades) {
    game.SetPlayer([](LocalData& d) {
      d.Levels.Set(0, 60);
      d.Levels.Set(1, 40);
      d.Levels.Set(2, 20);
      d.Levels.Set(3, 5);
      d.Monster = 40;
    });
    ok = game.Boot();
    if (!ok) return;
    game.Frame();
    GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
    game.Frame();
    battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game);
    ok = battle != nullptr;
    if (!ok) return;
    // Collected items are kept and used again for later drops, but a collected stone pays
    // through the player record, which is saved at once and allocates; without drops the shots,
    // score numbers and sparks alone are measured.
    if (!drops) battle->itemManager = nullptr;
    battle->isSuperAutoFire = true;
    battle->gameTimer = 1e9f;
    battle->usedPowerStone = true;
    battle->powerStoneTimer = 1e9f;
    // A monster that never dies, so the fight goes on at full load.
    DataManager::Instance()->myInfo->SetHealthPoint(core::Decimal::MaxValue());
    if (upgrades) ok = game.Tap("Canvas2d/3_Game/Game/Bt_MagicUpdate") && game.IsShown("Canvas2d/4_Popup/Popups/Upgrades");
  }

  void Frame() {
    battle->Attack();
    game.Frame(1.0 / 60.0);
    // The headless recorder keeps every sound played; emptied each frame (keeping its room) so
    // its growth is not counted against the game.
    game.runner->audio.Clear();
  }

  int ShotsInFlight() const {
    const ObjectPool* pool = battle->MagicPool();
    return static_cast<int>(pool->objectList.size() - pool->list.size());
  }
  int ScoresShown() const {
    const ObjectPool* pool = battle->ScorePool();
    return static_cast<int>(pool->objectList.size() - pool->list.size());
  }

  GameHarness game;
  Game* battle = nullptr;
  bool ok = false;
};

void BM_HeaviestBattleFrame(benchmark::State& state) {
  HeaviestBattle fight(state.range(0) != 0, state.range(1) != 0);
  if (!fight.ok) {
    state.SkipWithError(("the battle did not start or its popup did not open: " + fight.game.error).c_str());
    return;
  }
  // Thirty seconds: the pools reach their working size, and so do the kept items, which come
  // back only some twelve seconds after they drop.
  for (int i = 0; i < 1800; ++i) fight.Frame();
  const long before = core::AllocationCounter::Count();
  int64_t frames = 0;
  for (auto _ : state) {
    fight.Frame();
    ++frames;
  }
  const long allocations = core::AllocationCounter::Count() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["shots_in_flight"] = fight.ShotsInFlight();
  state.counters["scores_shown"] = fight.ScoresShown();
}
BENCHMARK(BM_HeaviestBattleFrame)
    ->ArgNames({"drops", "upgrades"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
