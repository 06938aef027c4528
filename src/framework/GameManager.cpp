#include "framework/GameManager.h"

#include "framework/SoundManager.h"

void GameManager::Init() {
  core::Log("GameManager.Init():: Initialize Game Manager...");
  ManagerSingleton::Init();
}

void GameManager::Start() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocalBGM("BGLobby", 0.5f, true);
}

void GameManager::ChangeScene(SceneType) {}
