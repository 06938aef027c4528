/*
 * Shows one achievement as a row with its grade, its next mission and a button that is in
 * progress, ready to collect or complete. UpdateInfo works out the progress from the player's
 * data, and UpdateChangeInfo compares it with the grade already collected to choose the button
 * state and the reward. A click saves the grade, pays through the achievement manager and starts a
 * routine that raises an animator flag for about a second. Update then animates the rising reward
 * for as long as the animator is in the matching state.
 */
#include "progression/UIAchievement.h"

#include <algorithm>

#include "core/Format.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "framework/Widgets.h"
#include "progression/UIAchievementManager.h"

namespace {

constexpr int MonsterIndex = static_cast<int>(AchievementId::MonsterHunting);
constexpr int HeroIndex = static_cast<int>(AchievementId::HeroCreating);

// How the reward rises from the button: it pops up, climbs and fades at the end.
constexpr float RewardsRise = 80;
constexpr float RewardsPopTime = 0.15f;
constexpr float RewardsFadeStart = 0.7f;
constexpr float RewardsFadeEnd = 1.0f;

engine::Text* LabelOf(engine::SceneObject* o) { return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr; }

// An index outside the list, negative ones included, gives an empty string, so callers can pass a
// grade or an id unchecked. The fallback is static because a reference to it is returned.
const std::string& SpriteAt(const std::vector<std::string>& sprites, int index) {
  static const std::string none;
  return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)] : none;
}

void SetSprite(engine::Image* image, const std::string& sprite) {
  if (image && image->sprite != sprite) image->sprite = sprite;
}

}  // namespace

void UIAchievement::Awake() {
  engine::SceneObject* o = GetObject();
  titleText = FindComponent<engine::Text>(o, "Text_Main");
  progressRateText = FindComponent<engine::Text>(o, "Text_Percent");
  descriptionText = FindComponent<engine::Text>(o, "Text_Explain");
  progressText = FindComponent<engine::Text>(o, "Text_Progress");
  button = o->GetComponentInChildren<engine::Button>(true);
  gradeImage = FindComponent<engine::Image>(o, "Image_Grade");
  iconImage = FindComponent<engine::Image>(o, "Image_Icon");
  if (button) {
    engine::SceneObject* b = button->GetObject();
    goEnable = b->Find("Enable");
    goProgress = b->Find("Progress");
    goComplete = b->Find("Complete");
    engine::SceneObject* bar = b->FindDeep("Bar");
    barImage = bar ? bar->GetComponent<engine::Image>() : nullptr;
  }
  enableText = LabelOf(goEnable);
  progressCountText = LabelOf(goProgress);
  completeText = LabelOf(goComplete);
  goRewards = o->Find("Rewards");
  rewardImage = FindComponent<engine::Image>(goRewards, "Image");
  rewardText = FindComponent<engine::Text>(goRewards, "Text");
  // The resting height is stored because each animation frame sets the position anew from it;
  // adding to the current height would make the reward drift from one collection to the next.
  if (goRewards) rewardsBaseY = goRewards->GetTransform().LocalPosition().y;
  SetShown(goRewards, false);
  animator = o->GetComponent<engine::Animator>();
  if (animator) animator->SetBool(IsGet, false);
  // The buffer is reused for each formatted text of the row, so reserving once spares repeated
  // allocations.
  buffer.reserve(96);
}

void UIAchievement::Init(UIAchievementManager& manager, engine::SceneObject* parent, int id) {
  achievementManager = &manager;
  index = id;
  DataManager* data = DataManager::Instance();
  myInfo = data ? data->myInfo.get() : nullptr;
  // Only ids up to 9 are looked up as upgrades. The monster and hero rows take their numbers from
  // the player's data instead.
  upgrade = data && id <= 9 ? data->GetUpgrade(static_cast<UpgradeType>(id)) : nullptr;
  engine::SceneObject* o = GetObject();
  if (parent) o->SetParent(parent);
  GetTransform().SetLocalPosition({0, 0, 0});
  GetTransform().SetLocalScale({1, 1, 1});
  // The name counts from 1 with two digits: id 4 becomes "Achievement05".
  core::FormatTo(buffer, "Achievement{0:00}", id + 1);
  o->SetName(buffer);
  SetSprite(iconImage, SpriteAt(manager.sprites, id));
  const Strings& s = Strings::Get();
  if (id == MonsterIndex) SetText(titleText, s.MonsterHunting);
  else if (id == HeroIndex) SetText(titleText, s.HeroCreating);
  else SetText(titleText, s.GetUpgrades(id, 0));
  // UpdateInfo has to run first, as UpdateChangeInfo reads the `progress` and `step` that it sets.
  UpdateInfo();
  UpdateChangeInfo();
}

void UIAchievement::Set() {
  UpdateInfo();
  UpdateChangeInfo();
}

void UIAchievement::UpdateInfo() {
  if (!myInfo) return;
  const Strings& s = Strings::Get();
  if (index == MonsterIndex) {
    // The player's monster number runs one ahead of the hunted count, so monster 1 means none
    // hunted yet.
    const int hunted = myInfo->Monster() - 1;
    step = DataManager::MonsterHuntingStep;
    progress = std::min(hunted / step, DataManager::MonsterMaxProgress);
    progressStep = hunted % step;
    core::FormatTo(buffer, s.CurrentProgress, s.StageLabel, hunted, 100,
                   progress * 100 / DataManager::MonsterMaxProgress);
  } else if (index == HeroIndex) {
    const int heroes = myInfo->GetHeroes().Count();
    step = DataManager::HeroCreatingStep;
    progress = std::min(heroes, DataManager::HeroMaxProgress);
    // Each hero is a grade of its own here, so there is no part-way count towards the next one.
    progressStep = 0;
    core::FormatTo(buffer, s.CurrentProgress, s.HeroLabel, heroes, DataManager::HeroMaxProgress,
                   progress * 100 / DataManager::HeroMaxProgress);
  } else if (upgrade) {
    const int level = myInfo->GetLevel(index);
    // At least 1, because the next two lines divide by it. With a step of 25, level 57 gives
    // progress 2 and 7 levels towards the next grade.
    step = std::max(upgrade->step, 1);
    progress = std::min(level / step, upgrade->maxProgress);
    progressStep = level % step;
    core::FormatTo(buffer, s.CurrentProgress, s.LevelLabel, upgrade->level, upgrade->maxLevel,
                   upgrade->maxProgress > 0 ? progress * 100 / upgrade->maxProgress : 0);
  }
  SetText(progressRateText, buffer);
  // The grade picture follows the progress reached, not the grade collected, so it can change
  // before the reward is taken.
  if (achievementManager) SetSprite(gradeImage, SpriteAt(achievementManager->gradeSprites, progress));
}

void UIAchievement::UpdateChangeInfo() {
  if (!myInfo) return;
  rewardType = UIAchievementManager::GetRewardType(index);
  const int collected = myInfo->GetAchievement(index);
  bool complete = false;
  if (index == MonsterIndex) complete = progress == DataManager::MonsterMaxProgress && collected == progress;
  else if (index == HeroIndex) complete = progress > 9 && collected == progress;
  else complete = upgrade && progress == upgrade->maxProgress && collected == progress;
  ButtonType state;
  if (complete) {
    state = ButtonType::Complete;
    rewardNum = UIAchievementManager::GetReward(rewardType, progress);
  } else if (collected < progress) {
    state = ButtonType::Reward;
    rewardNum = UIAchievementManager::GetReward(rewardType, progress);
  } else {
    state = ButtonType::Progress;
    rewardNum = UIAchievementManager::GetReward(rewardType, progress + 1);
  }
  const Strings& s = Strings::Get();
  if (index == MonsterIndex) {
    core::FormatTo(buffer, s.MonsterMission, DataManager::MonsterHuntingStep, s.ArousalCrystalReward, rewardNum);
  } else if (index == HeroIndex) {
    core::FormatTo(buffer, s.HeroMission, s.HeroStoneReward, rewardNum);
  } else {
    // While in progress the mission names the next goal, otherwise the one just reached. With
    // progress 2 and a step of 25 that is level 75 or level 50.
    const int level = (state == ButtonType::Progress ? progress + 1 : progress) * step;
    core::FormatTo(buffer, s.Mission, level, UIAchievementManager::GetRewardString(rewardType), rewardNum);
  }
  SetText(descriptionText, buffer);
  SetButton(state);
}

void UIAchievement::SetButton(ButtonType state) {
  type = state;
  // Hiding all parts first means each case only has to show its own, whatever state the row was in
  // before.
  SetShown(goEnable, false);
  SetShown(goProgress, false);
  SetShown(goComplete, false);
  if (barImage) SetShown(barImage->GetObject(), false);
  const Strings& s = Strings::Get();
  switch (state) {
    case ButtonType::Complete:
      SetText(progressText, "");
      SetShown(goComplete, true);
      SetText(completeText, s.Completed);
      break;
    case ButtonType::Progress:
      if (progressText) progressText->color = {0, 0, 1, 1};
      SetText(progressText, s.Progress);
      if (barImage) {
        SetShown(barImage->GetObject(), true);
        // The bar shows the way to the next grade only: 7 levels into a step of 25 fill 0.28 of
        // it.
        barImage->fillAmount = step > 0 ? static_cast<float>(progressStep) / static_cast<float>(step) : 0;
      }
      SetShown(goProgress, true);
      core::FormatTo(buffer, "{0}/{1}", progressStep, step);
      SetText(progressCountText, buffer);
      break;
    case ButtonType::Reward:
      if (progressText) progressText->color = {1, 0, 0, 1};
      SetText(progressText, s.Complete);
      SetShown(goEnable, true);
      SetText(enableText, s.GetRewarded);
      break;
  }
}

void UIAchievement::OnClickRewardButton() {
  // Only the Reward state pays. The state is set again when the row refreshes, so a further click
  // after that finds nothing to collect.
  if (type != ButtonType::Reward || !myInfo || !achievementManager) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("Upgrade", 1.0f, false);
  // One collection pays the current grade's reward; grades passed over pay nothing.
  myInfo->SaveAchievement(index, progress);
  SetSprite(rewardImage, SpriteAt(achievementManager->rewardSprites, static_cast<int>(rewardType)));
  core::FormatTo(buffer, "+{0:N0}", rewardNum);
  SetText(rewardText, buffer);
  achievementManager->UpdateRewardedInfo(rewardType, rewardNum);
  // Gold refreshes every row through the popup, which the battle does when it adds gold.
  if (rewardType != RewardType::Gold) UpdateChangeInfo();
  // A routine left from an earlier click is stopped first. Two of them would share `rewardTimer`,
  // and the older one could lower the flag before the new reward had its full time.
  StopRoutine("OnRewards");
  StartRoutine(OnRewards(), "OnRewards");
  if (PopupManager* popups = PopupManager::Instance()) popups->Shake();
}

engine::Routine UIAchievement::OnRewards() {
  if (animator) animator->SetBool(IsGet, true);
  rewardTimer = 0;
  // The flag stays up until at least one second of frame time has passed; the wait comes first, so
  // the frame of the click itself is not counted.
  while (rewardTimer < 1.0f) {
    co_await engine::WaitForFrames{1};
    rewardTimer += engine::Time::deltaTime();
  }
  if (animator) animator->SetBool(IsGet, false);
}

void UIAchievement::Update() { AnimateRewards(); }

void UIAchievement::AnimateRewards() {
  if (!goRewards) return;
  // Visibility follows the animator's state and not the routine's timer, so the reward appears
  // only once the transition has happened and goes when the state is left.
  const bool playing = animator && animator->IsInState(GetState);
  if (!playing) {
    if (goRewards->ActiveSelf()) goRewards->SetActive(false);
    return;
  }
  if (!goRewards->ActiveSelf()) goRewards->SetActive(true);
  const float t = animator->StateTime();
  // The climb slows towards the top: at 0.5 seconds it has covered 1 - 0.5 * 0.5 = 0.75 of the
  // rise, 60 of the 80 units.
  const float climb = std::min(t / RewardsFadeEnd, 1.0f);
  engine::Transform& transform = goRewards->GetTransform();
  transform.SetLocalPosition({transform.LocalPosition().x, rewardsBaseY + RewardsRise * (1 - (1 - climb) * (1 - climb)),
                              transform.LocalPosition().z});
  float pop = 1;
  // The scale grows from 0.5 to 1.1 in the first 0.15 seconds, settles back to 1 by 0.3 and stays
  // there.
  if (t < RewardsPopTime) pop = 0.5f + 0.6f * t / RewardsPopTime;
  else if (t < 2 * RewardsPopTime) pop = 1.1f - 0.1f * (t - RewardsPopTime) / RewardsPopTime;
  transform.SetLocalScale({pop, pop, 1});
  // Fully opaque up to 0.7 seconds, half faded at 0.85 and gone at 1; the lower bound keeps the
  // alpha from turning negative if the state lasts longer.
  const float alpha =
      t < RewardsFadeStart ? 1.0f : std::max(0.0f, 1 - (t - RewardsFadeStart) / (RewardsFadeEnd - RewardsFadeStart));
  if (rewardImage) rewardImage->color.a = alpha;
  if (rewardText) rewardText->color.a = alpha;
}

void UIAchievement::OnDisable() {
  // A row hidden in the middle of a reward would otherwise keep the flag raised, and the reward
  // could show again the next time the row appears.
  if (animator && animator->GetBool(IsGet)) animator->SetBool(IsGet, false);
  SetShown(goRewards, false);
}
