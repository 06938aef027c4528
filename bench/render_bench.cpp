// Frames drawn by the software renderer into memory at 1280x720: a crowded made-up screen (a
// few hundred pictures, some turned, some partly filled, and texts), and the real game's
// heaviest battle (booted from its scene files, entered through the lobby's Play button, tapped
// every frame under super automatic fire with power-stone pairs, so the magic, score and spark
// pools are all busy). Reports frames per second of drawing (the battle's logic is timed apart,
// in battle_bench), resident memory, texts rendered per frame and, for the battle, heap
// allocations per drawn frame and the software renderer's picture copies (made and turned per
// frame, bytes kept). ORVALITH_BENCH_PNG=file.png writes the battle's last frame, to look at.
#include <benchmark/benchmark.h>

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
#include "core/AllocationCounter.h"
#include "support/GameHarness.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct HeavyScene {
  HeavyScene(int images, int texts, int changingTexts) {
    canvas = scene.CreateObject("Canvas");
    canvas->GetTransform().localScale = {0.01f, 0.01f, 1};
    canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    const std::vector<std::string>& names = art::SpriteLibrary::Names();
    for (int i = 0; i < images; ++i) {
      engine::SceneObject* o = canvas->CreateChild("Image");
      o->GetTransform().localPosition = {static_cast<float>((i * 97) % 1200 - 600), static_cast<float>((i * 53) % 680 - 340), 0};
      if (i % 5 == 0) o->GetTransform().localRotation = static_cast<float>(i * 7 % 360);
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
      o->GetTransform().localPosition = {static_cast<float>((i * 131) % 1100 - 550), static_cast<float>((i * 71) % 640 - 320), 0};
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
  const size_t rendersBefore = drawer.Texts().RenderCount();
  int frame = 1;
  for (auto _ : state) {
    heavy.Frame(frame++);
    drawer.Draw(heavy.scene, 1280, 720);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rss_MiB"] = ResidentMegabytes();
  state.counters["drawn"] = drawer.LastFrame().images + drawer.LastFrame().texts;
  state.counters["text_renders_per_frame"] =
      static_cast<double>(drawer.Texts().RenderCount() - rendersBefore) / static_cast<double>(frame - 1);
  core::SetLogEnabled(true);
}

void BM_RenderStaticTexts(benchmark::State& state) { Run(state, 300, 150, 0); }
void BM_RenderTenChangingTexts(benchmark::State& state) { Run(state, 300, 150, 10); }
void BM_RenderAllTextsChanging(benchmark::State& state) { Run(state, 300, 150, 150); }

BENCHMARK(BM_RenderStaticTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTenChangingTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAllTextsChanging)->Unit(benchmark::kMillisecond);

int InFlight(const ObjectPool* pool) {
  return pool ? static_cast<int>(pool->objectList.size() - pool->list.size()) : 0;
}

class HeaviestBattle {
 public:
  HeaviestBattle() {
    game.SetPlayer([](LocalData& d) {
      d.Gold = core::Decimal::FromInt32(1000);
      d.Levels.Set(0, 60);
      d.Levels.Set(1, 40);
      d.Levels.Set(2, 20);
      d.Levels.Set(3, 5);
      for (int32_t hero = 1; hero <= 10; ++hero) d.Heroes.Add(hero);
      d.Monster = 40;
    });
    if (!game.Boot()) return;
    game.Frame();
    // A returning player: the caution notice, then the lobby, then Play, past the fade.
    game.Tap("Canvas2d/1_Title/Title/Notice/Button");
    game.Run(1.5);
    if (!game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start")) return;
    game.Run(1.5);
    battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game);
    tapArea = game.Find("Canvas2d/3_Game/Game/TapArea");
    if (!battle || !tapArea || !tapArea->ActiveInHierarchy()) return;
    tapPoint = GameHarness::CanvasCentre(*tapArea);
    battle->isSuperAutoFire = true;
    battle->gameTimer = 1e9f;
    battle->usedPowerStone = true;
    battle->powerStoneTimer = 1e9f;
    // A monster that never dies, so the fight goes on at full load.
    DataManager::Instance()->myInfo->SetHealthPoint(core::Decimal::MaxValue());
    ok = true;
  }

  void Frame() {
    game.scene->GetInput().Tap(tapPoint);
    game.Frame(1.0 / 60.0);
    game.runner->audio.Clear();
  }

  GameHarness game;
  Game* battle = nullptr;
  engine::SceneObject* tapArea = nullptr;
  engine::Vector2 tapPoint;
  bool ok = false;
};

void BM_RenderHeaviestBattle(benchmark::State& state) {
  SDL_Init(0);
  core::SetLogEnabled(false);
  {
    HeaviestBattle fight;
    if (!fight.ok) {
      core::SetLogEnabled(true);
      state.SkipWithError(("the battle did not start: " + fight.game.error).c_str());
      return;
    }
    art::SpriteLibrary library;
    backend::SdlOffscreen target(1280, 720);
    backend::SdlRenderer drawer(target.Renderer(), [&](std::string_view name) { return library.Get(name); },
                                backend::FontLocator::Find());
    // Five seconds: the pools reach their working size, every picture and most numbers are made.
    for (int i = 0; i < 300; ++i) {
      fight.Frame();
      drawer.Draw(*fight.game.scene, 1280, 720);
    }
    const size_t rendersBefore = drawer.Texts().RenderCount();
    const backend::ScaledSprites* copies = drawer.Copies();
    const size_t madeBefore = copies ? copies->MadeCount() : 0, turnedBefore = copies ? copies->TurnedCount() : 0;
    long drawAllocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
      state.PauseTiming();
      fight.Frame();
      state.ResumeTiming();
      const long before = core::AllocationCounter::Count();
      drawer.Draw(*fight.game.scene, 1280, 720);
      drawAllocations += core::AllocationCounter::Count() - before;
      ++frames;
    }
    if (const char* png = std::getenv("ORVALITH_BENCH_PNG")) target.SavePng(png);
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rss_MiB"] = ResidentMegabytes();
    state.counters["drawn"] = drawer.LastFrame().images + drawer.LastFrame().texts;
    state.counters["text_renders_per_frame"] = static_cast<double>(drawer.Texts().RenderCount() - rendersBefore) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(drawAllocations) / n;
    if (copies) {
      state.counters["copies_made_per_frame"] = static_cast<double>(copies->MadeCount() - madeBefore) / n;
      state.counters["turned_per_frame"] = static_cast<double>(copies->TurnedCount() - turnedBefore) / n;
      state.counters["copies_MiB"] = static_cast<double>(copies->ByteCount()) / (1024.0 * 1024.0);
    }
    state.counters["shots"] = InFlight(fight.battle->MagicPool());
    state.counters["scores"] = InFlight(fight.battle->ScorePool());
    state.counters["sparks"] = InFlight(fight.battle->SparkPool());
  }
  core::SetLogEnabled(true);
}

BENCHMARK(BM_RenderHeaviestBattle)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
