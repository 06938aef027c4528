#pragma once
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "framework/PopupType.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

/// The presses that take a fresh game to a screen the way a player gets there: past the
/// title's caution notice when it shows, the lobby's Play or Story button, the battle's
/// button of a popup, and so on. A screenshot run advances it once per frame.
class ScreenRoute {
 public:
  /// None: the step is reached when its object shows.
  /// Story: the lobby's Story button, tapped where it shows; where it does not (English
  /// texts) its handler runs as the button's press would.
  enum class Action { Tap, BackKey, Open, Story, None };
  struct Step {
    /// The screen's main object the step happens on ("Canvas2d/3_Game/Game"), or the popups.
    std::string_view layer;
    /// Below it: the first name is found at any depth, the rest as a path ("Upgrade01/Button").
    /// Empty: the layer's object itself.
    std::string_view path;
    Action action = Action::Tap;
    /// For Open: the popup opened directly, where no button of the game opens it.
    PopupType popup = PopupType::Upgrades;
    /// A step some games never show (the title's notice of a new player): passed over when a
    /// later step shows first.
    bool optional = false;
  };

  /// The route to `screen` (and `popup` for CommandLine::Screen::Popup).
  static ScreenRoute To(CommandLine::Screen screen, PopupType popup);

  /// Takes the next step once its object shows (passing over optional steps that do not show
  /// while a later one does). At most one step per call; input goes through the scene's input
  /// queue, so it reaches the game in the next frame, as a player's does.
  void Advance(engine::Scene& scene);
  bool Done() const { return next >= steps.size(); }
  const std::vector<Step>& Steps() const { return steps; }

  /// The object a step acts on, or nullptr.
  static engine::SceneObject* Target(const engine::Scene& scene, const Step& step);

 private:
  std::vector<Step> steps;
  size_t next = 0;
};

}  // namespace app
