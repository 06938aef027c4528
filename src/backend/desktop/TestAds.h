#pragma once
#include <string>
#include <vector>

#include "platform/AdsService.h"
#include "platform/AnswerQueue.h"
#include "platform/SystemService.h"

namespace backend {

class ServiceScreen;

/// The desktop's rewarded videos, behaving like an ads SDK's test mode: a video has to load
/// before it is ready (a couple of seconds after start-up, longer again after each video
/// shown), and plays as a full-screen countdown of a few seconds with a close button, over a
/// paused game. Watched to the end it reports Finished; closed early (the button or the back
/// key) it reports Skipped. The settings make every placement never ready, or the start-up
/// fail, so the game's failure paths can be played.
class TestAds : public platform::AdsService {
 public:
  static constexpr float VideoSeconds = 5;
  /// Real seconds a video takes to load after start-up, and after a video was shown.
  static constexpr float LoadSeconds = 2;
  static constexpr float ReloadSeconds = 4;
  static constexpr const char* VideoTemplate = "Prefabs/Desktop/Video";

  struct Settings {
    /// No placement is ever ready.
    bool notReady = false;
    /// Initialisation fails (an error report); no placement is ever ready.
    bool failStartUp = false;
  };

  TestAds(std::string templateFile, platform::SystemLanguage language, Settings settings);
  ~TestAds() override;

  void Initialize(const std::string& gameId, bool testMode) override;
  void AddListener(platform::AdsListener& listener) override;
  void RemoveListener(platform::AdsListener& listener) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  /// Delivers the reports due and tells the listeners once a loading video is ready.
  void Poll() override;

  bool IsPlaying() const { return video != nullptr; }
  /// Seconds of the playing video left.
  float SecondsLeft() const { return secondsLeft; }
  /// Real seconds until the next video is loaded; 0 when one is ready or none ever will be.
  float SecondsToReady() const;

 private:
  void Tick(float seconds);
  void End(platform::ShowResult result);
  void Tell(const std::string& placementId, platform::ShowResult result);
  void StartLoading(float seconds);
  bool IsLoaded() const;
  void TellAll(void (platform::AdsListener::*report)(const std::string&), const std::string& text);

  std::string templateFile;
  platform::SystemLanguage language;
  Settings settings;
  bool isInitialized = false;
  std::vector<platform::AdsListener*> listeners;
  platform::AnswerQueue answers;
  ServiceScreen* video = nullptr;
  std::string playing;
  float secondsLeft = 0;
  // The load under way: when it began on the scene's real clock, and how long it takes.
  double loadStart = 0;
  float loadSeconds = 0;
  bool isReadyTold = false;
};

}  // namespace backend
