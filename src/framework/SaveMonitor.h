#pragma once
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "platform/PrefsStore.h"

/// Tells the player in the game's notice popup when the progress cannot be saved (a read-only
/// folder, a full disk, a saved game the system will not let it read, a second copy of the
/// game, no folder to save in), once per cause, and when a damaged saved game was replaced by
/// its last good copy or, with no good copy left, the game started anew (saying where the
/// damaged files are kept).
/// It only looks at the preference store, cheaply, every frame; saving itself resumes without
/// it once the cause has gone. A notice waits while the notice popup is in use.
class SaveMonitor : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(SaveMonitor)

  /// What the notice says about a problem, in the chosen language; empty for none.
  static std::string Describe(platform::SaveProblem problem, const std::string& detail);

 protected:
  void Update() override;

 private:
  static constexpr size_t ProblemCount = static_cast<size_t>(platform::SaveProblem::NoFolder) + 1;

  std::array<bool, ProblemCount> isTold{};
  bool isRestoredTold = false;
  bool isLostTold = false;
};
