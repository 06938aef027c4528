#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;

/// Loads scene files: JSON with optional "animators" (controllers by name), "templates"
/// (objects registered by resource path), "objects" (put into the scene) and "parent" (a path
/// of an object already in the scene that the objects go under, so screens can live in files
/// of their own).
///
///   object := { "name": "...", "active": true, "position": [x, y(, z)], "scale": s | [x, y(, z)],
///               "rotation": degrees, "rect": [w, h] | {"size":..,"pivot":..,"anchorMin":..,"anchorMax":..},
///               "components": [ {"type": "Image", ...settings}, ... ], "children": [ object, ... ] }
///
/// A file that is malformed, holds a value of the wrong type or names an unknown component kind
/// loads nothing; the error (a value, never an exception) says which file and where.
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
