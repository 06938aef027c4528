// The benchmark module of the page: the heaviest battle of bench/HeaviestBattle.h (built
// through the game's own calls, headless services) drawn by either of the page's renderers
// (the draw buffer the page's WebGL2 draws, or the module's compositor), so the page's
// benchmark measures the module's own work per frame (the game's frame, the draw list, the
// drawing or its buffer) and the page's frame rate with it.
#include <chrono>
#include <memory>
#include <string>

#include "HeaviestBattle.h"
#include "backend/text/GlyphCache.h"
#include "backend/web/WebGlRenderer.h"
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
  std::unique_ptr<backend::WebGlRenderer> glRenderer;
  int width = 1280, height = 720;
  double logicMs = 0, drawMs = 0;
};
Bench* state = nullptr;
bool useGl = false;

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

/// Before bench_start: 1 draws through the page's WebGL2 (bench_gl_*), 0 with the compositor.
ORVALITH_EXPORT(bench_use_gl) void BenchUseGl(int32_t on) { useGl = on != 0; }

/// Builds the battle: `variant` 0 the heaviest normal battle, 1 the boss mode, 2 plain.
/// 1 when it stands, 0 (the reason logged) when not.
ORVALITH_EXPORT(bench_start) int32_t BenchStart(int32_t variant, int32_t width, int32_t height) {
  state = new Bench;
  state->width = width;
  state->height = height;
  state->fonts.Load(ReadFile("/fonts/regular.ttf"), ReadFile("/fonts/bold.ttf"));
  const auto pictures = [](std::string_view name) { return state->library.Get(name); };
  const auto forget = [](std::string_view name) { state->library.Forget(name); };
  if (useGl) state->glRenderer = std::make_unique<backend::WebGlRenderer>(pictures, forget, state->fonts);
  else state->renderer = std::make_unique<backend::WebRenderer>(pictures, forget, state->fonts);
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
  if (state->glRenderer) state->glRenderer->Draw(*state->battle->game.scene, state->width, state->height);
  else state->renderer->Draw(*state->battle->game.scene, state->width, state->height);
  const double end = Now();
  state->logicMs = drawn - start;
  state->drawMs = end - drawn;
  return end - start;
}

ORVALITH_EXPORT(bench_logic_ms) double BenchLogicMs() { return state->logicMs; }
ORVALITH_EXPORT(bench_draw_ms) double BenchDrawMs() { return state->drawMs; }
ORVALITH_EXPORT(bench_full_load) int32_t BenchFullLoad() { return state->battle->AtFullLoad() ? 1 : 0; }
ORVALITH_EXPORT(bench_shots) int32_t BenchShots() { return state->battle->ShotsInFlight(); }
ORVALITH_EXPORT(bench_pixels) const uint8_t* BenchPixels() { return state->renderer ? state->renderer->Rgba() : nullptr; }
ORVALITH_EXPORT(bench_width) int32_t BenchWidth() { return state->renderer ? state->renderer->Width() : state->width; }
ORVALITH_EXPORT(bench_height) int32_t BenchHeight() { return state->renderer ? state->renderer->Height() : state->height; }
/// How many scaled or turned copies of pictures were made so far, and handed out to be turned
/// as they are drawn (the compositor's).
ORVALITH_EXPORT(bench_copies_made) int32_t BenchCopiesMade() {
  return state->renderer ? static_cast<int32_t>(state->renderer->Copies().MadeCount()) : 0;
}
/// Bytes of the pictures the compositor's renderer keeps (within its bound).
ORVALITH_EXPORT(bench_sprite_bytes) double BenchSpriteBytes() {
  return state->renderer ? static_cast<double>(state->renderer->Sprites().Bytes()) : 0;
}
/// What the module's memory holds for the drawing, in bytes: `kind` 0 the compositor's pictures
/// (SpritePixels), 1 their scaled and turned copies, 2 the glyph atlas, 3 the composed texts,
/// 4 the frame's pixels. For the page's breakdown of the module's memory.
ORVALITH_EXPORT(bench_held_bytes) double BenchHeldBytes(int32_t kind) {
  const backend::WebRenderer* r = state->renderer.get();
  switch (kind) {
    case 0: return r ? static_cast<double>(r->Sprites().Bytes()) : 0;
    case 1: return r ? static_cast<double>(r->Copies().ByteCount()) : 0;
    case 2: return static_cast<double>(state->fonts.ByteCount());
    case 3: return r ? static_cast<double>(r->Texts().ByteCount()) : 0;
    case 4: return r ? static_cast<double>(r->Width()) * r->Height() * 4 : 0;
    default: return 0;
  }
}
/// How many times the compositor's pictures were drawn by the source (first uses and draws
/// again after being let go): its misses.
ORVALITH_EXPORT(bench_sprite_loads) int32_t BenchSpriteLoads() {
  return state->renderer ? static_cast<int32_t>(state->renderer->Sprites().Loads()) : 0;
}
ORVALITH_EXPORT(bench_turned_anew) int32_t BenchTurnedAnew() {
  return state->renderer ? static_cast<int32_t>(state->renderer->Copies().TurnedCount()) : 0;
}

// The WebGL2 path's frame (backend/web/DrawBuffer.h) and what it holds on the page.
ORVALITH_EXPORT(bench_gl_words) const uint32_t* BenchGlWords() { return state->glRenderer->Buffer().Words().data(); }
ORVALITH_EXPORT(bench_gl_word_count) int32_t BenchGlWordCount() {
  return static_cast<int32_t>(state->glRenderer->Buffer().Words().size());
}
ORVALITH_EXPORT(bench_gl_vertices) const void* BenchGlVertices() { return state->glRenderer->Buffer().Vertices().data(); }
ORVALITH_EXPORT(bench_gl_vertex_count) int32_t BenchGlVertexCount() {
  return static_cast<int32_t>(state->glRenderer->Buffer().Vertices().size());
}
ORVALITH_EXPORT(bench_gl_drawn) void BenchGlDrawn() { state->glRenderer->Drawn(); }
ORVALITH_EXPORT(bench_gl_draws) int32_t BenchGlDraws() { return static_cast<int32_t>(state->glRenderer->Buffer().DrawCount()); }
ORVALITH_EXPORT(bench_gl_items) int32_t BenchGlItems() { return static_cast<int32_t>(state->glRenderer->List().Items().size()); }
/// Bytes of the textures the page holds, and how many uploads were made so far.
ORVALITH_EXPORT(bench_gl_texture_bytes) double BenchGlTextureBytes() {
  return static_cast<double>(state->glRenderer->Textures().Bytes());
}
ORVALITH_EXPORT(bench_gl_uploads) int32_t BenchGlUploads() {
  return static_cast<int32_t>(state->glRenderer->Textures().Uploads());
}
