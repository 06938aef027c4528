#pragma once
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class UIHeroManager;

/// One card of the heroes popup, in one of three looks: created (the hero centred, its name
/// below, nothing else); ready (the three materials are in stock: the create button is
/// active); missing materials (create inactive, and a buy button that pays the hero's price in
/// arousal crystals instead, active only with enough of them). Both buttons open the
/// presentation, whose confirmation creates the hero and puts it on the battlefield at once.
class UIHero : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIHero)

  static constexpr int ItemCount = 3;
  /// The crystal price of each hero, by index.
  static constexpr std::array<int, 10> BuyCrystals{20, 40, 60, 180, 80, 100, 120, 200, 140, 160};

  /// Fills the card for hero `index` (0-based) from the player's state.
  void Set(UIHeroManager& manager, int index);
  /// The buy button's parts shown with `enable`; its active face with `buyable`.
  void SetEnableBuyButton(bool enable, bool buyable);
  /// The created look.
  void AlreadyCreatedHero();
  /// Bound to the create button: opens the presentation when the button is active; a press on
  /// the greyed button tells the player the materials are missing.
  void OnClickCreateButton();
  /// Bound to the buy button: when active, opens the presentation of a hero bought with
  /// crystals. The crystals are taken by its confirmation, before the hero is created, and
  /// not by this press: leaving the presentation by the back key costs nothing. A press on the
  /// greyed button tells the player the crystals are missing.
  void OnClickBuyButton();
  /// The confirmation's steps: the materials, the save, the hero on the battlefield, the
  /// refreshed popup and the achievement.
  void OnCreate();

  int Index() const { return index; }
  int ArousalCrystalNum() const { return arousalCrystalNum; }
  bool IsCreateEnabled() const;
  bool IsBuyShown() const;
  bool IsBuyEnabled() const;
  engine::Text* CountText(int item) const { return itemCounts[static_cast<size_t>(item)]; }

 protected:
  void Awake() override;

 private:
  /// Shows the presentation of this hero; `isBought`: the buy button opened it, so its
  /// confirmation pays the crystals before creating the hero.
  void ShowPresentation(bool isBought);
  /// The presentation's confirmation.
  void OnConfirm(bool isBought);

  engine::Image* heroImage = nullptr;
  engine::Text* heroName = nullptr;
  engine::Text* enableText = nullptr;
  engine::Text* disableText = nullptr;
  engine::Text* enableText2 = nullptr;
  engine::Text* disableText2 = nullptr;
  engine::SceneObject* arousalCrystalImage = nullptr;
  engine::Text* arousalCrystalText = nullptr;
  engine::SceneObject* goItem = nullptr;
  std::array<engine::Image*, ItemCount> itemImages{};
  std::array<engine::Text*, ItemCount> itemCounts{};
  engine::SceneObject* goButton = nullptr;
  engine::SceneObject* goButton2 = nullptr;
  /// "Enable" and "Disable" of the create button, then of the buy button.
  std::array<engine::SceneObject*, 2> buttonImages{};
  std::array<engine::SceneObject*, 2> button2Images{};
  UIHeroManager* heroManager = nullptr;
  int index = 0;
  int arousalCrystalNum = 0;
  // Where the create button stands beside the buy button.
  engine::Vector3 createPosition{};
  // Reused, so refreshing an unchanged card allocates nothing.
  std::string buffer;
};
