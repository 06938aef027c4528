#pragma once
#include <array>
#include <string>

#include "framework/Popup.h"

namespace engine {
class Text;
}

/// The maker's other titles: each button opens one title's Google Play link. The App Store
/// links are kept as settings but not used, on any platform.
class UIMoreGames : public Popup {
 public:
  ENGINE_COMPONENT(UIMoreGames)

  static constexpr int GameCount = 3;

  /// Plays the click and opens Google Play link `index` (0-2).
  void OnClickButton(int index);
  /// The title in the chosen language, each time the popup comes up.
  void Set() override;

  /// Set in the scene.
  std::array<std::string, GameCount> googleStores;
  std::array<std::string, GameCount> appleStores;

 protected:
  void Awake() override;

 private:
  engine::Text* titleText = nullptr;
};
