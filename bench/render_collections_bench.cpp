// The first frame drawn of each collection and achievement popup, for a player who has seen
// everything (magic level 110, stage 150, every hero's materials), by the software renderer
// into memory at 1280x720, as on the popup's first opening in a battle already drawn: the
// pictures the popup needs are drawn then. Reports the time of that frame and how many
// pictures it made (the strip shows three cards of 110 or 150).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "battle/Game.h"
#include "data/ItemType.h"
#include "data/Upgrades.h"
#include "framework/GUIManager.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Buttons[] = {"Buttons/Bt_Magics", "Buttons/Bt_Monsters", "Buttons/Bt_Heroes", "Bt_Achievement"};
constexpr const char* Popups[] = {"Magics", "Monsters", "Heroes", "Achievements"};

void BM_FirstFrameOfPopup(benchmark::State& state) {
  const int popup = static_cast<int>(state.range(0));
  GameHarness game;
  game.SetPlayer([](LocalData& d) {
    d.Levels.Set(0, 110);
    d.Monster = 150;
    d.Crystal = 500;
    for (int kind = static_cast<int>(ItemType::Metal); kind <= static_cast<int>(ItemType::Antimetal); ++kind)
      d.Items.Set(kind, 30);
  });
  if (!game.Boot()) {
    state.SkipWithError(("the game did not boot: " + game.error).c_str());
    return;
  }
  game.Frame();
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game.Run(0.1);
  if (Game* battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game)) battle->autoAttack->level = -1;
  const std::string button = std::string("Canvas2d/3_Game/Game/") + Buttons[popup];
  const std::string shown = std::string("Canvas2d/4_Popup/Popups/") + Popups[popup];
  const backend::FontFiles fonts = backend::FontLocator::Find();
  backend::SdlOffscreen target(1280, 720);
  size_t pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto library = std::make_unique<art::SpriteLibrary>();
    auto drawer = std::make_unique<backend::SdlRenderer>(
        target.Renderer(), [&library](std::string_view name) { return library->Get(name); }, fonts);
    drawer->Draw(*game.scene, target.Width(), target.Height());
    const size_t battlePictures = drawer->Sprites().Count();
    game.Tap(button);
    if (!game.IsShown(shown)) {
      state.SkipWithError("the popup did not open");
      return;
    }
    state.ResumeTiming();
    drawer->Draw(*game.scene, target.Width(), target.Height());
    state.PauseTiming();
    pictures = drawer->Sprites().Count() - battlePictures;
    game.Tap(shown + "/Bt_Close");
    drawer.reset();
    library.reset();
    state.ResumeTiming();
  }
  state.SetLabel(Popups[popup]);
  state.counters["pictures"] = static_cast<double>(pictures);
}

}  // namespace

BENCHMARK(BM_FirstFrameOfPopup)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
