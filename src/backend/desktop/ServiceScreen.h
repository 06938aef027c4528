#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/PauseReason.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace backend {

/// A screen of a desktop service over the game (the test store's dialog, the test video, the
/// local game service's screens): a copy of a template put at the root of the current scene,
/// so it draws and takes taps above everything, and which takes the back key while it is the
/// top one. Like the phone's screens it stands for, it pauses the game while it is up (the
/// scene's pause, counted under the opener's reason) and counts its own time unscaled. The
/// owner keeps a pointer that the screen clears when it goes, whether closed or destroyed
/// with its scene.
class ServiceScreen : public engine::Behaviour {
 public:
  ENGINE_NAMED_COMPONENT(ServiceScreen)

  /// Opens a copy of template `templatePath`, loading the templates from `templateFile` first
  /// if the resources lack it, points `slot` at it and pauses the scene for `reason` until the
  /// screen goes. nullptr (logged) when there is no scene or no such template.
  static ServiceScreen* Open(std::string_view templatePath, const std::string& templateFile, ServiceScreen*& slot,
                             engine::PauseReason reason, std::function<void()> onBack);

  /// Takes the screen away at once (its object goes at the end of the frame).
  void Close();
  /// The owner goes first: nothing is told any more.
  void Detach() { slot = nullptr; onBack = nullptr; onUpdate = nullptr; }

  /// Every frame while the screen is up, with the frame's real elapsed time.
  std::function<void(float seconds)> onUpdate;

  engine::SceneObject* Find(std::string_view path) const;
  engine::Text* TextAt(std::string_view path) const;
  engine::Image* ImageAt(std::string_view path) const;
  /// Adds a press handler to the button at `path`; false when there is none.
  bool OnClick(std::string_view path, std::function<void()> handler) const;
  /// A copy of template `templatePath` under the object at `parentPath`, or nullptr.
  engine::SceneObject* AddRow(std::string_view templatePath, std::string_view parentPath) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Leave();
  static void GiveBackKeyToTop(engine::Scene& scene);

  ServiceScreen** slot = nullptr;
  std::function<void()> onBack;
  bool isClosed = false;
  engine::PauseReason pauseReason = engine::PauseReason::Video;
  bool isPausing = false;
};

}  // namespace backend
