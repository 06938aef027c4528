#pragma once
#include <string>
#include <vector>

#include "backend/headless/ScriptedAnswer.h"
#include "platform/AdsService.h"
#include "platform/AnswerQueue.h"

namespace backend {

/// A video service for tests: ready while `ready` says so (once initialised), and every video
/// shown ends as its script says: Succeed finished, Cancel skipped, Fail failed, Never without
/// a report.
class ScriptedAds : public platform::AdsService {
 public:
  void Initialize(const std::string& id, bool test) override;
  void AddListener(platform::AdsListener& listener) override;
  void RemoveListener(platform::AdsListener& listener) override;
  bool IsReady(const std::string& placementId) const override { return initialized && ready && !placementId.empty(); }
  void Show(const std::string& placementId) override;
  void Poll() override { answers.Poll(); }

  bool ready = true;
  AnswerScript show;

  // What the game asked for.
  std::string gameId;
  bool testMode = true;
  bool initialized = false;
  std::vector<std::string> shown;
  size_t ListenerCount() const { return listeners.size(); }

 private:
  std::vector<platform::AdsListener*> listeners;
  platform::AnswerQueue answers;
};

}  // namespace backend
