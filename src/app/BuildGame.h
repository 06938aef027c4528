#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Scene;
}

namespace app {

/// What the game is built with.
struct GameSetup {
  std::string assetDir;
  /// A screenshot run: no window, no saved data of the player's, a fixed random seed.
  bool offscreen = false;
};

/// Builds the game into the scene from the scene files of `assetDir`/scenes; without them, a
/// dark screen titled "Orvalith". False when the scene files cannot be loaded (the title screen
/// then says why).
bool BuildGame(engine::Scene& scene, const GameSetup& setup);

/// The middle of the battle's tap area (the object "TapArea"), in canvas units; the centre of
/// the canvas when there is none.
engine::Vector2 BattleTapPoint(const engine::Scene& scene);

}  // namespace app
