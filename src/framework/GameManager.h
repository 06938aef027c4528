#pragma once
#include "framework/ManagerSingleton.h"

/// Switches between the game's three screens and starts the lobby music.
class GameManager : public ManagerSingleton<GameManager> {
 public:
  ENGINE_NAMED_COMPONENT(GameManager)

  enum class SceneType { Title = 0, Lobby = 1, Game = 2 };

  void Init() override;
  /// Shows the screen layer of that scene.
  void ChangeScene(SceneType type);

 protected:
  void Start() override;
};
