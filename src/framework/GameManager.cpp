/*
 * Maps each scene type to the matching GUIManager layer, and starts looping background music when
 * the object starts.
 */
#include "framework/GameManager.h"

#include "framework/GUIManager.h"
#include "framework/SoundManager.h"

void GameManager::Init() {
  core::Log("GameManager.Init():: Initialize Game Manager...");
  ManagerSingleton::Init();
}

void GameManager::Start() {
  // Instance() may create a sound manager here if the scene has none; null means that was
  // impossible, and the game goes on without music.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocalBGM("BGLobby", 0.5f, true);
}

void GameManager::ChangeScene(SceneType type) {
  GUIManager* gui = GUIManager::Instance();
  if (!gui) return;
  switch (type) {
    case SceneType::Title: gui->Show(GUIManager::LayerType::Title, true); break;
    case SceneType::Lobby: gui->Show(GUIManager::LayerType::Lobby, true); break;
    case SceneType::Game: gui->Show(GUIManager::LayerType::Game, true); break;
  }
}
