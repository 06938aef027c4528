#include "backend/desktop/TestAds.h"

#include <algorithm>
#include <cmath>

#include "backend/desktop/DesktopTexts.h"
#include "backend/desktop/ServiceScreen.h"
#include "core/Log.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace backend {
namespace {

bool IsPlacement(const std::string& id) { return id == "video" || id == "rewardedVideo"; }

}  // namespace

TestAds::TestAds(std::string file, platform::SystemLanguage lang, Settings chosen)
    : templateFile(std::move(file)), language(lang), settings(chosen) {}

TestAds::~TestAds() {
  // The screen's back and update callbacks lead into this object, so they are dropped before it
  // goes.
  if (video) video->Detach();
}

void TestAds::Initialize(const std::string& gameId, bool testMode) {
  core::Log("TestAds.Initialize():: Test videos for game " + gameId + (testMode ? " (test mode)" : "") +
            (settings.failStartUp ? "; start-up fails" : settings.notReady ? "; no video will be ready" : ""));
  if (settings.failStartUp) {
    answers.Push([this] { TellAll(&platform::AdsListener::OnAdsDidError, "initialization failed"); });
    return;
  }
  isInitialized = true;
  StartLoading(LoadSeconds);
}

void TestAds::StartLoading(float seconds) {
  loadStart = engine::Time::unscaledTime();
  loadSeconds = seconds;
  isReadyTold = false;
}

bool TestAds::IsLoaded() const {
  const double now = engine::Time::unscaledTime();
  return now >= loadStart && now - loadStart >= loadSeconds;
}

float TestAds::SecondsToReady() const {
  if (!isInitialized || settings.notReady || video || IsLoaded()) return 0;
  return static_cast<float>(loadSeconds - std::max(0.0, engine::Time::unscaledTime() - loadStart));
}

void TestAds::Poll() {
  answers.Poll();
  if (!isInitialized || settings.notReady || video) return;
  // A clock that went back is a new scene's: the load starts again there.
  if (engine::Time::unscaledTime() < loadStart) StartLoading(loadSeconds);
  if (isReadyTold || !IsLoaded()) return;
  isReadyTold = true;
  TellAll(&platform::AdsListener::OnAdsReady, "rewardedVideo");
}

void TestAds::TellAll(void (platform::AdsListener::*report)(const std::string&), const std::string& text) {
  const std::vector<platform::AdsListener*> now = listeners;
  for (platform::AdsListener* l : now) (l->*report)(text);
}

void TestAds::AddListener(platform::AdsListener& listener) {
  if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

void TestAds::RemoveListener(platform::AdsListener& listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
  // When the last listener has gone, waiting answers are dropped and a running video closes
  // without a result.
  if (!listeners.empty()) return;
  answers.Clear();
  if (video) video->Close();
}

bool TestAds::IsReady(const std::string& placementId) const {
  return isInitialized && !settings.notReady && !video && IsPlacement(placementId) && IsLoaded();
}

void TestAds::Show(const std::string& placementId) {
  if (!IsReady(placementId) ||
      !ServiceScreen::Open(VideoTemplate, templateFile, video, engine::PauseReason::Video, [this] { End(platform::ShowResult::Skipped); })) {
    answers.Push([this, placementId] { TellAll(&platform::AdsListener::OnAdsDidError, placementId + " is not ready"); });
    Tell(placementId, platform::ShowResult::Failed);
    return;
  }
  playing = placementId;
  secondsLeft = VideoSeconds;
  const DesktopTexts& t = DesktopTexts::For(language);
  if (engine::Text* title = video->TextAt("Text_Title")) title->SetText(t.videoTitle);
  if (engine::Text* hint = video->TextAt("Text_Hint")) hint->SetText(t.videoHint);
  video->OnClick("Bt_Close", [this] { End(platform::ShowResult::Skipped); });
  video->onUpdate = [this](float seconds) { Tick(seconds); };
  Tick(0);
  answers.Push([this, placementId] { TellAll(&platform::AdsListener::OnAdsDidStart, placementId); });
}

void TestAds::Tick(float seconds) {
  secondsLeft = std::max(0.0f, secondsLeft - seconds);
  if (engine::Text* count = video->TextAt("Countdown/Text"))
    count->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
  if (engine::Image* ring = video->ImageAt("Countdown")) ring->fillAmount = secondsLeft / VideoSeconds;
  if (engine::Image* bar = video->ImageAt("Bar/Fill")) bar->fillAmount = 1 - secondsLeft / VideoSeconds;
  // Must stay last: End closes the screen and clears `video`, which the lines above use.
  if (secondsLeft <= 0) End(platform::ShowResult::Finished);
}

void TestAds::End(platform::ShowResult result) {
  if (!video) return;
  video->Close();
  StartLoading(ReloadSeconds);
  Tell(playing, result);
}

void TestAds::Tell(const std::string& placementId, platform::ShowResult result) {
  // The placement is captured by value, since `playing` may belong to the next video by the time
  // the answer runs.
  answers.Push([this, placementId, result] {
    const std::vector<platform::AdsListener*> now = listeners;
    for (platform::AdsListener* l : now) l->OnAdsDidFinish(placementId, result);
  });
}

}  // namespace backend
