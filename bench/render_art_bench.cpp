// Time to draw one picture of each kind from scratch (the library draws lazily, on the
// first request of a name, so this is the stall a new name costs).
#include <benchmark/benchmark.h>

#include "backend/sdl/art/SpriteLibrary.h"

namespace {

void DrawPicture(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    art::SpriteLibrary library;
    benchmark::DoNotOptimize(library.Get(name));
  }
}

BENCHMARK_CAPTURE(DrawPicture, Monster, "Monster_65")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, Boss, "Monster_150")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, Magic, "Magic_110")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, Hero, "Hero_04_Attack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, Wizard, "Wizard_Attack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, SpaceMonster, "SpaceMonster")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, PopupFrame, "PopupFrame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, BattleBackground, "Background_Battle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPicture, SpaceBackground, "Background_Space")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
