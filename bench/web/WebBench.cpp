// The benchmark module of the page: the heaviest battle of bench/HeaviestBattle.h (built
// through the game's own calls, headless services) drawn by the page's renderer into the
// canvas, so the page's benchmark measures the module's own work per frame (the game's frame,
// the draw list, the drawing) and the page's frame rate with it.
#include <chrono>
#include <memory>
#include <string>

#include "HeaviestBattle.h"
#include "backend/text/GlyphCache.h"
#include "backend/web/WebRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "platform/FileSystem.h"

#define ORVALITH_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

struct Bench {
  std::unique_ptr<bench::HeaviestBattle> battle;
  art::SpriteLibrary library;
  backend::GlyphCache fonts;
  std::unique_ptr<backend::WebRenderer> renderer;
  int width = 1280, height = 720;
  double logicMs = 0, drawMs = 0;
};
Bench* state = nullptr;

std::string ReadFile(const std::string& path) {
  std::string text;
  platform::FileSystem::ReadWhole(platform::FileSystem::Native(), path, text);
  return text;
}

double Now() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

/// Where the benchmark's game looks for its assets (the folder the page lends them as); a
/// constant, so it may be asked before the module is initialised.
ORVALITH_EXPORT(bench_asset_dir) const char* BenchAssetDir() { return ORVALITH_ASSET_DIR; }

/// Builds the battle: `variant` 0 the heaviest normal battle, 1 the boss mode, 2 plain.
/// 1 when it stands, 0 (the reason logged) when not.
ORVALITH_EXPORT(bench_start) int32_t BenchStart(int32_t variant, int32_t width, int32_t height) {
  state = new Bench;
  state->width = width;
  state->height = height;
  state->fonts.Load(ReadFile("/fonts/regular.ttf"), ReadFile("/fonts/bold.ttf"));
  state->renderer = std::make_unique<backend::WebRenderer>(
      [](std::string_view name) { return state->library.Get(name); },
      [](std::string_view name) { state->library.Forget(name); }, state->fonts);
  state->battle = std::make_unique<bench::HeaviestBattle>(static_cast<bench::HeaviestBattle::Variant>(variant));
  if (!state->battle->ok) {
    core::LogError("bench_start():: " + state->battle->error);
    return 0;
  }
  return 1;
}

/// One frame of the battle and its drawing; the milliseconds it took (the module's own work).
ORVALITH_EXPORT(bench_frame) double BenchFrame() {
  const double start = Now();
  state->battle->Frame();
  state->battle->ForgetSounds();
  const double drawn = Now();
  state->renderer->Draw(*state->battle->game.scene, state->width, state->height);
  const double end = Now();
  state->logicMs = drawn - start;
  state->drawMs = end - drawn;
  return end - start;
}

ORVALITH_EXPORT(bench_logic_ms) double BenchLogicMs() { return state->logicMs; }
ORVALITH_EXPORT(bench_draw_ms) double BenchDrawMs() { return state->drawMs; }
ORVALITH_EXPORT(bench_full_load) int32_t BenchFullLoad() { return state->battle->AtFullLoad() ? 1 : 0; }
ORVALITH_EXPORT(bench_shots) int32_t BenchShots() { return state->battle->ShotsInFlight(); }
ORVALITH_EXPORT(bench_pixels) const uint8_t* BenchPixels() { return state->renderer->Rgba(); }
ORVALITH_EXPORT(bench_width) int32_t BenchWidth() { return state->renderer->Width(); }
ORVALITH_EXPORT(bench_height) int32_t BenchHeight() { return state->renderer->Height(); }
/// How many scaled or turned copies of pictures were made so far, and handed out to be turned
/// as they are drawn.
ORVALITH_EXPORT(bench_copies_made) int32_t BenchCopiesMade() { return static_cast<int32_t>(state->renderer->Copies().MadeCount()); }
ORVALITH_EXPORT(bench_turned_anew) int32_t BenchTurnedAnew() { return static_cast<int32_t>(state->renderer->Copies().TurnedCount()); }
