// Plays a scripted run of a new player headless, seeded, in frames of 1/60 s, and prints the
// gold and stage where the script asks: the same script the browser tests play in the page,
// so the two builds can be held to the same result.
//   orvalith_script SCRIPT [--seed N]
// Script lines: "frames N" (N frames), "press PATH" (a tap on the object's middle, then one
// frame), "tap N EVERY" (N taps of the battle's tap area, one every EVERY frames),
// "state" (prints "GOLD STAGE"); "#" starts a comment.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/BuildGame.h"
#include "app/DesktopServices.h"
#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/HeadlessSystem.h"
#include "backend/headless/SoundCatalog.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

namespace {

constexpr double Frame = 1.0 / 60.0;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orvalith_script SCRIPT [--seed N]\n");
    return 2;
  }
  uint64_t seed = 20240601;
  for (int i = 2; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
  std::ifstream file(argv[1]);
  if (!file) {
    std::fprintf(stderr, "orvalith_script: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string assetDir = ORVALITH_ASSET_DIR;
  backend::HeadlessSystem system;
  platform::RandomSource random(seed);
  platform::MemoryPrefsStore prefs;
  platform::Services& services = platform::GetServices();
  services.system = &system;
  services.random = &random;
  services.prefs = &prefs;
  app::DesktopServices desktop(assetDir, system, "", "Player");
  desktop.Install(services);
  backend::RegisterSoundClips(assetDir);

  int result = 0;
  {
    engine::Scene scene;
    backend::HeadlessRunner runner(scene);
    app::GameSetup setup;
    setup.assetDir = assetDir;
    app::BuildGame(scene, setup);
    const auto step = [&] {
      system.now += Frame;
      runner.Frame(Frame);
    };
    std::string line;
    while (std::getline(file, line)) {
      std::istringstream words(line);
      std::string what;
      if (!(words >> what) || what[0] == '#') continue;
      if (what == "frames") {
        int n = 0;
        words >> n;
        for (int i = 0; i < n; ++i) step();
      } else if (what == "press") {
        std::string path;
        words >> path;
        engine::SceneObject* target = scene.Find(path);
        if (!target || !target->ActiveInHierarchy()) {
          std::fprintf(stderr, "orvalith_script: %s is not shown\n", path.c_str());
          result = 1;
          break;
        }
        scene.GetInput().Tap(engine::CanvasCentre(*target));
        step();
      } else if (what == "tap") {
        int n = 0, every = 1;
        words >> n >> every;
        for (int i = 0; i < n; ++i) {
          if (const engine::SceneObject* area = app::FindBattleTapArea(scene); area && area->ActiveInHierarchy())
            scene.GetInput().Tap(app::BattleTapPoint(scene));
          for (int f = 0; f < every; ++f) step();
        }
      } else if (what == "state") {
        DataManager* data = DataManager::Registered();
        MyInfo* info = data ? data->myInfo.get() : nullptr;
        if (info) std::printf("%s %d\n", info->Gold().ToString().c_str(), info->Monster());
      } else {
        std::fprintf(stderr, "orvalith_script: unknown line: %s\n", line.c_str());
        result = 2;
        break;
      }
    }
    scene.ApplicationQuit();
  }
  services = platform::Services{};
  return result;
}
