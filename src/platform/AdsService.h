#pragma once
#include <string>

namespace platform {

// The rewarded-video service, shaped like the ads SDKs: initialised with the game's id,
// asked whether a placement ("rewardedVideo") is ready, asked to show it full-screen, and
// telling its listeners how the video ended. Reports reach the listeners on the game's frame,
// from the service's Poll (or its own screen's frame), never from another thread.

/// How a shown video ended: watched to the end, closed early, or not played.
enum class ShowResult { Failed, Skipped, Finished };

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual void AddListener(AdsListener& listener) = 0;
  virtual void RemoveListener(AdsListener& listener) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  /// Plays the placement full-screen; the end is told through OnAdsDidFinish.
  virtual void Show(const std::string& placementId) = 0;
  /// Delivers the reports that are due; the engine calls it once per frame (PollServices).
  virtual void Poll() = 0;
};

const char* ToString(ShowResult result);

}  // namespace platform
