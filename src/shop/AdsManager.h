#pragma once
#include <functional>
#include <string>

#include "framework/ManagerSingleton.h"
#include "platform/AdsService.h"

/// The game's bridge to the rewarded-video service: shows a video of a placement and turns the
/// service's report into the success or the error action of the latest request. Reports arrive
/// on the frame, from the engine's poll of the services.
class AdsManager : public ManagerSingleton<AdsManager>, public platform::AdsListener {
 public:
  ENGINE_NAMED_COMPONENT(AdsManager)

  /// A placement's id at the service is its name.
  enum class AdPlacement { video = 0, rewardedVideo = 1 };
  static const char* PlacementId(AdPlacement placement);

  void Init() override;
  void Dispose() override;

  /// Keeps both actions (either may be empty) and shows the placement when the service has it
  /// ready; otherwise logs "Video is not ready." and returns false, calling nothing.
  bool ShowAd(AdPlacement placement, std::function<void()> success, std::function<void()> error);

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  /// Finished runs the success action, any other end the error action; the request is then used up.
  void OnAdsDidFinish(const std::string& placementId, platform::ShowResult result) override;

  /// The ads service's game id: a setting ("gameId" of the service settings' "AdsManager").
  std::string gameId;

 protected:
  void Start() override;

 private:
  std::function<void()> successCallback;
  std::function<void()> errorCallback;
  platform::AdsService* listeningTo = nullptr;
};
