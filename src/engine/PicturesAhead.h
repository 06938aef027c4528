#pragma once

namespace engine {

class SceneObject;

/// Told of objects the game is about to show (the next stage's monster, the battle's parts that
/// wait hidden, the templates its drops and shots are made from), so a renderer can draw their
/// pictures before the frame that first shows them and that frame only looks them up. The
/// backend provides it; game code tells it through the scene (Scene::GetPicturesAhead), once
/// per object it learns of, never per frame.
class PicturesAhead {
 public:
  virtual ~PicturesAhead() = default;
  /// The pictures of `object` and of everything below it, shown or hidden, are wanted soon.
  /// `object` may be a template that is not in the scene; it is read only during the call.
  virtual void ShowSoon(const SceneObject& object) = 0;

  /// Tells `ahead` (when there is one) of `object` (when there is one).
  static void Tell(PicturesAhead* ahead, const SceneObject* object) {
    if (ahead && object) ahead->ShowSoon(*object);
  }
};

}  // namespace engine
