#include "platform/SaveFolder.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr const char* Below = "Quillory/Orvalith/";

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string WithSeparator(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

SaveFolder SaveFolder::Resolve(const char* dataHome, const char* home) {
  SaveFolder result;
  if (IsAbsolute(dataHome)) {
    result.folder = WithSeparator(dataHome) + Below;
  } else if (IsAbsolute(home)) {
    result.folder = WithSeparator(home) + ".local/share/" + Below;
  } else if (!home || !*home) {
    result.problem = "neither XDG_DATA_HOME nor HOME names a folder";
  } else {
    result.problem = "HOME is not an absolute path: " + std::string(home);
  }
  return result;
}

SaveFolder SaveFolder::FromEnvironment() { return Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

}  // namespace platform
