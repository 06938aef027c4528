#pragma once
#include <string>
#include <vector>

#include "platform/AdsService.h"
#include "platform/AnswerQueue.h"
#include "platform/SystemService.h"

namespace backend {

class ServiceScreen;

/// The desktop's rewarded videos, behaving like an ads SDK's test mode: a video is a
/// full-screen countdown of a few seconds with a close button. Watched to the end it reports
/// Finished; closed early (the button or the back key) it reports Skipped. Built "not ready",
/// no placement is ever ready, so the game's not-ready path can be seen.
class TestAds : public platform::AdsService {
 public:
  static constexpr float VideoSeconds = 5;
  static constexpr const char* VideoTemplate = "Prefabs/Desktop/Video";

  TestAds(std::string templateFile, platform::SystemLanguage language, bool notReady);
  ~TestAds() override;

  void Initialize(const std::string& gameId, bool testMode) override;
  void AddListener(platform::AdsListener& listener) override;
  void RemoveListener(platform::AdsListener& listener) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void Poll() override { answers.Poll(); }

  bool IsPlaying() const { return video != nullptr; }
  /// Seconds of the playing video left.
  float SecondsLeft() const { return secondsLeft; }

 private:
  void Tick(float seconds);
  void End(platform::ShowResult result);
  void Tell(const std::string& placementId, platform::ShowResult result);

  std::string templateFile;
  platform::SystemLanguage language;
  bool notReady;
  bool isInitialized = false;
  std::vector<platform::AdsListener*> listeners;
  platform::AnswerQueue answers;
  ServiceScreen* video = nullptr;
  std::string playing;
  float secondsLeft = 0;
};

}  // namespace backend
