// Frames drawn by the software renderer into memory at 1280x720: a crowded made-up screen (a
// few hundred pictures, some turned, some partly filled, and texts), and the real game's
// heaviest battle, normal and in the boss mode (HeaviestBattle.h: ten heroes and the wizard
// under super fire, the stones, drops, a tap every frame). Reports frames per second of drawing
// (the battle's logic is timed apart, in battle_bench) with the median and 99th percentile of a
// drawn frame, resident memory, glyphs made per frame and, for the battle, heap allocations
// per drawn frame and the software renderer's picture copies (made and turned per frame, bytes
// kept). ORVALITH_BENCH_PNG=file.png writes the battle's last frame, to look at.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <SDL.h>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "battle/Game.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "framework/GUIManager.h"
#include "framework/ObjectPool.h"
#include "HeaviestBattle.h"
#include "core/AllocationCounter.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {

using bench::FrameTimes;
using bench::HeaviestBattle;

struct HeavyScene {
  HeavyScene(int images, int texts, int changingTexts) {
    canvas = scene.CreateObject("Canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    const std::vector<std::string>& names = art::SpriteLibrary::Names();
    for (int i = 0; i < images; ++i) {
      engine::SceneObject* o = canvas->CreateChild("Image");
      o->GetTransform().SetLocalPosition({static_cast<float>((i * 97) % 1200 - 600), static_cast<float>((i * 53) % 680 - 340), 0});
      if (i % 5 == 0) o->GetTransform().SetLocalRotation(static_cast<float>(i * 7 % 360));
      o->AddComponent<engine::RectTransform>()->sizeDelta = {static_cast<float>(40 + i % 80), static_cast<float>(40 + i % 60)};
      auto* image = o->AddComponent<engine::Image>();
      image->sprite = i % 4 == 3 ? std::string() : names[static_cast<size_t>(i) % names.size()];
      image->color = {1, 1, 1, i % 3 == 0 ? 0.7f : 1.0f};
      if (i % 7 == 0) {
        image->fillMethod = engine::Image::FillMethod::Radial360;
        image->fillAmount = 0.3f + static_cast<float>(i % 5) * 0.1f;
      }
    }
    for (int i = 0; i < texts; ++i) {
      engine::SceneObject* o = canvas->CreateChild("Text");
      o->GetTransform().SetLocalPosition({static_cast<float>((i * 131) % 1100 - 550), static_cast<float>((i * 71) % 640 - 320), 0});
      o->AddComponent<engine::RectTransform>()->sizeDelta = {220, 60};
      auto* text = o->AddComponent<engine::Text>();
      text->text = i % 2 ? "Gold " + std::to_string(i * 1234) : "마법 강화 " + std::to_string(i);
      text->fontSize = 20 + i % 12;
      text->outline = i % 3 == 0;
      if (i < changingTexts) changing.push_back(text);
    }
  }

  void Frame(int n) {
    for (size_t i = 0; i < changing.size(); ++i) changing[i]->SetText(std::to_string(n * 31 + static_cast<int>(i)));
    scene.Step(1.0 / 60.0);
  }

  engine::Scene scene;
  engine::SceneObject* canvas = nullptr;
  std::vector<engine::Text*> changing;
};

void Run(benchmark::State& state, int images, int texts, int changingTexts) {
  SDL_Init(0);
  core::SetLogEnabled(false);  // pictures the art does not draw yet are reported once per name
  art::SpriteLibrary library;
  backend::SdlOffscreen target(1280, 720);
  backend::SdlRenderer drawer(target.Renderer(), [&](std::string_view name) { return library.Get(name); },
                              backend::FontLocator::Find());
  HeavyScene heavy(images, texts, changingTexts);
  heavy.Frame(0);
  drawer.Draw(heavy.scene, 1280, 720);  // pictures and texts made once, before timing
  const size_t rendersBefore = drawer.Glyphs().RenderCount();
  int frame = 1;
  for (auto _ : state) {
    heavy.Frame(frame++);
    drawer.Draw(heavy.scene, 1280, 720);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rss_MiB"] = bench::ResidentMegabytes();
  state.counters["drawn"] = drawer.LastFrame().images + drawer.LastFrame().texts;
  state.counters["glyphs_made_per_frame"] =
      static_cast<double>(drawer.Glyphs().RenderCount() - rendersBefore) / static_cast<double>(frame - 1);
  core::SetLogEnabled(true);
}

void BM_RenderStaticTexts(benchmark::State& state) { Run(state, 300, 150, 0); }
void BM_RenderTenChangingTexts(benchmark::State& state) { Run(state, 300, 150, 10); }
void BM_RenderAllTextsChanging(benchmark::State& state) { Run(state, 300, 150, 150); }

BENCHMARK(BM_RenderStaticTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTenChangingTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAllTextsChanging)->Unit(benchmark::kMillisecond);

// The heaviest battle (HeaviestBattle.h) drawn every frame. Only the drawing is timed; the
// logic of the same frames is battle_bench's. fps is frames drawn per second of drawing;
// frame_fps counts the logic too, as a window would show it.
void RenderHeaviestBattle(benchmark::State& state, HeaviestBattle::Variant variant) {
  SDL_Init(0);
  core::SetLogEnabled(false);
  {
    HeaviestBattle fight(variant);
    if (!fight.ok) {
      core::SetLogEnabled(true);
      state.SkipWithError(("the battle did not start: " + fight.error).c_str());
      return;
    }
    art::SpriteLibrary library;
    backend::SdlOffscreen target(1280, 720);
    // As the program draws: the library lets go of each picture the renderer has taken in.
    backend::SdlRenderer drawer(target.Renderer(), [&](std::string_view name) { return library.Get(name); },
                                backend::FontLocator::Find(), [&](std::string_view name) { library.Forget(name); });
    auto frame = [&] {
      fight.Frame();
      fight.ForgetSounds();
    };
    // Twenty seconds drawn: the pools reach their working size, every picture and most numbers
    // are made, and the boss mode has come.
    for (int i = 0; i < 1200; ++i) {
      frame();
      drawer.Draw(*fight.game.scene, 1280, 720);
    }
    const size_t rendersBefore = drawer.Glyphs().RenderCount();
    const backend::ScaledSprites* copies = drawer.Copies();
    const size_t madeBefore = copies ? copies->MadeCount() : 0, turnedBefore = copies ? copies->TurnedCount() : 0;
    FrameTimes drawTimes, frameTimes;
    long drawAllocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
      while (!fight.AtFullLoad()) {
        frame();
        drawer.Draw(*fight.game.scene, 1280, 720);
      }
      const auto start = FrameTimes::Clock::now();
      frame();
      const int64_t before = core::AllocationCounter::Count();
      const auto from = FrameTimes::Clock::now();
      drawer.Draw(*fight.game.scene, 1280, 720);
      const auto to = FrameTimes::Clock::now();
      drawAllocations += core::AllocationCounter::Count() - before;
      drawTimes.Add(from, to);
      frameTimes.Add(start, to);
      state.SetIterationTime(std::chrono::duration<double>(to - from).count());
      ++frames;
    }
    if (const char* png = std::getenv("ORVALITH_BENCH_PNG")) target.SavePng(png);
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_median_ms"] = drawTimes.Median() / 1000;
    state.counters["draw_p99_ms"] = drawTimes.P99() / 1000;
    state.counters["frame_fps"] = 1e6 / std::max(1.0, frameTimes.Median());
    state.counters["rss_MiB"] = bench::ResidentMegabytes();
    state.counters["drawn"] = drawer.LastFrame().images + drawer.LastFrame().texts;
    state.counters["glyphs_made_per_frame"] = static_cast<double>(drawer.Glyphs().RenderCount() - rendersBefore) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(drawAllocations) / n;
    if (copies) {
      state.counters["copies_made_per_frame"] = static_cast<double>(copies->MadeCount() - madeBefore) / n;
      state.counters["turned_per_frame"] = static_cast<double>(copies->TurnedCount() - turnedBefore) / n;
      state.counters["copies_MiB"] = static_cast<double>(copies->ByteCount()) / (1024.0 * 1024.0);
      state.counters["pictures_MiB"] = static_cast<double>(drawer.Sprites().PixelBytes()) / (1024.0 * 1024.0);
      state.counters["glyphs_MiB"] = static_cast<double>(drawer.Glyphs().ByteCount()) / (1024.0 * 1024.0);
    }
    state.counters["shots"] = fight.ShotsInFlight();
    state.counters["scores"] = bench::InFlight(fight.battle->ScorePool());
    state.counters["sparks"] = bench::InFlight(fight.battle->SparkPool());
  }
  core::SetLogEnabled(true);
}

void BM_RenderHeaviestBattle(benchmark::State& state) { RenderHeaviestBattle(state, HeaviestBattle::Variant::Normal); }
void BM_RenderHeaviestBossBattle(benchmark::State& state) { RenderHeaviestBattle(state, HeaviestBattle::Variant::Boss); }
BENCHMARK(BM_RenderHeaviestBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RenderHeaviestBossBattle)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
