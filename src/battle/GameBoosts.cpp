// The battle's boosts, its boss mode and its menu buttons: what the six boost buttons start
// and end, the notices and advertisement offers when stock is missing, the switch of scenery
// into and out of the space-monster mode, and the popups of the menu buttons.
#include <string_view>

#include "battle/DoctorStress.h"
#include "battle/Game.h"
#include "battle/Monster.h"
#include "battle/MonsterManager.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/StoneItem.h"
#include "data/Strings.h"
#include "data/Upgrades.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "front/UINotice.h"
#include "shop/UIShowAds.h"

namespace {

// These numbers are both the positions in stoneItems and the values handed to the buttons, and
// their order carries meaning: 2 to 4 are the buttons UpdateCrystalInfo walks through, and
// InitStones and UpdateStone stop before 5. Renumbering one means checking those loops and bounds
// too.
constexpr int PowerStoneButton = 0;
constexpr int HeroStoneButton = 1;
constexpr int SuperPowerButton = 2;
constexpr int CrystalButton = 3;
constexpr int AutoFireButton = 4;
constexpr int TimeStopperButton = 5;

// Super automatic fire shoots this often.
constexpr float AutoFireInterval = 0.1f;

void PlaySound(const char* name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal(name, false);
}

void ShowPopup(PopupType type, const Popup::Actions& callbacks = {}) {
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(type, callbacks);
}

void ShowAlphaPopup(PopupType type) {
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(type, true, {});
}

void HidePopup() {
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
}

// The stock is missing: a one-button notice whose button runs `callback`.
void ShowNotice(std::string_view text, Popup::Action callback) {
  // The popup is shown first and then fetched by its type to receive the title, text and button
  // label. Without a popup manager the press ends silently and `callback` never runs.
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  popups->Show(PopupType::Notice, true, {std::move(callback)});
  const Strings& strings = Strings::Get();
  if (UINotice* notice = popups->GetPopup<UINotice>(PopupType::Notice)) notice->Set(strings.NoticeTitle, text, strings.Ok);
}

// No crystal: the offer of a video for 10 crystals, paid through the battle.
void ShowAdsOffer(Game& game, UIShowAds::AdsType kind) {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // The lambda keeps a reference to the battle, not a copy, so the battle has to outlive the open
  // offer.
  popups->Show(PopupType::ShowAds, true, {[&game] { game.AddCrystal(); }});
  if (UIShowAds* offer = popups->GetPopup<UIShowAds>(PopupType::ShowAds)) offer->Init(kind);
}

}  // namespace

// --- The boost buttons -------------------------------------------------------------------

bool Game::IsStoneUsable(int index) const {
  // The range check comes before the array access; it also leaves 5 as the only index that can
  // reach the default case below.
  if (index < 0 || index >= StoneItemCount) return false;
  const StoneItem* button = stoneItems[static_cast<size_t>(index)];
  // A button absent from the scene does not block its boost: the running flags below then decide
  // alone.
  if (button && !button->UsableItem()) return false;
  switch (index) {
    case PowerStoneButton: return !usedPowerStone;
    case HeroStoneButton: return !usedHeroStone;
    case SuperPowerButton: return !usedSuperPowerStone;
    case CrystalButton: return !usedArousalCrystal && mode != PlayMode::BossMonster;
    // Super fire has one flag per mode. A normal super fire paused by the boss mode therefore does
    // not stop the player from buying one for the boss mode.
    case AutoFireButton: return mode == PlayMode::BossMonster ? !isBossSuperAutoFire : !isSuperAutoFire;
    default: return !usedTimeStopper;
  }
}

// Checks run from stock to upgrade level to clock, and all of them come before the stone is taken,
// so a refused press costs nothing. The first two explain themselves with a notice; a boost
// already running is refused without one.
void Game::OnClickPowerStoneButton() {
  PlaySound("ItemUse");
  if (!myInfo) return;
  if (myInfo->PowerStone() <= 0) {
    ShowNotice(Strings::Get().NotEnoughPowerStone, [this] { OnConfirm(); });
    return;
  }
  if (!stonePower || stonePower->level == 0) {
    ShowNotice(Strings::Get().UpgradePowerStone, [this] { ShowMagicUpgradePopup(); });
    return;
  }
  if (!IsStoneUsable(PowerStoneButton)) return;
  myInfo->UsePowerStone();
  // The stone is already taken here, so the button receives the remaining count. It gets the same
  // duration as powerStoneTimer below, which starts its clock level with the battle's own timer.
  if (StoneItem* button = stoneItems[PowerStoneButton]) button->UseItem(myInfo->PowerStone(), stonePower->duration, false);
  usedPowerStone = true;
  powerStoneTimer = stonePower->duration;
}

void Game::OnClickHeroStoneButton() {
  PlaySound("ItemUse");
  if (!myInfo) return;
  if (myInfo->HeroStone() <= 0) {
    ShowNotice(Strings::Get().NotEnoughHeroStone, [this] { OnConfirm(); });
    return;
  }
  // A hero stone needs at least one hero to act on, so with none the notice leads to the heroes
  // popup and the stone is kept.
  if (myInfo->GetHeroes().Count() == 0) {
    ShowNotice(Strings::Get().CreateHero, [this] { ShowHeroUpgradePopup(); });
    return;
  }
  // The end of the boss mode ends the hero stone: one bought while it waits for its last
  // shots would be spent for nothing.
  if (!heroStonePower || !IsStoneUsable(HeroStoneButton) || IsBossModeOver()) return;
  myInfo->UseHeroStone();
  if (StoneItem* button = stoneItems[HeroStoneButton])
    button->UseItem(myInfo->HeroStone(), heroStonePower->duration, false);
  SetHeroesAutomaticFire();
  usedHeroStone = true;
  heroStoneTimer = heroStonePower->duration;
}

void Game::OnClickSuperPowerButton() {
  PlaySound("ItemUse");
  if (!myInfo || !superStonePower) return;
  if (myInfo->Crystal() <= 0) {
    ShowAdsOffer(*this, UIShowAds::AdsType::SuperPower);
    return;
  }
  if (!IsStoneUsable(SuperPowerButton)) return;
  myInfo->UseCrystal();
  if (StoneItem* button = stoneItems[SuperPowerButton]) button->UseItem(myInfo->Crystal(), superStonePower->duration, true);
  // The crystal stock is shared by several buttons. This one got the new count through UseItem, so
  // it is named as the one to skip.
  UpdateCrystalInfo(SuperPowerButton);
  usedSuperPowerStone = true;
  superPowerStoneTimer = superStonePower->duration;
}

void Game::OnClickCrystalButton() {
  PlaySound("ItemUse");
  // The boss mode is tested ahead of the stock, so a press during the mode does nothing, even with
  // no crystals left, instead of opening the offer.
  if (mode == PlayMode::BossMonster || !myInfo || !crystalArousal) return;
  if (myInfo->Crystal() <= 0) {
    ShowAdsOffer(*this, UIShowAds::AdsType::SpaceMonsterAttack);
    return;
  }
  // The button's clock also covers the fade into the mode, so a second press waits.
  if (!IsStoneUsable(CrystalButton)) return;
  myInfo->UseCrystal();
  if (StoneItem* button = stoneItems[CrystalButton]) button->UseItem(myInfo->Crystal(), crystalArousal->duration, true);
  UpdateCrystalInfo(CrystalButton);
  SetBossScorePoolPosition();
  // The crystal is spent now, but the mode only begins when the fade calls ChangeBackground. Until
  // then `mode` and usedArousalCrystal still hold their old values.
  if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { ChangeBackground(); });
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocalBGM("BGSpace", 0.5f, true);
}

void Game::OnClickAutoFireButton() {
  PlaySound("ItemUse");
  if (!myInfo) return;
  if (myInfo->Crystal() <= 0) {
    ShowAdsOffer(*this, UIShowAds::AdsType::AutoFire);
    return;
  }
  // Super fire bought in the boss mode lasts to its end; once the time is up it would be
  // stopped in the next frame with its crystal spent.
  if (!IsStoneUsable(AutoFireButton) || IsBossModeOver()) return;
  myInfo->UseCrystal();
  StoneItem* button = stoneItems[AutoFireButton];
  if (mode == PlayMode::BossMonster) {
    // The full duration is passed even when the boss mode is partly over; SuperAutoFire then keeps
    // sending playTimer, the time really left, to the button.
    if (button && crystalArousal) button->UseItem(myInfo->Crystal(), crystalArousal->duration, true);
    isBossSuperAutoFire = true;
  } else {
    gameTimer = GameTime;
    if (button) button->UseItem(myInfo->Crystal(), GameTime, true);
    isSuperAutoFire = true;
  }
  SetHeroesSuperAutoFire(true);
  UpdateCrystalInfo(AutoFireButton);
  if (myInfo->GetFlag(2)) ReportAchievement(AchievementId::AutoFireItem, 100, 2);
}

void Game::OnClickTimeStopperButton() {
  PlaySound("ItemUse");
  if (!myInfo) return;
  if (myInfo->Crystal() <= 0) {
    ShowAdsOffer(*this, UIShowAds::AdsType::TimeStopper);
    return;
  }
  if (!IsStoneUsable(TimeStopperButton)) return;
  myInfo->UseCrystal();
  // Index 5 lies outside the range UpdateCrystalInfo walks, so nothing is skipped and all three
  // buttons 2 to 4 show the new stock.
  UpdateCrystalInfo(TimeStopperButton);
  if (StoneItem* button = stoneItems[TimeStopperButton]) button->UseItem(myInfo->Crystal(), StopTime, true);
  usedTimeStopper = true;
  stopTimer = StopTime;
}

// Clears both things IsStoneUsable looks at, the flag and the button's clock; with only one of
// them cleared the boost could not be started again. The three methods after this one follow the
// same pattern.
void Game::OnUsedPowerStone() {
  usedPowerStone = false;
  EndStoneTimer(PowerStoneButton);
}

void Game::OnUsedHeroStone() {
  usedHeroStone = false;
  EndStoneTimer(HeroStoneButton);
}

void Game::OnUsedSuperPowerStone() {
  usedSuperPowerStone = false;
  EndStoneTimer(SuperPowerButton);
}

void Game::OnUsedTimeStopper() {
  usedTimeStopper = false;
  EndStoneTimer(TimeStopperButton);
}

// --- Super automatic fire ----------------------------------------------------------------

void Game::SuperAutoFire() {
  autoFireTimer += engine::Time::deltaTime();
  if (autoFireTimer >= AutoFireInterval) {
    // The timer restarts from zero and drops the excess, so there is at most one volley a frame
    // and the real interval rounds up to whole frames: at 0.04 s a frame the sum goes 0.04, 0.08,
    // 0.12 and fires every 0.12 s.
    autoFireTimer = 0;
    if (doctorStress) doctorStress->Attack();
    Attack();
  }
  // Runs on frames without a shot too, so the clock moves smoothly. The boss mode's super fire has
  // no timer of its own and shows playTimer.
  UpdateStoneTimer(AutoFireButton, mode == PlayMode::BossMonster ? playTimer : gameTimer);
}

void Game::StopSuperAutoFire() {
  // The current mode picks the flag, so a boss super fire has to be stopped while `mode` is still
  // BossMonster. Stopping it leaves a paused normal super fire untouched.
  if (mode == PlayMode::BossMonster) isBossSuperAutoFire = false;
  else isSuperAutoFire = false;
  EndStoneTimer(AutoFireButton);
  SetHeroesSuperAutoFire(false);
  // Switching super fire off also ends the heroes' rapid fire.
  if (usedHeroStone) OnUsedHeroStone();
}

// --- The boss mode -----------------------------------------------------------------------

void Game::SetBossScorePoolPosition() {
  if (!goScorePool || !goSpaceMonster) return;
  const Monster* space = goSpaceMonster->GetComponent<Monster>();
  if (!space) return;
  const engine::Vector3 target = space->GetTargetPosition();
  // Scores appear slightly right of and above the space monster's target point: a target at (1, 2,
  // 0) puts the pool at (1.12, 2.3, 0).
  goScorePool->GetTransform().SetPosition({target.x + 0.12f, target.y + 0.3f, target.z});
}

void Game::ShowStone(int index, bool active) {
  // The index is not checked here, unlike in UpdateStoneTimer; callers pass one of the button
  // constants.
  if (StoneItem* button = stoneItems[static_cast<size_t>(index)]) button->GetObject()->SetActive(active);
}

void Game::ChangeBackground() {
  if (monsterManager) monsterManager->HideMonster();
  if (goMonsetGauge) goMonsetGauge->SetActive(false);
  if (goStatus && !goStatus->ActiveSelf()) goStatus->SetActive(true);

  if (goSpace) goSpace->SetActive(true);
  if (goButtons) goButtons->SetActive(false);
  ShowStone(SuperPowerButton, false);
  // The crystal button moves into the place the hidden super power button frees. ChangeForeground
  // moves it back to vOldPosition, which must hold its original place by then.
  if (stoneItems[CrystalButton] && stoneItems[SuperPowerButton])
    stoneItems[CrystalButton]->GetTransform().SetLocalPosition(stoneItems[SuperPowerButton]->GetTransform().LocalPosition());

  // Without crystalArousal the time is 0, so IsBossModeOver is true as soon as the mode is set.
  playTimer = crystalArousal ? crystalArousal->duration : 0;
  if (doctorStress) doctorStress->SetCritical(true);
  usedArousalCrystal = true;

  // The normal super fire pauses: its flag stays and its time stands still until the end.
  if (isSuperAutoFire) {
    // Ending the clock also frees the button, so super fire can be bought separately for the boss
    // mode.
    EndStoneTimer(AutoFireButton);
    SetHeroesSuperAutoFire(false);
  }
  mode = PlayMode::BossMonster;
}

// Undoes the scenery of ChangeBackground and resumes a paused super fire. It does not reset
// `mode`, usedArousalCrystal or the wizard's critical state.
void Game::ChangeForeground() {
  if (!magicCritical || magicCritical->level == 0)
    if (goStatus) goStatus->SetActive(false);

  if (goSpace) goSpace->SetActive(false);
  if (goButtons) goButtons->SetActive(true);
  ShowStone(SuperPowerButton, true);
  if (stoneItems[CrystalButton]) stoneItems[CrystalButton]->GetTransform().SetLocalPosition(vOldPosition);

  if (goMonsetGauge) goMonsetGauge->SetActive(true);
  if (monsterManager) monsterManager->ShowMonster();

  if (isSuperAutoFire) {
    // gameTimer stood still during the boss mode, so the clock resumes where it paused: with 35
    // seconds left it shows 35 out of 60.
    if (StoneItem* button = stoneItems[AutoFireButton]) button->ResetTimer(gameTimer, GameTime);
    SetHeroesSuperAutoFire(true);
  }
  if (myInfo && myInfo->GetFlag(1)) ReportAchievement(AchievementId::SpaceMonsterHunting, 100, 1);
}

// --- Button display ----------------------------------------------------------------------

void Game::InitStones() {
  // The time stopper's button is left as the scene made it: it has no burst.
  for (int i = 0; i < TimeStopperButton; ++i) {
    if (StoneItem* button = stoneItems[static_cast<size_t>(i)]) button->Init(i);
    UpdateStone(i);
  }
}

void Game::UpdateStone(int index) {
  // Index 5 is turned away as well as invalid ones, so the time stopper's button is never
  // refreshed from here.
  if (!myInfo || index < 0 || index >= TimeStopperButton) return;
  StoneItem* button = stoneItems[static_cast<size_t>(index)];
  if (!button) return;
  switch (index) {
    case PowerStoneButton: button->UpdateItem(myInfo->PowerStone(), false); break;
    case HeroStoneButton: button->UpdateItem(myInfo->HeroStone(), false); break;
    // Buttons 2, 3 and 4 all draw on the crystal stock.
    default: button->UpdateItem(myInfo->Crystal(), true); break;
  }
}

void Game::UpdateCrystalInfo(int index) {
  UpdateCrystal();
  // With index 3, for example, buttons 2 and 4 are refreshed. An index outside 2 to 4 refreshes
  // all three.
  for (int i = SuperPowerButton; i <= AutoFireButton; ++i)
    if (i != index) UpdateStone(i);
}

void Game::UpdateStoneTimer(int index, float time) {
  if (index < 0 || index >= StoneItemCount) return;
  if (StoneItem* button = stoneItems[static_cast<size_t>(index)]) button->UpdateTimer(time);
}

void Game::EndStoneTimer(int index) {
  if (index < 0 || index >= StoneItemCount) return;
  if (StoneItem* button = stoneItems[static_cast<size_t>(index)]) button->EndTimer();
}

// --- Menu buttons ------------------------------------------------------------------------

void Game::OnClickRubyButton() { ShowAlphaPopup(PopupType::RubyShop); }

void Game::OnClickGoldButton() { ShowAlphaPopup(PopupType::ItemShop); }

void Game::OnClickUpgradeButton() {
  PlaySound("Button");
  ShowIcon(IconType::Upgrade, false);
  // The badge is cleared in the data manager as well as hidden on screen.
  if (DataManager* data = DataManager::Instance()) data->ClearUpgradeBadge();
  ShowPopup(PopupType::Upgrades, goldCallbacks);
}

void Game::OnClickAchievementButton() {
  PlaySound("Button");
  ShowIcon(IconType::Achievements, false);
  ShowPopup(PopupType::Achievements, goldCallbacks);
}

void Game::OnClickItemsButton() {
  PlaySound("Button");
  ShowIcon(IconType::Items, false);
  ShowPopup(PopupType::Items);
}

void Game::OnClickMagicsButton() {
  PlaySound("Button");
  ShowIcon(IconType::Magics, false);
  ShowPopup(PopupType::Magics);
}

void Game::OnClickHeroesButton() {
  PlaySound("Button");
  ShowIcon(IconType::Heroes, false);
  ShowPopup(PopupType::Heroes);
}

void Game::OnClickMonstersButton() {
  PlaySound("Button");
  ShowIcon(IconType::Monsters, false);
  ShowPopup(PopupType::Monsters);
}

void Game::OnClickShopButton() {
  PlaySound("Button");
  ShowAlphaPopup(PopupType::RubyShop);
}

void Game::OnClickItemShopButton() {
  PlaySound("Button");
  ShowAlphaPopup(PopupType::ItemShop);
}

void Game::ShowMagicUpgradePopup() {
  // HidePopup names no popup, so it has to run before the next one opens; afterwards it could
  // close the new popup instead of the notice. Going through the button's handler also clears the
  // badge.
  HidePopup();
  OnClickUpgradeButton();
}

void Game::ShowHeroUpgradePopup() {
  HidePopup();
  OnClickHeroesButton();
}
