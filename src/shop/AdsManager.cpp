/*
 * Holds the actions of one video request at a time. ShowAd stores them and asks the service to
 * show; OnAdsDidFinish later takes them out and runs at most one. Start has to come first, since
 * ShowAd shows only through the service kept there.
 */
#include "shop/AdsManager.h"

#include <utility>

#include "framework/ServiceSettings.h"
#include "platform/Services.h"

const char* AdsManager::PlacementId(AdPlacement placement) {
  return placement == AdPlacement::video ? "video" : "rewardedVideo";
}

void AdsManager::Init() {
  ManagerSingleton::Init();
  if (gameId.empty()) gameId = ServiceSettings::Get().Text("AdsManager", "gameId");
}

void AdsManager::Start() {
  platform::AdsService* ads = platform::GetServices().ads;
  if (!ads) return;
  listeningTo = ads;
  // Listening begins before Initialize, so reports made during it are not missed.
  ads->AddListener(*this);
  ads->Initialize(gameId, false);
}

void AdsManager::Dispose() {
  // Uses the service kept by Start, so the listener leaves the same one it joined.
  if (listeningTo) listeningTo->RemoveListener(*this);
  listeningTo = nullptr;
}

bool AdsManager::ShowAd(AdPlacement placement, std::function<void()> success, std::function<void()> error) {
  // Replaces the previous request's actions, even when no video is ready.
  successCallback = std::move(success);
  errorCallback = std::move(error);
  const char* id = PlacementId(placement);
  if (listeningTo && listeningTo->IsReady(id)) {
    listeningTo->Show(id);
    return true;
  }
  core::Log("AdsManager.ShowAd():: Video is not ready.");
  return false;
}

void AdsManager::OnAdsReady(const std::string&) {}
void AdsManager::OnAdsDidError(const std::string&) {}
void AdsManager::OnAdsDidStart(const std::string&) {}

void AdsManager::OnAdsDidFinish(const std::string&, platform::ShowResult result) {
  // Taken out first: one report pays once, and the action may ask for the next video.
  std::function<void()> success = std::move(successCallback);
  std::function<void()> error = std::move(errorCallback);
  successCallback = nullptr;
  errorCallback = nullptr;
  if (result == platform::ShowResult::Finished) {
    if (success) success();
  } else if (error) {
    error();
  }
}
