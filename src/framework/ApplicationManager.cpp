#include "framework/ApplicationManager.h"

#include <string>

#if __has_include("data/DataManager.h")
#include "data/DataManager.h"
#define ORVALITH_HAS_DATA 1
#endif
#include "engine/Scene.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

void ApplicationManager::Init() {
  core::Log("ApplicationManager.Init():: Initialize Application Manager...");
  ManagerSingleton::Init();
  if (platform::SystemService* system = platform::GetServices().system) {
    system->SetSleepTimeout(-1);
    system->SetResolution(1280, 720, true);
  }
}

void ApplicationManager::Dispose() { core::Log("ApplicationManager.Dispose():: Dispose resources..."); }

void ApplicationManager::Update() {
  engine::Scene* scene = GetObject()->GetScene();
  if (!scene || !scene->GetInput().GetBackKeyDown()) return;
  core::Log("ApplicationManager.Update():: Press the back key button...");
  ShowExitPopup();
}

void ApplicationManager::OnApplicationPause(bool paused) {
  if (!paused) {
    core::Log("ApplicationManager::OnApplicationPause():: Game is unpaused" + std::string(55, '.'));
    return;
  }
  core::Log("ApplicationManager::OnApplicationPause():: Game is paused" + std::string(59, '.'));
  OnApplicationQuit();
}

void ApplicationManager::ShowExitPopup() {}
void ApplicationManager::OnClickCloseButton() {}
void ApplicationManager::OnClickQuitButton() {}
void ApplicationManager::OnClickRateButton() {}

void ApplicationManager::OnApplicationQuit() {
  core::Log("ApplicationManager::OnApplicationQuit():: Game is quit" + std::string(59, '.'));
#ifdef ORVALITH_HAS_DATA
  DataManager* data = DataManager::Instance();
  if (!data || !data->myInfo) return;
  data->myInfo->Save();
#endif
  // The gold leaderboard report joins here once the game service is part of the build.
}
