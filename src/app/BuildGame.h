#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

/// What the game is built with.
struct GameSetup {
  std::string assetDir;
  /// A screenshot run: no window, no saved data of the player's, a fixed random seed.
  bool offscreen = false;
  /// Stores a returning player's record (some gold, the story seen) before the game boots, so
  /// the title stops at its caution notice instead of going straight to the lobby.
  bool returningPlayer = false;
  /// Stores a new player's record with this much gold before the game boots.
  std::optional<uint64_t> gold;
};

/// The title's and the lobby's screen layers.
inline constexpr std::string_view TitleLayerRoot = "Canvas2d/1_Title";
inline constexpr std::string_view LobbyLayer = "Canvas2d/2_Lobby";
/// The lobby's Play button.
inline constexpr std::string_view LobbyPlayButton = "Canvas2d/2_Lobby/Lobby/BT/BT_Start";

/// Builds the game into the scene from the scene files of `assetDir`/scenes; without them, a
/// dark screen titled "Orvalith". False when the scene files cannot be loaded (the title screen
/// then says why).
bool BuildGame(engine::Scene& scene, const GameSetup& setup);

/// The pictures the lobby and the title show when they come up (their images whose objects
/// are shown within the layer), lobby first, each once.
std::vector<std::string> FirstScreensArt(const engine::Scene& scene);

/// The battle's tap area (the object "TapArea"), or nullptr when there is none.
const engine::SceneObject* FindBattleTapArea(const engine::Scene& scene);

/// The middle of the battle's tap area, in canvas units; the centre of the canvas when there is
/// none.
engine::Vector2 BattleTapPoint(const engine::Scene& scene);


}  // namespace app
