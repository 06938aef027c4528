#include "battle/Game.h"

#include <algorithm>

#include "battle/BattleMath.h"
#include "battle/BossMonster.h"
#include "battle/DoctorStress.h"
#include "battle/Magic.h"
#include "battle/MonsterManager.h"
#include "battle/Score.h"
#include "battle/Shake.h"
#include "battle/Spark.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "data/StoneItem.h"
#include "data/Strings.h"
#include "engine/Image.h"
#include "engine/PicturesAhead.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "framework/AssetLoader.h"
#include "framework/GUIManager.h"
#include "framework/GameManager.h"
#include "framework/ObjectPoolManager.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "framework/UIToast.h"
#include "progression/UIUpgradeManager.h"
#include "shop/UIShop.h"

namespace {

// These lookups pass null through, so a chain of them ends in null when a link is missing and the
// caller has just the result to test.
engine::Text* TextOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Text>() : nullptr; }
engine::Image* ImageOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }
engine::SceneObject* Child(engine::SceneObject* o, std::string_view path) { return o ? o->Find(path) : nullptr; }

bool PopupShown() {
  PopupManager* popups = PopupManager::Instance();
  return popups && popups->IsShowPopup();
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

core::Decimal PowerOf(float power) { return core::Decimal::FromFloat(power); }

}  // namespace

Game::Game() {
  itemSprites.reserve(DataManager::TotalItemCount);
  for (int i = 1; i <= DataManager::TotalItemCount; ++i) itemSprites.push_back(core::Format("Item_{0:00}", i));
}

// Chooses the number of the magic prefab, for the battle's pool and for the display wizard alike.
// Levels 0 and 1 both give 1, higher levels give themselves up to TotalMagicCount, and beyond that
// the number comes from AutoFire. Without player data it is 1.
int Game::MagicNumber(const MyInfo* info) {
  if (!info) return 1;
  const int level = info->GetLevel(0);
  return level <= DataManager::TotalMagicCount ? std::max(level, 1) : info->AutoFire();
}

void Game::Awake() {
  // Made here rather than on construction: a copy of the battle needs answers of its own.
  goldCallbacks = {[this] { UpdateGold(); }};
  engine::SceneObject* o = GetObject();
  if (engine::SceneObject* d = o->FindDeep("DoctorStress")) doctorStress = d->GetComponent<DoctorStress>();
  rubyText = TextOf(Child(o->FindDeep("Ruby"), "Text"));
  crystalText = TextOf(Child(o->FindDeep("Crystal"), "Text"));
  goldText = TextOf(Child(o->FindDeep("Gold"), "Text"));
  goStatus = o->FindDeep("UI_Bar_Hero");
  gaugeImage = ImageOf(Child(goStatus, "UI_Energy"));
  gaugeText = TextOf(Child(goStatus, "Text"));
  goMonsetGauge = o->FindDeep("UI_Bar_Monster");
  monsterText = TextOf(Child(goMonsetGauge, "Text_Monster"));
  monsterGaugeImage = ImageOf(Child(goMonsetGauge, "UI_Energy"));
  monsterGaugeText = TextOf(Child(goMonsetGauge, "Text"));
  // The buttons are numbered from 1 in the scene and from 0 here, so Bt_Item1 becomes
  // stoneItems[0]. A button that is not found leaves its slot as it was.
  for (int i = 0; i < StoneItemCount; ++i)
    if (engine::SceneObject* button = o->FindDeep(core::Format("Bt_Item{0}", i + 1)))
      stoneItems[i] = button->GetComponent<StoneItem>();
  if (stoneItems[3]) vOldPosition = stoneItems[3]->GetTransform().LocalPosition();
  goSpace = o->FindDeep("Space");
  goSpaceMonster = Child(goSpace, "Space_Monster");
  goButtons = o->FindDeep("Buttons");
  goScorePool = o->FindDeep("ScorePool");
  goMagicPool = o->FindDeep("MagicPool");
  goSparkPool = o->FindDeep("SparkPool");
  goMonsterDie = o->FindDeep("Monster_Die");
  goTap = o->Find("Tap");
  // ShowIcon indexes icons by the value of IconType, so the order of these names has to follow
  // that enum.
  const char* badges[6] = {"Bt_MagicUpdate", "Bt_Achievement", "Bt_Items", "Bt_Magics", "Bt_Heroes", "Bt_Monsters"};
  for (int i = 0; i < 6; ++i) icons[i] = Child(o->FindDeep(badges[i]), "Point");

  DataManager* data = DataManager::Instance();
  myInfo = data ? data->myInfo.get() : nullptr;
  InitItems();
  monsterManager = MonsterManager::Instance();
  if (monsterManager) monsterManager->game = this;
  InitHeroes();
  if (doctorStress) doctorStress->Init(this);
  // A player who is already past the first monster starts without the Tap object.
  if (myInfo && myInfo->Monster() > 1) DestroyTap();

  // Counters grow with the player's wealth; room for the longest keeps them from allocating.
  for (std::string* s : {&rubyBuffer, &crystalBuffer, &goldBuffer, &gaugeBuffer, &monsterGaugeBuffer,
                         &monsterStageBuffer, &pathBuffer})
    s->reserve(64);
  for (engine::Text* t : {rubyText, crystalText, goldText, gaugeText, monsterGaugeText, monsterText})
    if (t) t->text.reserve(64);
}

// Clearing the pointer keeps a later call from destroying the same object again; both Awake and
// DieMonster can get here.
void Game::DestroyTap() {
  isShowTap = false;
  if (goTap)
    if (engine::Scene* scene = goTap->GetScene()) scene->Destroy(goTap);
  goTap = nullptr;
}

void Game::SetLayerMatrix() {
  engine::Scene* scene = GetObject()->GetScene();
  if (!scene) return;
  // Shots touch monsters and nothing else; monsters touch nothing but shots.
  engine::Physics2D& physics = scene->Physics();
  for (int layer = 0; layer < engine::Physics2D::LayerCount; ++layer) {
    // The shot and monster pair comes up twice, once with each layer as the loop variable, and
    // both passes set it to true, so neither undoes the other.
    physics.SetLayersMeet(ShotLayer, layer, layer == MonsterLayer);
    physics.SetLayersMeet(MonsterLayer, layer, layer == ShotLayer);
  }
}

void Game::Start() {
  SetLayerMatrix();
  if (DataManager* data = DataManager::Instance()) {
    magicBullet = data->magicBullet.get();
    magicPower = data->magicPower.get();
    magicCritical = data->magicCritical.get();
    stonePower = data->stonePower.get();
    autoAttack = data->autoAttack.get();
    magicArousal = data->magicArousal.get();
    magicArousalUpgrade = data->magicArousalUpgrade.get();
    crystalArousal = data->crystalArousal.get();
    heroPower = data->heroPower.get();
    heroAutoAttack = data->heroAutoAttack.get();
    heroStonePower = data->heroStonePower.get();
    superStonePower = data->superStonePower.get();
  }
  if (goSpaceMonster)
    if (Monster* space = goSpaceMonster->GetComponent<Monster>()) space->Init(this);
  if (PopupManager* popups = PopupManager::Instance()) {
    upgradePopup = popups->GetPopup(PopupType::Upgrades);
    achievementPopup = popups->GetPopup(PopupType::Achievements);
  }
  if (monsterManager && myInfo) monsterManager->CreateMonster(myInfo->Monster());
  CreateHeroes();
  UpdateRuby();
  UpdateCrystal();
  UpdateGold();
  UpdateGauge();
  InitStones();

  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  core::FormatTo(pathBuffer, "Prefabs/Magic_{0:00}", MagicNumber(myInfo));
  magicPool = pools.CreatePool<Magic>(this, PoolType::Magic, AssetLoader::Load(pathBuffer), goMagicPool, 40, 80);
  scorePool = pools.CreatePool<Score>(this, PoolType::Score, AssetLoader::Load("Prefabs/Score"), goScorePool, 40, 80);
  sparkPool = pools.CreatePoolEx<Spark>(this, PoolType::Spark, AssetLoader::Load("Prefabs/Spark"), goSparkPool, 40, 60);

  SetMagicCriticalUpgrade(magicCritical && magicCritical->level != 0);
  isStart = true;
  // What the battle keeps hidden until it is needed (the wizard's shooting pose, the boss
  // mode, the pools' shots) and the drops, whose first copies are made when they fall.
  if (engine::PicturesAhead* ahead = GetObject()->GetScene()->GetPicturesAhead()) {
    ahead->ShowSoon(*GetObject());
    for (int item = 1; item <= DataManager::TotalItemCount; ++item) {
      core::FormatTo(pathBuffer, "Prefabs/Item_{0:00}", item);
      engine::PicturesAhead::Tell(ahead, AssetLoader::Load(pathBuffer));
    }
  }
  WriteMonsterStage();
  gameTimer = GameTime;
  DataManager* data = DataManager::Instance();
  ShowIcon(IconType::Upgrade, data && data->IsActiveUpgrade());
  ShowIcon(IconType::Achievements, data && data->IsActiveAchievement());
  ShowIcon(IconType::Heroes, data && data->IsActiveHero());
  ShowIcon(IconType::Items, false);
  ShowIcon(IconType::Magics, false);
  ShowIcon(IconType::Monsters, false);
}

void Game::OnEnable() {
  if (!isStart) return;
  UpdateRuby();
  UpdateCrystal();
  UpdateGold();
  for (int i = 0; i < StoneItemCount; ++i) UpdateStone(i);
  // Hiding the battle stops its routines: a hunt whose result was still to come goes on.
  if (isWaitingResult) StartRoutine(OnDieComplete(), "OnDieComplete");
}

void Game::Update() {
  const float dt = engine::Time::deltaTime();
  // The save waits for 3 s without a payment, because PayGold sets saveTimer back to 0. A run of
  // hits therefore ends in one save instead of one per hit. This stands before the popup test so
  // that an open popup does not hold the save back.
  if (isSave && saveTimer < 3.0f) {
    saveTimer += dt;
    if (saveTimer >= 3.0f) {
      isSave = false;
      saveTimer = 0;
      if (myInfo) myInfo->Save();
      ReportGold();
    }
  }
  // An open popup freezes everything below: the mode's time, the automatic fire and the stones.
  if (PopupShown()) return;

  switch (mode) {
    case PlayMode::BossMonster:
      playTimer -= dt;
      if (isBossSuperAutoFire) SuperAutoFire();
      // Time is up, but the mode lasts until every shot is back in the pool, so that shots still
      // in flight land under the boss rules. Until then this branch runs again each frame with
      // playTimer held at exactly 0, the value OnClickAttack tests to refuse new shots.
      if (playTimer <= 0) {
        playTimer = 0;
        StopSuperAutoFire();
        if (!magicPool || magicPool->IsAllRelease()) {
          if (doctorStress) doctorStress->SetCritical(false);
          if (monsterManager) monsterManager->ResetScorePoolPosition();
          usedArousalCrystal = false;
          EndStoneTimer(3);
          mode = PlayMode::Normal;
          if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { ChangeForeground(); });
          if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocalBGM("BGGame", 0.5f, true);
        }
      }
      UpdateStoneTimer(3, playTimer);
      UpdateGauge();
      break;
    case PlayMode::FullCritical:
      // The normal automatic charge does not run in this mode; shots come from taps and from the
      // super automatic fire.
      if (isSuperAutoFire) RunSuperAutoFireStep(dt);
      playTimer -= dt;
      if (playTimer <= 0) {
        playTimer = 0;
        if (doctorStress) doctorStress->SetCritical(false);
        // Changed before UpdateGauge, so that the gauge goes straight back to the touch count
        // instead of showing a last 0.00.
        mode = PlayMode::Normal;
      }
      UpdateGauge();
      break;
    case PlayMode::Normal:
      if (isSuperAutoFire) RunSuperAutoFireStep(dt);
      else AutomaticAttack(dt);
      break;
  }
  RunStoneTimers(dt);
}

void Game::RunSuperAutoFireStep(float dt) {
  if (!IsTimeStopped()) gameTimer -= dt;
  SuperAutoFire();
  if (gameTimer <= 0) {
    gameTimer = 0;
    StopSuperAutoFire();
  }
}

// Charges up to the upgrade's duration, then swings the figure and fires. Level 0 still charges; a
// negative level switches the automatic attack off. With a duration of 2 s and frames of 0.5 s,
// the fourth frame fires and the charge starts again from 0.
void Game::AutomaticAttack(float dt) {
  if (!autoAttack || autoAttack->level < 0) return;
  const float duration = autoAttack->duration;
  if (autoTimer < duration) {
    autoTimer += dt;
    if (doctorStress) doctorStress->Spell(autoTimer);
    if (autoTimer >= duration) {
      autoTimer = 0;
      if (doctorStress) doctorStress->Attack();
      Attack();
    }
  } else {
    // An upgrade shortened the charge below the time already charged: start it again rather
    // than leave the automatic attack stopped until the next tap.
    autoTimer = 0;
  }
}

void Game::RunStoneTimers(float dt) {
  // The time stopper holds the other clocks for the frames it runs, its last one included.
  const float boostDt = IsTimeStopped() ? 0.0f : dt;
  if (usedPowerStone) {
    powerStoneTimer -= boostDt;
    if (powerStoneTimer <= 0) {
      powerStoneTimer = 0;
      OnUsedPowerStone();
    }
    UpdateStoneTimer(0, powerStoneTimer);
  }
  if (usedHeroStone) {
    heroStoneTimer -= boostDt;
    if (heroStoneTimer <= 0) {
      heroStoneTimer = 0;
      OnUsedHeroStone();
    }
    UpdateStoneTimer(1, heroStoneTimer);
  }
  if (mode != PlayMode::BossMonster && usedSuperPowerStone) {
    superPowerStoneTimer -= boostDt;
    if (superPowerStoneTimer <= 0) {
      superPowerStoneTimer = 0;
      OnUsedSuperPowerStone();
    }
    UpdateStoneTimer(2, superPowerStoneTimer);
  }
  if (usedTimeStopper) {
    stopTimer -= dt;
    if (stopTimer <= 0) {
      stopTimer = 0;
      OnUsedTimeStopper();
    } else {
      UpdateStoneTimer(5, stopTimer);
    }
  }
}

// Fires at once for a tap and restarts the automatic charge, so that a charged shot does not
// follow right behind. Taps are refused while super automatic fire is on and after the boss time
// has run out.
void Game::OnClickAttack() {
  if (mode == PlayMode::BossMonster) {
    if (playTimer == 0 || isBossSuperAutoFire) return;
  } else if (isSuperAutoFire) {
    return;
  }
  if (doctorStress) doctorStress->Attack();
  Attack();
  autoTimer = 0;
  // Taps count towards the critical mode in Normal mode alone, and not before the critical upgrade
  // is owned. The shot has already been fired, so the tap that fills the gauge still goes out
  // under the Normal rules.
  if (mode == PlayMode::Normal && magicCritical && magicCritical->level >= 1 && myInfo) {
    myInfo->SetTouch(myInfo->Touch() + 1);
    UpdateGauge();
  }
}

// Draws the gauge for the current mode: touches against their goal in Normal, time left in the
// other two. In Normal it is also the place where FullCritical begins, so calling it can change
// mode, playTimer and the saved touch count.
void Game::UpdateGauge() {
  switch (mode) {
    case PlayMode::Normal: {
      if (!myInfo || !magicArousal) return;
      const int touch = magicArousal->touch;
      core::FormatTo(gaugeBuffer, "{0:N0}/{1:N0}", myInfo->Touch(), touch);
      SetText(gaugeText, gaugeBuffer);
      if (gaugeImage)
        gaugeImage->fillAmount = touch > 0 ? std::min(static_cast<float>(myInfo->Touch()) / static_cast<float>(touch), 1.0f) : 1.0f;
      // With a goal of 100, touch 40 fills the gauge to 0.4 and touch 100 gets here. The count
      // drops to 0 for the next round, while the text keeps the full count until the next call
      // shows the time. Without upgrade data playTimer is 0 and the mode ends on the next frame
      // that Update runs it.
      if (myInfo->Touch() >= touch) {
        myInfo->SetTouch(0);
        if (doctorStress) doctorStress->SetCritical(true);
        mode = PlayMode::FullCritical;
        playTimer = magicArousalUpgrade ? magicArousalUpgrade->duration : 0;
      }
      break;
    }
    case PlayMode::FullCritical:
    case PlayMode::BossMonster: {
      const Upgrade* upgrade = mode == PlayMode::FullCritical ? static_cast<const Upgrade*>(magicArousalUpgrade)
                                                              : static_cast<const Upgrade*>(crystalArousal);
      core::FormatTo(gaugeBuffer, "{0:f2}", playTimer);
      SetText(gaugeText, gaugeBuffer);
      // The gauge empties as time passes: 3 s left of 12 gives 0.25. A missing upgrade or a zero
      // duration gives an empty gauge rather than a division by zero.
      const float duration = upgrade ? upgrade->duration : 0;
      if (gaugeImage) gaugeImage->fillAmount = duration > 0 ? std::max(playTimer / duration, 0.0f) : 0.0f;
      break;
    }
  }
}

void Game::ShowIcon(IconType type, bool active) {
  if (engine::SceneObject* icon = icons[static_cast<size_t>(type)]) icon->SetActive(active);
}

void Game::UpdateRuby() {
  if (!myInfo) return;
  core::FormatTo(rubyBuffer, "{0:N0}", myInfo->Ruby());
  SetText(rubyText, rubyBuffer);
}

void Game::UpdateCrystal() {
  if (!myInfo) return;
  core::FormatTo(crystalBuffer, "{0:N0}", myInfo->Crystal());
  SetText(crystalText, crystalBuffer);
}

void Game::UpdateGold() {
  if (!myInfo) return;
  core::FormatTo(goldBuffer, "{0:N0}", myInfo->Gold());
  SetText(goldText, goldBuffer);
  // Shots in flight go on paying under a shop, whose gold line shows the same figure. (A plain
  // runtime cast: the typed look-up's table may grow for a new pair, and this runs per hit.)
  if (PopupManager* popups = PopupManager::Registered())
    if (UIShop* shop = dynamic_cast<UIShop*>(popups->Top())) SetText(shop->GoldText(), goldBuffer);
}

void Game::UpdateMonsterGauge(float value, const core::Decimal& health) {
  if (monsterGaugeImage) monsterGaugeImage->fillAmount = value;
  core::FormatTo(monsterGaugeBuffer, "{0:N0}", health);
  SetText(monsterGaugeText, monsterGaugeBuffer);
}

// Raised by 0.5 so that the numbers appear above the given point and not on it.
void Game::SetScorePoolPosition(engine::Vector3 point) {
  if (goScorePool) goScorePool->GetTransform().SetPosition({point.x, point.y + 0.5f, point.z});
}

void Game::SetMagicCriticalUpgrade(bool isUpgrade) {
  if (goStatus) goStatus->SetActive(isUpgrade);
}

void Game::WriteMonsterStage() {
  if (!myInfo) return;
  core::FormatTo(monsterStageBuffer, Strings::Get().MonsterStage, myInfo->Monster());
  SetText(monsterText, monsterStageBuffer);
}

void Game::Shake() {
  // The leading colons pick the component class; inside Game the plain name means this method.
  if (::Shake* shake = GetObject()->GetComponent<::Shake>()) shake->Shaking();
}

void Game::OnClickHomeButton() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayLocal("Button", false);
    sound->PlayLocalBGM("BGLobby", 0.5f, true);
  }
  // The scene change is handed to the fade as a callback instead of being made here.
  if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { ChangeScene(); });
}

void Game::ChangeScene() {
  if (GameManager* manager = GameManager::Instance()) manager->ChangeScene(GameManager::SceneType::Lobby);
}

// --- Shots and rewards ---------------------------------------------------------------------

core::Decimal Game::GetGold(WizardType type, bool isCritical) const {
  // Starts from the gold of the magic bullet and multiplies in each bonus that is active for this
  // kind of wizard. With a bullet of 10, power 2 and critical power 3, a critical shot of the
  // doctor is worth 10 * 2 * 3 = 60. Missing bullet data makes it 0, and a missing upgrade leaves
  // its factor out. The result travels with the shot as its damage and its payment.
  core::Decimal gold = core::Decimal::FromUInt64(magicBullet ? magicBullet->gold : 0);
  if (type == WizardType::Doctor) {
    if (magicPower) gold *= PowerOf(magicPower->GetPower());
    if (isCritical && magicCritical) gold *= PowerOf(magicCritical->GetPower());
    if (usedPowerStone && stonePower) gold *= PowerOf(stonePower->GetPower());
  } else if (type == WizardType::Hero) {
    if (heroPower) gold *= PowerOf(heroPower->GetPower());
    if (usedHeroStone && heroStonePower) gold *= PowerOf(heroStonePower->GetPower());
  } else {
    return gold;
  }
  if (mode != PlayMode::BossMonster && usedSuperPowerStone && superStonePower)
    gold *= PowerOf(superStonePower->GetPower());
  // The crystal's power is a percentage, so 250 multiplies by 2.5. GetScale uses the same
  // conversion.
  if (usedArousalCrystal && crystalArousal) gold *= PowerOf(static_cast<float>(crystalArousal->power) / 100.0f);
  return gold;
}

// Follows the bonuses of GetGold from a base of MinScale, with one difference: the doctor's power
// stone does not enlarge the shot, because Attack shows it as a second shot. Power 1.5 with
// critical power 2 gives three times MinScale.
float Game::GetScale(WizardType type, bool isCritical) const {
  float scale;
  if (type == WizardType::Doctor) {
    scale = (magicPower ? magicPower->GetPower() : 1.0f) * DataManager::MinScale;
    if (isCritical && magicCritical) scale *= magicCritical->GetPower();
  } else if (type == WizardType::Hero) {
    scale = (heroPower ? heroPower->GetPower() : 1.0f) * DataManager::MinScale;
    if (usedHeroStone && heroStonePower) scale *= heroStonePower->GetPower();
  } else {
    return DataManager::MinScale;
  }
  if (mode != PlayMode::BossMonster && usedSuperPowerStone && superStonePower) scale *= superStonePower->GetPower();
  if (usedArousalCrystal && crystalArousal) scale *= static_cast<float>(crystalArousal->power) / 100.0f;
  return scale;
}

// Later tests overrule earlier ones, so the order is the priority: crystal, then super stone, then
// the wizard's own stone, then critical. A critical shot under a power stone is therefore of the
// PowerStone type, and its critical state travels separately through FireMagic.
MagicType Game::GetMagicType(WizardType type, bool isCritical) const {
  MagicType kind;
  if (type == WizardType::Doctor) kind = usedPowerStone ? MagicType::PowerStone : isCritical ? MagicType::Critical : MagicType::Normal;
  else if (type == WizardType::Hero) kind = usedHeroStone ? MagicType::HeroStone : MagicType::Normal;
  else return MagicType::Normal;
  if (mode != PlayMode::BossMonster && usedSuperPowerStone) kind = MagicType::SuperPowerStone;
  if (usedArousalCrystal) kind = MagicType::ArousalCrystal;
  return kind;
}

// If the pool is missing or has no shot to give, the shot is dropped and its gold is not paid. The
// powerStone value shifts the height of a curved flight.
void Game::FireMagic(engine::Vector3 target, const core::Decimal& gold, bool isCritical, MagicType kind, float scale,
                     int powerStone) {
  Magic* magic = magicPool ? magicPool->Get<Magic>() : nullptr;
  if (magic) magic->Move({0, 0, 0}, target, gold, isCritical, kind, scale, powerStone);
}

void Game::Attack() {
  const engine::Vector3 target = monsterManager ? monsterManager->GetTargetPosition() : engine::Vector3{};
  // A target at exactly zero means there is nothing to shoot at, so no shot leaves the pool.
  if (target == engine::Vector3{}) return;
  const bool hasCritical = magicCritical && magicCritical->level >= 1;
  switch (mode) {
    case PlayMode::Normal: {
      // Rolls of 0 to 99 out of 1000 make the shot critical. Without the upgrade the roll is not
      // made at all.
      const bool critical = hasCritical && BattleMath::Random().Range(0, 1000) <= 99;
      const core::Decimal gold = GetGold(WizardType::Doctor, critical);
      const float scale = GetScale(WizardType::Doctor, critical);
      const MagicType kind = GetMagicType(WizardType::Doctor, critical);
      if (usedPowerStone) {
        // One of the pair carries all the gold and the other none, so the second shot does not
        // double the damage or the payment. The 1 and -1 raise and lower their arcs to keep them
        // apart.
        FireMagic(target, gold, critical, kind, scale, 1);
        FireMagic(target, core::Decimal(), critical, kind, scale, -1);
      } else {
        FireMagic(target, gold, critical, kind, scale, 0);
      }
      break;
    }
    case PlayMode::FullCritical:
      if (!hasCritical) return;
      FireMagic(target, GetGold(WizardType::Doctor, true), true, GetMagicType(WizardType::Doctor, true),
                GetScale(WizardType::Doctor, true), 0);
      break;
    // Boss shots are not critical. A power stone adds a second shot without gold here as well, but
    // with no difference in arc height; its bonus is already in the first shot's gold.
    case PlayMode::BossMonster: {
      const float scale = GetScale(WizardType::Doctor, false);
      const MagicType kind = GetMagicType(WizardType::Doctor, false);
      FireMagic(target, GetGold(WizardType::Doctor, false), false, kind, scale, 0);
      if (usedPowerStone) FireMagic(target, core::Decimal(), false, kind, scale, 0);
      break;
    }
  }
}

// The score number is optional: when the pool has none to give, the gold is still paid. The
// overload for plain amounts pays without showing a number.
void Game::AddGold(const core::Decimal& gold, bool isCritical, MagicType magicType, bool isHero) {
  if (Score* score = scorePool ? scorePool->Get<Score>() : nullptr) score->Set(gold, isCritical, magicType, isHero);
  PayGold(gold);
}

void Game::AddGold(uint64_t gold) { PayGold(core::Decimal::FromUInt64(gold)); }

// Both AddGold overloads end here. The balance is changed first, because the gold text, the open
// popup and the upgrade badge are all worked out from it.
void Game::PayGold(const core::Decimal& gold) {
  if (!myInfo) return;
  myInfo->SetGold(myInfo->Gold() + gold);
  UpdateGold();
  if (upgradePopup && upgradePopup->IsShow()) upgradePopup->Set();
  else if (achievementPopup && achievementPopup->IsShow()) achievementPopup->Set();
  // Marks the balance for saving and restarts the delay in Update.
  isSave = true;
  saveTimer = 0;
  engine::SceneObject* badge = icons[static_cast<size_t>(IconType::Upgrade)];
  // Whether an upgrade is affordable is asked just while the badge is dark, which spares the check
  // on most hits once it is lit. This place switches the badge on but not off.
  if (badge && !badge->ActiveSelf())
    if (DataManager* data = DataManager::Instance(); data && data->IsActiveUpgrade()) ShowIcon(IconType::Upgrade, true);
}

void Game::AddCrystal() {
  if (!myInfo) return;
  myInfo->AddCrystal(VideoCrystals);
  UpdateCrystalInfo(-1);
  UIToast::Show(core::Format(Strings::Get().ToastVideoReward, VideoCrystals));
  if (myInfo->GetFlag(0)) ReportAchievement(AchievementId::ArousalCrystal, 100, 0);
}

void Game::AddCrystal(int num) {
  if (!myInfo) return;
  myInfo->AddCrystal(num);
  UpdateCrystalInfo(-1);
}

// Type 1 is gold and goes through PayGold with its popup refresh and save delay. Types 2 and 3 are
// stones, shown on buttons 0 and 1. Other types are passed on by their number.
void Game::AddItem(int type, uint64_t num) {
  if (!myInfo) return;
  switch (type) {
    case 1: AddGold(num); break;
    case 2:
      myInfo->AddPowerStone(static_cast<int>(num));
      UpdateStone(0);
      break;
    case 3:
      myInfo->AddHeroStone(static_cast<int>(num));
      UpdateStone(1);
      break;
    default: myInfo->AddItem(type); break;
  }
}

// Ends the fire and the time stopper, reports the hunt, and then starts the wait for the result.
// The stage number does not change here; OnDieComplete advances it after the popup has been
// filled.
void Game::DieMonster() {
  StopSuperAutoFire();
  if (usedTimeStopper) OnUsedTimeStopper();
  if (isShowTap && myInfo && myInfo->Monster() >= 1) DestroyTap();
  if (DataManager* data = DataManager::Instance()) {
    const int progress = data->GetAchievementProgress(static_cast<int>(AchievementId::MonsterHunting), true);
    if (progress > 0) {
      ReportAchievement(AchievementId::MonsterHunting, progress, -1);
      ShowIcon(IconType::Achievements, true);
    }
  }
  if (myInfo && myInfo->GetFlag(3)) ReportAchievement(AchievementId::FirstMonsterHunting, 100, 3);
  if (goMonsterDie) goMonsterDie->SetActive(true);
  // Reset here and not in the routine, so that a routine restarted by OnEnable continues the wait.
  // A battle hidden after 1.2 s has 0.8 s left when it comes back.
  timer = 0;
  isWaitingResult = true;
  StartRoutine(OnDieComplete(), "OnDieComplete");
}

engine::Routine Game::OnDieComplete() {
  // The battle's popup pause does not hold this wait.
  while (timer < 2.0f) {
    timer += engine::Time::deltaTime();
    co_await engine::WaitForFrames{1};
  }
  // Cleared before the popup opens, since OnEnable would otherwise run the whole result again
  // after the battle is hidden and shown.
  isWaitingResult = false;
  PopupManager* popups = PopupManager::Instance();
  if (popups && popups->IsShowPopup()) popups->Hide();
  // Has to come before NextMonster: the popup names the monster for the current stage number, and
  // that must still be the one just beaten.
  ShowResultPopup();
  if (myInfo) myInfo->NextMonster();
  RefreshMonsterUpgradeRow();
  if (goMonsterDie) goMonsterDie->SetActive(false);
  // Reports the number after the advance, which is the stage the player has now reached.
  if (myInfo) ReportMonster(myInfo->Monster());
}

void Game::ShowResultPopup() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  // The callbacks are in the same order as the button labels passed to Set below: upgrade, rank,
  // ok.
  popups->Show(PopupType::Result, true, false,
               {[this] { OnUpgrade(); }, [this] { OnRanking(); }, [this] { OnNextMonster(); }});
  UIResult* result = popups->GetPopup<UIResult>(PopupType::Result);
  if (!result || !myInfo) return;
  const Strings& strings = Strings::Get();
  // Turns the stage number, which starts at 1, into a name index that repeats after the last kind.
  // If there were 20 kinds, stages 1 and 21 would both give 0. The second modulo keeps the index
  // from going negative, so stage 0 would give 19.
  const int kind = ((myInfo->Monster() - 1) % DataManager::TotalMonsterCount + DataManager::TotalMonsterCount) %
                   DataManager::TotalMonsterCount;
  result->Set(strings.WinTitle, core::Format(strings.WinDesc, strings.GetMonsterNames(kind)), GetDropList(),
              strings.Upgrade, strings.Rank, strings.Ok);
}

void Game::OnUpgrade() {
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(PopupType::Upgrades);
}

void Game::OnRanking() { ShowMonsterLeaderboard(); }

// OnDieComplete has already advanced the number, so the new monster is created from it before the
// popup closes and the battle resumes.
void Game::OnNextMonster() {
  UpgradeMonsterComplete();
  OnConfirm();
}

void Game::UpgradeMonsterComplete() {
  ShowIcon(IconType::Monsters, true);
  if (monsterManager && myInfo) {
    monsterManager->CreateMonster(myInfo->Monster());
    // A stage reached while the space monster is on (the crystal pressed during a death's
    // wait) waits hidden for the boss mode to end, instead of standing in it and taking hits.
    if (mode == PlayMode::BossMonster) {
      monsterManager->HideMonster();
      SetBossScorePoolPosition();
    }
  }
  WriteMonsterStage();
  // A new stage begins with the full time for super automatic fire.
  gameTimer = GameTime;
}

// Rebuilds the shot pool from the prefab for the current magic number, by the same rule as Start.
// Before Start there is no pool and nothing happens.
void Game::RecreateMagic() {
  if (!magicPool) return;
  core::FormatTo(pathBuffer, "Prefabs/Magic_{0:00}", MagicNumber(myInfo));
  magicPool->Recreate<Magic>(AssetLoader::Load(pathBuffer));
}

void Game::RefreshMonsterUpgradeRow() {
  // The popup is held by its base type; if it is missing or of another class, the cast gives null
  // and the row is left alone.
  if (auto* upgrades = dynamic_cast<UIUpgradeManager*>(upgradePopup)) upgrades->UpadateMonsterUpgrade();
}

// Starts the same stage again. The health is read after ResetMonster so that the full gauge shows
// the restored value, and the popup is closed last.
void Game::OnRetry() {
  if (!myInfo) return;
  myInfo->ResetMonster();
  UpdateMonsterGauge(1, myInfo->HealthPoint());
  gameTimer = GameTime;
  OnConfirm();
}

void Game::OnConfirm() {
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
}
