/*
 * Builds the ten achievement rows once in Awake, then keeps their contents and the gold line
 * current. Each row receives this manager in Init, and the static reward functions turn an
 * achievement's id and grade into a kind, an amount and a label. Collected rewards go through
 * UpdateRewardedInfo to the battle object, which stays null when no GUIManager was there in Awake.
 */
#include "progression/UIAchievementManager.h"

#include <cmath>

#include "battle/Game.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/ItemType.h"
#include "data/Strings.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/Widgets.h"
#include "progression/CardStrip.h"
#include "progression/UIAchievement.h"

void UIAchievementManager::Awake() {
  engine::SceneObject* self = GetObject();
  if (GUIManager* gui = GUIManager::Instance()) game = gui->Get<Game>(GUIManager::LayerType::Game);
  scrollRect = FindComponent<engine::ScrollView>(self, "Scroll View");
  titleText = FindComponent<engine::Text>(self, "Text_Main");
  goldText = FindComponent<engine::Text>(self, "Gold/Text_Money");
  achievementText = FindComponent<engine::Text>(self, "Bt_Achievement/Text");
  goldBuffer.reserve(48);
  engine::SceneObject* content = CardStrip::Prepare(scrollRect, TotalAchievements, ViewHeight);
  achievementList = CardStrip::MakeCards<UIAchievement>(RowTemplate, content, TotalAchievements, "UIAchievementManager");
  // The monster and hero rows first, then the upgrade kinds.
  std::array<int, TotalAchievements> order{};
  order[0] = static_cast<int>(AchievementId::MonsterHunting);
  order[1] = static_cast<int>(AchievementId::HeroCreating);
  // Slots 0 and 1 are taken above, so the eight kinds fill slots 2 to 9: slot 5 gets kind 3 and
  // slot 6 gets kind 5, since the list skips 4. The list's size plus two must equal
  // TotalAchievements.
  for (size_t i = 0; i < achievementOrders.size(); ++i) order[i + 2] = achievementOrders[i];
  for (size_t slot = 0; slot < achievementList.size(); ++slot) {
    // Init takes the achievement's id while Place takes the position in the strip; the two differ
    // for most rows.
    achievementList[slot]->Init(*this, content, order[slot]);
    CardStrip::Place(*achievementList[slot]->GetObject(), content, static_cast<int>(slot));
  }
  const Strings& s = Strings::Get();
  SetText(titleText, s.AchievementsTitle);
  SetText(achievementText, s.GooglePlay);
}

void UIAchievementManager::OnEnable() { UpdateGold(); }

void UIAchievementManager::Set() {
  // Writes the popup's own line only; UpdateGold also refreshes the battle's.
  WriteGold();
  for (UIAchievement* row : achievementList) row->Set();
}

void UIAchievementManager::UpdateGold() {
  if (game) game->UpdateGold();
  WriteGold();
}

void UIAchievementManager::WriteGold() {
  DataManager* data = DataManager::Instance();
  const MyInfo* info = data ? data->myInfo.get() : nullptr;
  if (!info) return;
  core::FormatTo(goldBuffer, "{0:N0}", info->Gold());
  SetText(goldText, goldBuffer);
}

void UIAchievementManager::OnClickAchievementButton() {
  PlayButtonSound();
  if (game) game->ShowAchievementsUI();
}

RewardType UIAchievementManager::GetRewardType(int index) {
  // An id outside the table falls back to crystals instead of reading past its end.
  if (index < 0 || index >= static_cast<int>(rewardTypes.size())) return RewardType::ArousalCrystal;
  return rewardTypes[static_cast<size_t>(index)];
}

uint64_t UIAchievementManager::GetReward(RewardType kind, int grade) {
  switch (kind) {
    case RewardType::Gold: {
      // 10 x 10^g in single precision, truncated; past the integer range it saturates.
      const float gold = 10.0f * std::pow(10.0f, static_cast<float>(grade));
      // Converting a float beyond the range of uint64_t is undefined, so the limit is tested
      // first. Grade 1 pays 100 and grade 18 about 10^19, which still fits; grade 19 would be
      // 10^20 and pays UINT64_MAX.
      return gold >= 18446744073709551615.0f ? UINT64_MAX : static_cast<uint64_t>(gold);
    }
    case RewardType::PowerStone:
    // Grows by one a grade: grade 1 pays 6, grade 10 pays 15.
    case RewardType::HeroStone: return static_cast<uint64_t>(grade + 5);
    case RewardType::AutoFire: return 1;
    case RewardType::ArousalCrystal: return 5;
  }
  return 0;
}

const std::string& UIAchievementManager::GetRewardString(RewardType kind) {
  const Strings& s = Strings::Get();
  switch (kind) {
    case RewardType::Gold: return s.GoldReward;
    case RewardType::PowerStone: return s.PowerStoneReward;
    case RewardType::HeroStone: return s.HeroStoneReward;
    case RewardType::AutoFire: return s.AutoFireReward;
    case RewardType::ArousalCrystal: return s.ArousalCrystalReward;
  }
  return s.ArousalCrystalReward;
}

void UIAchievementManager::UpdateRewardedInfo(RewardType kind, uint64_t amount) {
  if (!game) return;
  switch (kind) {
    case RewardType::Gold: game->AddItem(static_cast<int>(ItemType::GoldPouch), amount); break;
    case RewardType::PowerStone: game->AddItem(static_cast<int>(ItemType::PowerStone), amount); break;
    case RewardType::HeroStone: game->AddItem(static_cast<int>(ItemType::HeroStone), amount); break;
    case RewardType::AutoFire:
    // The narrowing to int loses nothing for amounts from GetReward, which gives 1 or 5 for these
    // kinds.
    case RewardType::ArousalCrystal: game->AddCrystal(static_cast<int>(amount)); break;
  }
}

void UIAchievementManager::OnDestroy() {
  CardStrip::DestroyCards(achievementList);
  achievementList.shrink_to_fit();
}
