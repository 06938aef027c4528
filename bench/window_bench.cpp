// The battle as the game runs it in its window: a real SDL window (on a virtual display such as
// Xvfb where there is none), drawn by the renderer the game would pick on this machine (the same
// probe and choice; ORVALITH_RENDERER forces one, as for the game), frames uncapped (no vsync,
// no wait) so a frame's cost shows. Each frame steps the game's logic, then draws and presents,
// as the game's main loop does. At 1, 2 and all the cores the process may use (the benchmark
// pins itself before the window and its drawing threads are made).
//
// Variants (HeaviestBattle.h): the heaviest battle, normal and in the boss mode; the tapping
// heaviest (no super fire, every other boost, ten heroes, a tap every frame, drops); the late
// game, a player's own save from the automatic player (ORVALITH_LATE_SAVE=FILE, written by
// `orvalith_sim --save-to FILE`; skipped without it) in normal play; and the same normal play at
// stage 1 (a new player), to see how the cost grows with progress.
//
// Reported from the same run: cpu_ms (CPU time of the whole process a frame, every thread, so a
// drawing thread's or a driver's work counts), fps (frames a second of wall time), the median
// and 99th percentile of a frame, of its logic (timed right after the frame before was drawn,
// as the game runs it) and of its drawing, heap allocations per frame (logic and drawing),
// resident memory, shots in flight, the stage and heroes, and the renderer (1 when drawing in
// software) with the reason in the label. And a control for the logic's figure: the same
// logic undrawn, each frame after a pause as long as a drawn frame (logic_paused_*), since
// time alone lets a busy machine empty the caches the logic uses.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include <SDL.h>

#include "Cores.h"
#include "HeaviestBattle.h"
#include "backend/sdl/FontLocator.h"
#include "backend/sdl/RendererProbe.h"
#include "backend/sdl/ScaledSprites.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/SdlRunner.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "core/AllocationCounter.h"
#include "core/Log.h"
#include "platform/FileSystem.h"
#include "platform/MemoryPolicy.h"
#include "platform/PrefsFile.h"

namespace {

using bench::FrameTimes;
using bench::HeaviestBattle;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game's own choice, made once per run of the program (the probe is a child process).
const backend::RendererChoice& GameChoice() {
  static const backend::RendererChoice choice = [] {
    backend::RendererRequest asked = backend::RendererRequest::Auto;
    if (const char* setting = std::getenv("ORVALITH_RENDERER"))
      asked = backend::ParseRendererRequest(setting).value_or(backend::RendererRequest::Auto);
    std::string source;
    std::optional<backend::RendererProbeAnswer> answer;
    if (asked == backend::RendererRequest::Auto) {
      backend::RendererProbe probe;
      probe.Start("");
      answer = probe.Answer(10000, &source);
    }
    return backend::ChooseRenderer(asked, "ORVALITH_RENDERER", answer, source);
  }();
  return choice;
}

enum class Save { None, Late };

void WindowFrames(benchmark::State& state, HeaviestBattle::Variant variant, Save save) {
  std::map<std::string, std::string> store;
  if (save == Save::Late) {
    const char* path = std::getenv("ORVALITH_LATE_SAVE");
    if (!path || !path[0]) {
      state.SkipWithError("no late-game save: set ORVALITH_LATE_SAVE to a store of orvalith_sim --save-to");
      return;
    }
    platform::PrefsFile::Read read = platform::PrefsFile::ReadFile(platform::FileSystem::Native(), path);
    if (read.outcome != platform::PrefsFile::Read::Outcome::Good) {
      state.SkipWithError(("cannot read the late-game save " + std::string(path)).c_str());
      return;
    }
    store = std::move(read.values);
  }
  bench::PinnedCores pinned(static_cast<int>(state.range(0)));
  const backend::RendererChoice& choice = GameChoice();
  SDL_Init(0);
  core::SetLogEnabled(false);
  std::string error;
  if (!backend::SdlRunner::StartVideo(&error)) {
    core::SetLogEnabled(true);
    state.SkipWithError(("no display for a window: " + error).c_str());
    return;
  }
  {
    // The window opens once the game is built, before its title shows, as in the game's own
    // program: the pictures the game says it will show soon are drawn ahead from then on.
    art::SpriteLibrary library;
    std::optional<backend::SdlRunner> window;
    auto open = [&](engine::Scene& scene) {
      window.emplace(scene, nullptr, nullptr);
      backend::WindowDrawing drawing;
      drawing.choice = choice;
      drawing.uncapped = true;
      drawing.drawAhead = [&](std::string_view name) { return library.DrawAhead(name); };
      return window->Open([&](std::string_view name) { return library.Get(name); }, backend::FontLocator::Find(),
                          &error, [&](std::string_view name) { library.Forget(name); }, drawing);
    };
    HeaviestBattle fight(variant, store, open);
    // The window goes before the game's scene.
    struct Closing {
      std::optional<backend::SdlRunner>& window;
      ~Closing() { window.reset(); }
    } closing{window};
    if (!fight.ok) {
      core::SetLogEnabled(true);
      state.SkipWithError((error.empty() ? "the battle did not start: " + fight.error : error).c_str());
      return;
    }
    backend::SdlRunner& runner = *window;
    // The heap gives memory back as the game's own program has it once its window shows.
    platform::ReturnLargeBlocksWhenFreed();
    auto frame = [&] {
      fight.Frame();
      fight.ForgetSounds();
    };
    // Eighteen seconds of play undrawn (the pools reach their working size, the boss mode
    // comes), then two drawn, so every picture and most numbers are made.
    for (int i = 0; i < 1080; ++i) frame();
    for (int i = 0; i < 120; ++i) {
      frame();
      runner.DrawAndPresent();
    }
    FrameTimes frameTimes, logicTimes, drawTimes;
    double cpu = 0, wall = 0;
    int64_t allocations = 0, frames = 0;
    double shots = 0;
    for (auto _ : state) {
      while (!fight.AtFullLoad()) {
        frame();
        runner.DrawAndPresent();
      }
      const double cpuFrom = ProcessCpuSeconds();
      const int64_t allocationsFrom = core::AllocationCounter::Count();
      const auto from = FrameTimes::Clock::now();
      fight.Frame();
      const auto stepped = FrameTimes::Clock::now();
      const int64_t allocationsStepped = core::AllocationCounter::Count();
      fight.ForgetSounds();  // the headless recorder's, not the game's
      const int64_t allocationsDrawFrom = core::AllocationCounter::Count();
      const auto drawFrom = FrameTimes::Clock::now();
      runner.DrawAndPresent();
      const auto to = FrameTimes::Clock::now();
      allocations += (allocationsStepped - allocationsFrom) + (core::AllocationCounter::Count() - allocationsDrawFrom);
      cpu += ProcessCpuSeconds() - cpuFrom;
      const double seconds = std::chrono::duration<double>((stepped - from) + (to - drawFrom)).count();
      wall += seconds;
      logicTimes.Add(from, stepped);
      drawTimes.Add(drawFrom, to);
      frameTimes.Add(from, from + ((stepped - from) + (to - drawFrom)));
      state.SetIterationTime(seconds);
      ++frames;
      shots += fight.ShotsInFlight();
    }
    // The control: the same logic with nothing drawn, each frame after a pause as long as a
    // drawn frame's median, spent spinning on the clock. On a machine whose last-level cache
    // other programs share, that pause alone empties the caches the logic left; what the logic
    // costs beyond this control is what drawing itself takes from it.
    FrameTimes pausedTimes;
    const auto pause = std::chrono::duration_cast<FrameTimes::Clock::duration>(
        std::chrono::duration<double, std::micro>(drawTimes.Median()));
    for (int i = 0; i < 200; ++i) {
      while (!fight.AtFullLoad()) frame();
      const auto until = FrameTimes::Clock::now() + pause;
      while (FrameTimes::Clock::now() < until) {
      }
      const auto from = FrameTimes::Clock::now();
      fight.Frame();
      pausedTimes.Add(from, FrameTimes::Clock::now());
      fight.ForgetSounds();
    }
    const double n = frames ? static_cast<double>(frames) : 1;
    state.counters["cores"] = bench::PinnedCores::Count();
    state.counters["cpu_ms"] = cpu / n * 1000;
    state.counters["fps"] = wall > 0 ? n / wall : 0;
    state.counters["frame_median_ms"] = frameTimes.Median() / 1000;
    state.counters["frame_p99_ms"] = frameTimes.P99() / 1000;
    state.counters["logic_median_us"] = logicTimes.Median();
    state.counters["logic_p99_us"] = logicTimes.P99();
    state.counters["logic_paused_median_us"] = pausedTimes.Median();
    state.counters["logic_paused_p99_us"] = pausedTimes.P99();
    state.counters["draw_median_ms"] = drawTimes.Median() / 1000;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["rss_MiB"] = bench::ResidentMegabytes();
    // What of it the renderer's bounded stores hold: the pictures' kept pixels and their copies.
    if (backend::SdlRenderer* drawer = runner.Renderer()) {
      state.counters["pictures_MiB"] = static_cast<double>(drawer->Sprites().PixelBytes()) / (1 << 20);
      const backend::ScaledSprites* copies = drawer->Copies();
      state.counters["copies_MiB"] = copies ? static_cast<double>(copies->Bytes()) / (1 << 20) : 0;
    }
    state.counters["shots"] = shots / n;
    state.counters["stage"] = fight.Stage();
    state.counters["heroes"] = fight.Heroes();
    state.counters["software"] = runner.DrawsInSoftware() ? 1 : 0;
    state.SetLabel(choice.why);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  core::SetLogEnabled(true);
}

using Variant = HeaviestBattle::Variant;
void BM_WindowHeaviestBattle(benchmark::State& state) { WindowFrames(state, Variant::Normal, Save::None); }
void BM_WindowHeaviestBossBattle(benchmark::State& state) { WindowFrames(state, Variant::Boss, Save::None); }
void BM_WindowTappingHeaviestBattle(benchmark::State& state) { WindowFrames(state, Variant::Tapping, Save::None); }
void BM_WindowLateGame(benchmark::State& state) { WindowFrames(state, Variant::Played, Save::Late); }
void BM_WindowStageOne(benchmark::State& state) { WindowFrames(state, Variant::Played, Save::None); }

// cores 0: all the process may use.
#define ORVALITH_WINDOW_BENCH(name) \
  BENCHMARK(name)->ArgName("cores")->Arg(1)->Arg(2)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2)
ORVALITH_WINDOW_BENCH(BM_WindowHeaviestBattle);
ORVALITH_WINDOW_BENCH(BM_WindowHeaviestBossBattle);
ORVALITH_WINDOW_BENCH(BM_WindowTappingHeaviestBattle);
ORVALITH_WINDOW_BENCH(BM_WindowLateGame);
ORVALITH_WINDOW_BENCH(BM_WindowStageOne);

}  // namespace

int main(int argc, char** argv) {
  // The renderer probe's child is this program too.
  if (argc == 2 && std::string_view(argv[1]) == backend::RendererProbe::ProbeOption)
    return backend::RendererProbe::RunAsChild();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
