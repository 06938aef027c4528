#include "framework/ApplicationManager.h"

#include <string>

#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Scene.h"
#include "framework/PopupManager.h"
#include "framework/UIToast.h"
#include "front/UIQuit.h"
#include "progression/GameServiceManager.h"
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
  // A mobile system may end a paused application without a quit event, so the state is saved now.
  // The quit step can therefore run several times in one session and must not tear anything down.
  OnApplicationQuit();
}

void ApplicationManager::ShowExitPopup() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // A second back key press lands here and cancels the popup that the first one opened.
  if (popups->IsShowPopup()) {
    OnClickCloseButton();
    return;
  }
  // The handlers are in the order close, quit, rate, matching the labels Cancel, Ok, RateAndReview
  // set below. They capture this, so the manager must outlive their use.
  popups->Show(PopupType::Quit, true, true,
               {[this] { OnClickCloseButton(); }, [this] { OnClickQuitButton(); }, [this] { OnClickRateButton(); }});
  if (UIQuit* quit = popups->GetPopup<UIQuit>(PopupType::Quit)) {
    const Strings& s = Strings::Get();
    quit->Set(s.QuitTitle, s.QuitDesc, s.Cancel, s.Ok, s.RateAndReview);
  }
}

void ApplicationManager::OnClickCloseButton() {
  core::Log("ApplicationManager::OnClickCloseButton():: Close...");
  if (PopupManager* popups = PopupManager::Instance()) popups->Cancel();
}

void ApplicationManager::OnClickQuitButton() {
  core::Log("ApplicationManager::OnClickQuitButton():: Quit...");
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
  if (platform::SystemService* system = platform::GetServices().system) system->Quit();
}

void ApplicationManager::OnClickRateButton() {
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
  OpenStorePage();
}

void ApplicationManager::OpenStorePage() {
  platform::SystemService* system = platform::GetServices().system;
  if (!system) return;
  DataManager* data = DataManager::Instance();
  UIToast::Show(Strings::Get().ToastRateReview);
  system->OpenUrl(data && !data->AppStoreUrl.empty() ? data->AppStoreUrl : DataManager::StoreUrl);
}

void ApplicationManager::OnApplicationQuit() {
  core::Log("ApplicationManager::OnApplicationQuit():: Game is quit" + std::string(59, '.'));
  DataManager* data = DataManager::Instance();
  // Without loaded player data there is nothing to save or report. The save comes first and does
  // not depend on the game service.
  if (!data || !data->myInfo) return;
  data->myInfo->Save();
  if (GameServiceManager* service = GameServiceManager::Instance())
    service->ReportGold(GameServiceManager::GoldScore(data->myInfo->Gold()));
}
