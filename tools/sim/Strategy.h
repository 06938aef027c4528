#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "platform/RandomSource.h"

namespace engine {
class SceneObject;
}

namespace sim {

class SimGame;

/// A way of playing. Before every frame it looks at what the screen shows and queues input:
/// taps on the battlefield at its rate, taps on resting items, the lobby's Play button, the
/// result popup's buttons, notices, and whatever its own choices need (upgrade rows, heroes,
/// boosts). It never changes the game's state except through that input.
class Strategy {
 public:
  /// The names `Make` knows, in the order the summary lists them.
  static const std::vector<std::string>& Names();
  /// The strategy of that name, or nullptr. `seed` drives its own choices (the tap jitter),
  /// apart from the game's random source.
  static std::unique_ptr<Strategy> Make(std::string_view name, double tapsPerSecond, uint64_t seed);

  virtual ~Strategy() = default;
  const std::string& Name() const { return name; }

  /// Looks at the screen and queues the input of the next frame.
  void Step(SimGame& game);

  /// Upgrade-button presses made, by upgrade kind (its value 0-11); for checking that every
  /// level gained came from a press.
  const std::vector<uint64_t>& UpgradePresses() const { return upgradePresses; }

 protected:
  Strategy(std::string name, double tapsPerSecond, uint64_t seed);

  /// Whether the strategy opens the upgrade popup now (from the battle or the result popup).
  virtual bool WantsUpgrades(const SimGame&) { return false; }
  /// The upgrade kind to buy next among the rows whose button is enabled, or -1 to close.
  virtual int ChooseUpgrade(const SimGame&, const std::vector<int>& enabledKinds) {
    (void)enabledKinds;
    return -1;
  }
  /// Heroes and boosts, run about once a second while the battle shows with no popup; a
  /// press that opens a popup sets `popupWait`.
  virtual void BattleChoices(SimGame&) {}

  /// Presses a boost button (1-6) of the battle's bar when it is shown.
  bool PressStone(SimGame& game, int number);
  /// Opens the heroes popup when a hero can be created or bought; the popup's own step then
  /// creates it. False when nothing can be made.
  bool OpenHeroesIfReady(SimGame& game);
  double popupWait = 0;

 private:
  void OnLobby(SimGame& game);
  void OnBattle(SimGame& game);
  void OnPopup(SimGame& game);
  void ShopUpgrades(SimGame& game, engine::SceneObject& popup);
  void MakeHero(SimGame& game, engine::SceneObject& popup);
  /// Scrolls a strip so that `target` is inside the window, dragging it by `grip`; true when
  /// it already is.
  bool BringIntoView(SimGame& game, engine::SceneObject& target, const engine::SceneObject* grip);

  std::string name;
  double tapsPerSecond;
  double tapCredit = 0;
  double choiceTimer = 0;  // the upgrade popup
  double boostTimer = 0;   // heroes and boosts
  double itemTimer = 0;
  platform::RandomSource random;
  std::vector<uint64_t> upgradePresses;
  int presses = 0;
};

}  // namespace sim
