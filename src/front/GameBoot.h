#pragma once
#include <string>

namespace engine {
class Scene;
}

/// Puts the whole game into a scene: registers every component kind and the generated
/// templates, then loads the scene files of `assetDir`/scenes in name order
/// ("00_main.json" first: the managers and the screen layers; then one file per screen).
/// False with a message naming the file and the place when something cannot be loaded.
/// The backend registers the sound clips first.
bool BootGame(engine::Scene& scene, const std::string& assetDir, std::string* error);

/// The asset folder the build was made from (tests and tools use it).
std::string DefaultAssetDir();
