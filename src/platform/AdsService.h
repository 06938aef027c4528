#pragma once
#include <functional>
#include <string>

namespace platform {

/// The rewarded-video service. The game asks for a video at a placement ("rewardedVideo") and
/// pays only when told the video was watched to the end.
class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded,
                                 std::function<void()> onFailed) = 0;
};

}  // namespace platform
