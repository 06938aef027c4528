/*
 * Checks candidate folders in a fixed order and returns the first that exists. A folder asked for
 * is final: if it is missing the result is "", with no fallback.
 */
#include "app/AssetFolder.h"

#include <filesystem>

#include <SDL.h>

namespace app {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string Tidy(const std::string& path) {
  // "/game/build/../assets" becomes "/game/assets"; normalising keeps a trailing slash, so it is
  // cut here, except from "/" itself.
  std::string tidy = std::filesystem::path(path).lexically_normal().string();
  if (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
  return tidy;
}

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
