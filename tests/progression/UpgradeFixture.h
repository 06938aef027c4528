#pragma once
#include <algorithm>
#include <string>

#include "battle/BattleFixture.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "progression/UIComplete.h"
#include "progression/UIUpgrade.h"
#include "progression/UIUpgradeManager.h"

/// The battle on screen, with the upgrade popup opened and its rows pressed the way a player
/// does: the battle's upgrade button, then a touch on a row's button.
class UpgradeFixture : public BattleFixture {
 protected:
  static constexpr const char* UpgradeButton = "Canvas2d/3_Game/Game/Bt_MagicUpdate";
  static constexpr const char* PopupPath = "Canvas2d/4_Popup/Popups/Upgrades";
  static constexpr const char* CloseButton = "Canvas2d/4_Popup/Popups/Upgrades/Bt_Close";
  static constexpr const char* CompletePath = "Canvas2d/4_Popup/Popups/Complete";

  UIUpgradeManager* Popup() const { return PopupManager::Instance()->GetPopup<UIUpgradeManager>(PopupType::Upgrades); }

  /// Presses the battle's upgrade button; the popup shows, its rows made on the first time.
  void OpenUpgrades() {
    ASSERT_TRUE(game.Tap(UpgradeButton));
    ASSERT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::Upgrades));
  }
  void CloseUpgrades() { ASSERT_TRUE(game.Tap(CloseButton)); }

  /// The row of upgrade type `type`.
  UIUpgrade* Row(UpgradeType type) const {
    UIUpgrade* row = Popup()->RowOf(static_cast<int>(type));
    EXPECT_NE(row, nullptr) << static_cast<int>(type);
    return row;
  }

  /// Scrolls the strip so the row is in the window, then touches its button (a press
  /// delivered in one frame, as GameHarness::Tap does).
  void Press(UpgradeType type) {
    UIUpgrade* row = Row(type);
    ASSERT_NE(row, nullptr);
    ShowRow(*row);
    game.scene->GetInput().Tap(GameHarness::CanvasCentre(*row->GetButton()->GetObject()));
    game.Frame();
  }

  /// Scrolls the strip (as a drag would end) so that `row` stands in the middle of the window.
  void ShowRow(const UIUpgrade& row) {
    engine::ScrollView* view = Popup()->ScrollRect();
    const float x = row.GetTransform().LocalPosition().x;
    const float range = UIUpgradeManager::RowWidth * UIUpgradeManager::RowCount - 1280;
    view->SetHorizontalNormalizedPosition(std::clamp((x - 640) / range, 0.0f, 1.0f));
  }

  /// Confirms the new-magic presentation a magic purchase opens.
  void ConfirmComplete() { ASSERT_TRUE(game.Tap(std::string(CompletePath) + "/Button")); }

  static std::string PriceOf(const UIUpgrade& row) { return row.GoldText()->text; }
};
