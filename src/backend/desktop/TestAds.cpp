/*
 * Simulates an advertising service with a countdown screen in place of a video. Show opens the
 * screen, its frame updates drive Tick, and Tick, the close button or the back key lead to End,
 * which closes it and reports the result. Listeners hear of events through the answer queue.
 * `video` doubles as the playing state: the screen clears it on closing, and IsReady is false
 * while it is set.
 */
#include "backend/desktop/TestAds.h"

#include <algorithm>
#include <cmath>

#include "backend/desktop/DesktopTexts.h"
#include "backend/desktop/ServiceScreen.h"
#include "core/Log.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace backend {
namespace {

bool IsPlacement(const std::string& id) { return id == "video" || id == "rewardedVideo"; }

}  // namespace

TestAds::TestAds(std::string file, platform::SystemLanguage lang, bool isNotReady)
    : templateFile(std::move(file)), language(lang), notReady(isNotReady) {}

TestAds::~TestAds() {
  // The screen's back and update callbacks lead into this object, so they are dropped before it
  // goes.
  if (video) video->Detach();
}

void TestAds::Initialize(const std::string& gameId, bool testMode) {
  core::Log("TestAds.Initialize():: Test videos for game " + gameId + (testMode ? " (test mode)" : "") +
            (notReady ? "; no video will be ready" : ""));
  isInitialized = true;
  if (notReady) return;
  answers.Push([this] {
    // Loops over a copy, because a listener may add or remove listeners during its call and so
    // upset the loop. The list is read when the answer runs, so listeners added after Initialize
    // are told too.
    const std::vector<platform::AdsListener*> now = listeners;
    for (platform::AdsListener* l : now) l->OnAdsReady("rewardedVideo");
  });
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
  return isInitialized && !notReady && !video && IsPlacement(placementId);
}

void TestAds::Show(const std::string& placementId) {
  // Readiness is tested first, so an unknown placement or a second Show during a video opens
  // nothing and leaves the running one alone. The refusal queues an error, then a Failed result.
  if (!IsReady(placementId) ||
      !ServiceScreen::Open(VideoTemplate, templateFile, video, [this] { End(platform::ShowResult::Skipped); })) {
    answers.Push([this, placementId] {
      const std::vector<platform::AdsListener*> now = listeners;
      for (platform::AdsListener* l : now) l->OnAdsDidError(placementId + " is not ready");
    });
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
  // Draws the full countdown at once, before the first frame update.
  Tick(0);
  answers.Push([this, placementId] {
    const std::vector<platform::AdsListener*> now = listeners;
    for (platform::AdsListener* l : now) l->OnAdsDidStart(placementId);
  });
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
  // The first ending wins; a later one finds no video and reports nothing.
  if (!video) return;
  video->Close();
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
