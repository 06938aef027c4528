// Frames of a crowded screen drawn by the software renderer into memory: a few hundred
// pictures (some turned, some partly filled) and texts, as the busiest screens of the game.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include <SDL.h>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "core/Log.h"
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

}  // namespace

BENCHMARK_MAIN();
