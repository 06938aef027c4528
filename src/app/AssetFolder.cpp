#include "app/AssetFolder.h"

#include <SDL.h>

#include "platform/Paths.h"

namespace app {
namespace {

bool IsFolder(const std::string& path) { return !path.empty() && platform::IsFolder(path); }

std::string Tidy(const std::string& path) { return platform::NormalPath(path); }

}  // namespace

std::string FindAssetFolder(const std::string& asked) {
  if (!asked.empty()) return IsFolder(asked) ? Tidy(asked) : std::string();
  if (char* base = SDL_GetBasePath()) {
    const std::string here = base;
    SDL_free(base);
    for (const char* candidate : {"assets", "../assets"})
      if (IsFolder(here + candidate)) return Tidy(here + candidate);
  }
#ifdef ORVALITH_ASSET_DIR
  if (IsFolder(ORVALITH_ASSET_DIR)) return Tidy(ORVALITH_ASSET_DIR);
#endif
  return {};
}

}  // namespace app
