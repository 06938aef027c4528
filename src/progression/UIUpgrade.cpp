/*
 * Runs one row from setup to purchase. Awake finds the child widgets and hooks the button's
 * pointer-down, then Init binds the row to an upgrade kind and fills it, so Awake has to come
 * first. From there Update swaps the button look as the gold changes, and a press goes through
 * BuyIfPossible, which ends in Upgrade or in a timed message on the price line. The field type
 * holds the current look and steers the frame check, the press and the clean-up in OnDisable.
 */
#include "progression/UIUpgrade.h"

#include "battle/Game.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/Strings.h"
#include "data/Util.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"
#include "progression/UIUpgradeManager.h"

namespace {

// In the order of ButtonType, because SetButton uses the enum value as the index into the looks
// found by these names.
constexpr const char* LookNames[UIUpgrade::ButtonTypeCount] = {"Enable", "Disable", "Complete", "Ad"};
constexpr engine::Color MessageColor{1, 0, 0, 1};

// Room for the longest texts of either language, so refreshing a row allocates nothing.
void Reserve(engine::Text* text, size_t capacity) {
  if (text) text->text.reserve(capacity);
}

}  // namespace

void UIUpgrade::Awake() {
  engine::SceneObject* self = GetObject();
  titleText = FindComponent<engine::Text>(self, "Text_Main");
  levelText = FindComponent<engine::Text>(self, "Text_Level");
  descriptionText = FindComponent<engine::Text>(self, "Text_Explain");
  goldText = FindComponent<engine::Text>(self, "Text_Gold");
  iconImage = FindComponent<engine::Image>(self, "Image");
  Reserve(titleText, 64);
  Reserve(levelText, 64);
  Reserve(descriptionText, 256);
  Reserve(goldText, 96);
  // The line's own colour is kept before any message can turn it red, and is what the line returns
  // to.
  if (goldText) color = goldText->color;
  button = self->GetComponentInChildren<engine::Button>(true);
  if (!button) {
    core::LogError("UIUpgrade.Awake():: No button in " + self->Name());
    return;
  }
  engine::SceneObject* b = button->GetObject();
  for (int i = 0; i < ButtonTypeCount; ++i) {
    buttonLooks[i] = b->Find(LookNames[i]);
    buttonLabels[i] = buttonLooks[i] ? buttonLooks[i]->GetComponentInChildren<engine::Text>(true) : nullptr;
  }
  auto* trigger = b->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = b->AddComponent<engine::EventTrigger>();
  // The listener captures a bare this, so the row must live as long as the trigger can fire.
  Util::AddEventTriggerListener(trigger, engine::EventTriggerType::PointerDown,
                                [this](const engine::PointerEventData& data) { OnPointerDown(data); });
}

void UIUpgrade::Init(UIUpgradeManager* manager, engine::SceneObject* parent, int typeIndex) {
  // The data manager keeps ownership of the player data; the row only borrows the pointer. Without
  // a manager both pointers are null, and HasEnoughGold then answers false.
  DataManager* data = DataManager::Instance();
  myInfo = data ? data->myInfo.get() : nullptr;
  upgradeManager = manager;
  index = typeIndex;
  upgrade = data ? data->GetUpgrade(static_cast<UpgradeType>(index)) : nullptr;

  engine::SceneObject* self = GetObject();
  self->SetParent(parent);
  GetTransform().SetLocalScale({1, 1, 1});
  GetTransform().SetLocalPosition({0, 0, 0});
  self->SetName(core::Format("Upgrade{0:00}", index + 1));

  if (iconImage && manager && index >= 0 && static_cast<size_t>(index) < manager->sprites.size())
    iconImage->sprite = manager->sprites[static_cast<size_t>(index)];
  SetText(titleText, Strings::Get().GetUpgrades(index, 0));
  UpdateInfo();
  UpdateDescription();
  // These kinds take their look from level and gold. For the others the Ad look stays, since
  // FollowGold acts only on Disable and Enable.
  if (index < DataManager::TotalUpgradeCount || index == static_cast<int>(UpgradeType::MonsterUpgrade))
    UpdateButtonLabel();
  else
    SetButton(ButtonType::Ad);
}

void UIUpgrade::UpdateInfo() {
  if (!myInfo || !upgrade) return;
  const int level = myInfo->GetLevel(index);
  WriteLevel(Strings::Get().Level, level);
  WritePrice(level >= upgrade->maxLevel);
}

void UIUpgrade::UpdateDescription() { SetText(descriptionText, Strings::Get().GetUpgrades(index, 1)); }

void UIUpgrade::UpdateButtonLabel() {
  if (myInfo && upgrade) SetButtonFor(myInfo->GetLevel(index), upgrade->maxLevel, true);
}

void UIUpgrade::SetButtonFor(int level, int completeLevel, bool condition) {
  // Completion is tested first, so level 5 of 5 is Complete whatever the gold or the condition. At
  // level 4 of 5 a false condition gives Disable however much gold there is.
  if (level >= completeLevel) SetButton(ButtonType::Complete);
  else SetButton(condition && HasEnoughGold() ? ButtonType::Enable : ButtonType::Disable);
}

void UIUpgrade::Update() { FollowGold(true); }

void UIUpgrade::FollowGold(bool condition) {
  // SetButton runs only when the look has to change, so the label is not rewritten each frame. The
  // condition matters for turning Enable on; turning it off depends on the gold alone.
  if (type == ButtonType::Disable) {
    if (condition && HasEnoughGold()) SetButton(ButtonType::Enable);
  } else if (type == ButtonType::Enable) {
    if (!HasEnoughGold()) SetButton(ButtonType::Disable);
  }
}

void UIUpgrade::OnClickUpgradeButton() { BuyIfPossible(true, {}); }

bool UIUpgrade::BuyIfPossible(bool condition, std::string_view conditionMessage) {
  // A finished row leaves before any message, which keeps its empty price line empty.
  if (type == ButtonType::Complete) return false;
  // The prerequisite's message wins over the gold's.
  if (!condition) {
    ShowMessage(conditionMessage);
    return false;
  }
  // The gold is read again because the look dates from an earlier check and may no longer match
  // it.
  if (!HasEnoughGold()) {
    ShowMessage(Strings::Get().NotEnoughGold);
    return false;
  }
  Upgrade();
  return true;
}

void UIUpgrade::SetButton(ButtonType newType) {
  type = newType;
  for (engine::SceneObject* look : buttonLooks) SetShown(look, false);
  const int i = static_cast<int>(newType);
  SetShown(buttonLooks[i], true);
  const Strings& s = Strings::Get();
  const std::string& label = newType == ButtonType::Complete ? s.ButtonCompleted
                             : newType == ButtonType::Ad     ? s.ButtonShowAds
                                                             : s.ButtonUpgrade;
  SetText(buttonLabels[i], label);
}

void UIUpgrade::Upgrade() {
  if (!myInfo || !upgrade) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("Upgrade", false);
  // The price is charged before the upgrade object moves on, and that object is then given the
  // level just reached. The texts follow both calls because they read the level and the cost.
  myInfo->LevelUp(index, upgrade->cost);
  upgrade->LevelUp(myInfo->GetLevel(index));
  UpdateInfo();
  UpdateDescription();
  UpdateButtonLabel();
  if (upgradeManager) upgradeManager->UpdateGold();
  if (PopupManager* popups = PopupManager::Instance()) popups->Shake();
  DataManager* data = DataManager::Instance();
  const int progress = data ? data->GetAchievementProgress(index, true) : -1;
  if (progress > 0)
    if (Game* game = GetGame()) {
      game->ReportAchievement(static_cast<AchievementId>(index), progress, -1);
      game->ShowIcon(Game::IconType::Achievements, true);
    }
}

void UIUpgrade::ShowMessage(std::string_view message) { StartRoutine(CanNotUpgrade(message), "CanNotUpgrade"); }

// The routine copies the view, not the characters, so the text must stay alive until SetText,
// which comes before the first wait.
engine::Routine UIUpgrade::CanNotUpgrade(std::string_view message) {
  if (!goldText) co_return;
  goldText->color = MessageColor;
  goldText->SetText(message);
  float timer = 0;
  // Frame times are added up: at 0.25 seconds a frame the loop ends after four waits.
  while (timer < 1) {
    timer += engine::Time::deltaTime();
    co_await engine::WaitForFrames{1};
  }
  goldText->color = color;
  WritePrice(false);
}

void UIUpgrade::OnPointerDown(const engine::PointerEventData&) { OnClickUpgradeButton(); }

void UIUpgrade::OnDisable() {
  // Hidden as the scene goes, after the data manager and its upgrade objects: nothing to undo.
  if (!upgrade || !goldText || !DataManager::Registered()) return;
  // Undoes a message still showing; its routine stops with the row.
  goldText->color = color;
  WritePrice(type == ButtonType::Complete);
}

bool UIUpgrade::HasMagicCritical() const {
  return myInfo && myInfo->GetLevel(static_cast<int>(UpgradeType::MagicCritical)) > 0;
}

bool UIUpgrade::HasHero() const { return myInfo && myInfo->GetHeroes().Count() > 0; }

// Gold equal to the price is enough. Missing player data or a missing upgrade counts as too
// little, which keeps such a row from buying.
bool UIUpgrade::HasEnoughGold() const {
  return myInfo && upgrade && myInfo->Gold() >= core::Decimal::FromUInt64(upgrade->cost);
}

void UIUpgrade::WritePrice(bool complete) {
  if (!goldText) return;
  if (complete || !upgrade) goldText->SetText("");
  else core::FormatTo(goldText->text, Strings::Get().Gold, upgrade->cost);
}

void UIUpgrade::WriteLevel(const std::string& format, int level) {
  if (levelText) core::FormatTo(levelText->text, format, level);
}

Game* UIUpgrade::GetGame() const { return upgradeManager ? upgradeManager->GetGame() : nullptr; }
