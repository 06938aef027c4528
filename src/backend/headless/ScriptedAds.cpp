/*
 * Answers each Show from a script prepared by the caller and records what was requested. Show
 * takes the next scripted answer and queues the matching result, and Poll delivers it to the
 * listeners.
 */
#include "backend/headless/ScriptedAds.h"

#include <algorithm>

namespace backend {

void ScriptedAds::Initialize(const std::string& id, bool test) {
  gameId = id;
  testMode = test;
  initialized = true;
}

void ScriptedAds::AddListener(platform::AdsListener& listener) {
  // Adding a listener twice still gives it one report per video.
  if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.push_back(&listener);
}

void ScriptedAds::RemoveListener(platform::AdsListener& listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
  // With nobody left to hear them, queued reports are dropped.
  if (listeners.empty()) answers.Clear();
}

void ScriptedAds::Show(const std::string& placementId) {
  shown.push_back(placementId);
  const ScriptedAnswer a = show.Take();
  // The request is recorded and the script's answer used up, but nothing is queued.
  if (a.kind == ScriptedAnswer::Kind::Never) return;
  const platform::ShowResult result = a.kind == ScriptedAnswer::Kind::Succeed ? platform::ShowResult::Finished
                                      : a.kind == ScriptedAnswer::Kind::Cancel ? platform::ShowResult::Skipped
                                                                                : platform::ShowResult::Failed;
  answers.Push(
      [this, placementId, result] {
        // Looping over a copy lets a listener add or remove listeners from inside its callback.
        const std::vector<platform::AdsListener*> now = listeners;
        for (platform::AdsListener* l : now) l->OnAdsDidFinish(placementId, result);
      },
      a.frames);
}

}  // namespace backend
