#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Binding.h"

namespace engine {

class Scene;
class SceneObject;

/// Thrown by component readers for a bad setting; the loader turns it into its error message.
class SceneDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A binding as scene files write it: {"target": "../Game", "component": "Game",
/// "method": "OnClickAttack", "argument": 2}.
Binding ReadBinding(const nlohmann::json& j);

/// The list of texts under `key` (picture names, links), or `fallback` when the key is absent.
/// Throws SceneDataError when it is not a list of texts.
std::vector<std::string> ReadStrings(const nlohmann::json& j, const char* key, std::vector<std::string> fallback);

/// Loads scene files: JSON with optional "animators" (controllers by name), "templates"
/// (objects registered by resource path), "objects" (put into the scene) and "parent" (a path
/// of an object already in the scene that the objects go under, so screens can live in files
/// of their own).
///
///   object := { "name": "...", "active": true, "position": [x, y(, z)], "scale": s | [x, y(, z)],
///               "rotation": degrees, "rect": [w, h] | {"size":..,"pivot":..,"anchorMin":..,"anchorMax":..},
///               "components": [ {"type": "Image", ...settings}, ... ], "children": [ object, ... ] }
///
/// A file that is malformed or names an unknown component kind loads nothing; the error says
/// which file and where.
class SceneLoader {
 public:
  /// Loads a file into the scene (templates go to Resources). False and `error` on failure.
  static bool LoadFile(const std::string& path, Scene& scene, std::string* error);
  /// Loads JSON text; `source` names it in messages.
  static bool LoadText(const std::string& text, const std::string& source, Scene& scene, std::string* error);
  /// Builds one detached object from its JSON (for generators and tests).
  static std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& object, const std::string& source,
                                                  std::string* error);
};

}  // namespace engine
