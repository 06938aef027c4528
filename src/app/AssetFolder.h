#pragma once
#include <string>

namespace app {

/// The folder of the game's assets: the one asked for, else "assets" next to the program (or
/// one level up, as in a build folder), else the source tree's folder the build was made from.
/// "" when none exists.
std::string FindAssetFolder(const std::string& asked);

}  // namespace app
