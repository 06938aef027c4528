// The benchmark battles (HeaviestBattle.h) drawn offscreen by the software renderer, frame by
// frame with the logic's fixed 1/60 s, for two uses the timed benchmarks cannot serve:
// - a profiler: `valgrind --tool=callgrind --toggle-collect='*DrawCounted*'
//   build/bench/render_frames boss` counts the drawing of the counted frames alone, after
//   frames drawn to warm every copy and text (one drawing thread unless --threads is given, so
//   every call is counted on the thread that draws it);
// - comparing two builds' pixels: every drawn frame's hash is printed (`--hashes`), and the
//   frames named by --png are written (the performance overlay's corner is left out of the
//   hash: its heap figure differs from run to run), so a change meant to draw faster can show that it draws
//   the same.
//   render_frames normal|boss|tapping|late|stage1 [--warm N] [--drawn N] [--frames N] [--threads N]
//               [--hashes] [--png FRAME:FILE]...
// The late game reads its store from ORVALITH_LATE_SAVE (orvalith_sim --save-to).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "Cores.h"
#include "HeaviestBattle.h"
#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "core/Log.h"
#include "platform/FileSystem.h"
#include "platform/PrefsFile.h"

namespace {

using bench::HeaviestBattle;

// The frame's pixels but for the performance overlay's corner, whose heap figure differs from
// run to run.
uint64_t Hash(const std::vector<uint8_t>& rgb, int width, int height) {
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (y >= height - 80 && x >= width / 2 && x < width * 3 / 4) continue;
      for (int k = 0; k < 3; ++k) h = (h ^ rgb[(static_cast<size_t>(y) * width + x) * 3 + k]) * 1099511628211ull;
    }
  return h;
}

// Kept a function of its own, so a profiler can count its calls alone.
[[gnu::noinline]] void DrawCounted(backend::SdlRenderer& drawer, engine::Scene& scene) {
  drawer.Draw(scene, 1280, 720);
}

int Usage() {
  std::fprintf(stderr,
               "usage: render_frames normal|boss|tapping|late|stage1 [--warm N] [--drawn N] [--frames N] [--threads N]\n"
               "                     [--hashes] [--png FRAME:FILE]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string name = argv[1];
  HeaviestBattle::Variant variant = HeaviestBattle::Variant::Normal;
  std::map<std::string, std::string> store;
  if (name == "normal") {
    variant = HeaviestBattle::Variant::Normal;
  } else if (name == "boss") {
    variant = HeaviestBattle::Variant::Boss;
  } else if (name == "tapping") {
    variant = HeaviestBattle::Variant::Tapping;
  } else if (name == "stage1") {
    variant = HeaviestBattle::Variant::Played;
  } else if (name == "late") {
    variant = HeaviestBattle::Variant::Played;
    const char* path = std::getenv("ORVALITH_LATE_SAVE");
    if (!path || !path[0]) {
      std::fprintf(stderr, "render_frames: set ORVALITH_LATE_SAVE to a store of orvalith_sim --save-to\n");
      return 1;
    }
    platform::PrefsFile::Read read = platform::PrefsFile::ReadFile(platform::FileSystem::Native(), path);
    if (read.outcome != platform::PrefsFile::Read::Outcome::Good) {
      std::fprintf(stderr, "render_frames: cannot read the late-game save %s\n", path);
      return 1;
    }
    store = std::move(read.values);
  } else {
    return Usage();
  }
  int warm = 1080, drawn = 120, frames = 60, threads = 1;
  bool hashes = false;
  std::map<int, std::string> pngs;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--warm" && more) warm = std::atoi(argv[++i]);
    else if (arg == "--drawn" && more) drawn = std::atoi(argv[++i]);
    else if (arg == "--frames" && more) frames = std::atoi(argv[++i]);
    else if (arg == "--threads" && more) threads = std::atoi(argv[++i]);
    else if (arg == "--hashes") hashes = true;
    else if (arg == "--png" && more) {
      const std::string value = argv[++i];
      const size_t colon = value.find(':');
      if (colon == std::string::npos) return Usage();
      pngs[std::atoi(value.substr(0, colon).c_str())] = value.substr(colon + 1);
    } else {
      return Usage();
    }
  }

  bench::PinnedCores pinned(threads);
  SDL_Init(0);
  core::SetLogEnabled(false);
  HeaviestBattle fight(variant, store);
  if (!fight.ok) {
    std::fprintf(stderr, "render_frames: the battle did not start: %s\n", fight.error.c_str());
    return 1;
  }
  art::SpriteLibrary library;
  backend::SdlOffscreen target(1280, 720);
  backend::SdlRenderer drawer(target.Renderer(), [&](std::string_view picture) { return library.Get(picture); },
                              backend::FontLocator::Find(), [&](std::string_view picture) { library.Forget(picture); });
  auto frame = [&] {
    fight.Frame();
    fight.ForgetSounds();
  };
  // Undrawn until the pools reach their working size (and the boss mode comes), then drawn
  // until every picture and most numbers are made, as window_bench does, then counted.
  for (int i = 0; i < warm; ++i) frame();
  for (int i = 0; i < drawn; ++i) {
    frame();
    drawer.Draw(*fight.game.scene, 1280, 720);
  }
  for (int i = 0; i < frames; ++i) {
    frame();
    DrawCounted(drawer, *fight.game.scene);
    if (hashes) std::printf("%d %016llx\n", i, static_cast<unsigned long long>(Hash(target.Rgb(), 1280, 720)));
    if (auto png = pngs.find(i); png != pngs.end()) target.SavePng(png->second);
  }
  std::printf("stage %d, heroes %d, shots %d, scores %d, sparks %d\n", fight.Stage(), fight.Heroes(),
              fight.ShotsInFlight(), bench::InFlight(fight.battle->ScorePool()),
              bench::InFlight(fight.battle->SparkPool()));
  core::SetLogEnabled(true);
  return 0;
}
