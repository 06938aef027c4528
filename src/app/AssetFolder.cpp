#include "app/AssetFolder.h"

#include <filesystem>

#include <SDL.h>

namespace app {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string FindAssetFolder(const std::string& asked) {
  if (!asked.empty()) return IsFolder(asked) ? asked : std::string();
  if (char* base = SDL_GetBasePath()) {
    const std::string here = base;
    SDL_free(base);
    for (const char* candidate : {"assets", "../assets"})
      if (IsFolder(here + candidate)) return here + candidate;
  }
#ifdef ORVALITH_ASSET_DIR
  if (IsFolder(ORVALITH_ASSET_DIR)) return ORVALITH_ASSET_DIR;
#endif
  return {};
}

}  // namespace app
