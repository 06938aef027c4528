#pragma once
#include <array>
#include <functional>
#include <string>

#include "framework/ManagerSingleton.h"

class UIFadeInOut;

/// Shows and hides the six layers of the one canvas (three screens, popups, loading, fade) and
/// runs the fade that covers every change of screen.
class GUIManager : public ManagerSingleton<GUIManager> {
 public:
  ENGINE_NAMED_COMPONENT(GUIManager)

  enum class LayerType { Title = 0, Lobby = 1, Game = 2, Popup = 3, Loading = 4, FadeInOut = 5 };
  static constexpr int LayerCount = 6;

  void Init() override;
  void Dispose() override {}

  /// The reference size of the canvas (its rectangle in the scene).
  float BaseScreenWidth() const;
  float BaseScreenHeight() const;

  /// Shows or hides a layer; showing a screen hides the screens that must not stay under it.
  void Show(LayerType type, bool visible);
  /// The behaviour T on the child of layer `type` named as the layer type ("Game" of 3_Game).
  template <class T>
  T* Get(LayerType type) const {
    engine::SceneObject* main = MainObject(type);
    return main ? main->GetComponent<T>() : nullptr;
  }
  /// Runs the fade; `callback` runs when the screen is covered (half-way).
  void FadeInOut(std::function<void()> callback);

  engine::SceneObject* Layer(LayerType type) const;
  bool IsShown(LayerType type) const;

  /// Set in the scene: the paths of the layer objects, in LayerType order, and of the canvas.
  std::array<std::string, LayerCount> layerPaths{"Canvas2d/1_Title", "Canvas2d/2_Lobby",  "Canvas2d/3_Game",
                                                 "Canvas2d/4_Popup", "Canvas2d/5_Loading", "Canvas2d/6_FadeInOut"};
  std::string canvasPath = "Canvas2d";

  static const char* LayerName(LayerType type);

 private:
  engine::SceneObject* MainObject(LayerType type) const;
  void FindLayers();
  void SetLayer(LayerType type, bool visible);

  std::array<engine::SceneObject*, LayerCount> layerList{};
  engine::SceneObject* canvas = nullptr;
};
