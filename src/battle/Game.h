#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/MagicType.h"
#include "core/Decimal.h"
#include "data/AchievementId.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "progression/UIResult.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class AutoAttack;
class CrystalArousal;
class DoctorStress;
class HeroAutoAttack;
class HeroManager;
class HeroPower;
class HeroStonePower;
class ItemManager;
class MagicArousal;
class MagicArousalUpgrade;
class MagicBullet;
class MagicCritical;
class MagicPower;
class MonsterManager;
class MyInfo;
class ObjectPool;
class Popup;
class StoneItem;
class StonePower;
class SuperStonePower;

/// The controller of the battle screen: builds the pools and the first monster, runs the play
/// mode, the automatic attack and the boost timers every frame, turns taps into shots, pays
/// hits, keeps the head-up display and the badges, and carries a hunt from the monster's death
/// to the next stage.
///
/// The boosts (the six boost buttons, super automatic fire, the boss mode, the menu buttons),
/// the heroes and the item drops reach the battle through the methods grouped below under their
/// names; GameBoosts.cpp, GameHeroes.cpp and GameDrops.cpp hold them.
class Game : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Game)
  Game();

  enum class PlayMode { Normal = 0, FullCritical = 1, BossMonster = 2 };
  enum class IconType { Upgrade = 0, Achievements = 1, Items = 2, Magics = 3, Heroes = 4, Monsters = 5 };
  /// Why items are rolled (the item manager's creation kinds, same values).
  enum class DropType { MonsterAttack = 0, BossAttack = 1, MonsterDeath = 2 };

  static constexpr float GameTime = 60.0f;
  static constexpr float StopTime = 10.0f;
  /// Arousal crystals a watched rewarded video pays.
  static constexpr int VideoCrystals = 10;
  static constexpr int StoneItemCount = 6;
  /// Shots and monsters touch on these layers only.
  static constexpr int ShotLayer = 8;
  static constexpr int MonsterLayer = 9;

  /// The look of the wizard's shots: the magic level up to 110, then the player's AutoFire.
  static int MagicNumber(const MyInfo* myInfo);

  // Display.
  void ShowIcon(IconType type, bool active);
  void UpdateRuby();
  void UpdateCrystal();
  void UpdateGold();
  /// Rewrites the arousal gauge; in the normal mode a full count starts the arousal.
  void UpdateGauge();
  /// Called by the monster after every change of its health.
  void UpdateMonsterGauge(float value, const core::Decimal& health);
  /// Puts the score pool 0.5 above `point`.
  void SetScorePoolPosition(engine::Vector3 point);
  void SetMagicCriticalUpgrade(bool isUpgrade);

  /// A tap on the battlefield.
  void OnClickAttack();
  /// The battlefield's wobble.
  void Shake();
  void OnClickHomeButton();
  void ChangeScene();

  // Shots and rewards.
  /// Fires the wizard's shot or shots at the monster; nothing without a monster.
  void Attack();
  core::Decimal GetGold(WizardType type, bool isCritical) const;
  float GetScale(WizardType type, bool isCritical) const;
  MagicType GetMagicType(WizardType type, bool isCritical) const;
  /// A hit pays: a score number, the gold, the display and a delayed save.
  void AddGold(const core::Decimal& gold, bool isCritical, MagicType magicType, bool isHero);
  /// Gold from items and rewards, without a score number.
  void AddGold(uint64_t gold);
  /// The reward of a watched advertisement: VideoCrystals crystals, told in a notice.
  void AddCrystal();
  void AddCrystal(int num);
  /// A collected item or reward by ItemType.
  void AddItem(int type, uint64_t num);
  /// Called by the dying monster once its squash is over.
  void DieMonster();
  // The result popup's three answers.
  void OnUpgrade();
  void OnRanking();
  void OnNextMonster();
  /// The player bought the next stage in the upgrade popup.
  void UpgradeMonsterComplete();
  /// A magic upgrade changed the look of the shots.
  void RecreateMagic();
  /// The current monster again at full health.
  void OnRetry();

  // What the game service hears (GameServices.cpp); each report has this one call site.
  /// Progress of an achievement in per cent. `flagIndex` >= 0: the pending one-time flag
  /// (MyInfo's GetFlag) that the service clears when it confirms.
  void ReportAchievement(AchievementId id, double progress, int flagIndex);
  /// The magic leaderboard: the magic level just bought.
  void ReportMagicLevel(int level);
  /// Hides the top popup.
  void OnConfirm();

  // Boosts, the boss mode and the menu buttons (GameBoosts.cpp).
  void OnClickPowerStoneButton();
  void OnClickHeroStoneButton();
  void OnClickSuperPowerButton();
  void OnClickCrystalButton();
  void OnClickAutoFireButton();
  void OnClickTimeStopperButton();
  void OnUsedPowerStone();
  void OnUsedHeroStone();
  void OnUsedSuperPowerStone();
  void OnUsedTimeStopper();
  /// Each frame while super automatic fire runs.
  void SuperAutoFire();
  void StopSuperAutoFire();
  void ChangeBackground();
  void ChangeForeground();
  void SetBossScorePoolPosition();
  void UpdateStone(int index);
  void UpdateCrystalInfo(int index);
  void OnClickRubyButton();
  void OnClickGoldButton();
  void OnClickUpgradeButton();
  void OnClickAchievementButton();
  void OnClickItemsButton();
  void OnClickMagicsButton();
  void OnClickHeroesButton();
  void OnClickMonstersButton();
  void OnClickShopButton();
  void OnClickItemShopButton();
  void ShowMagicUpgradePopup();
  void ShowHeroUpgradePopup();
  // The game service's part of the popups (GameServices.cpp).
  /// A hero creation completed a grade: `progress` per cent of the hero achievement.
  void ReportHeroCreating(int progress);
  /// The game service's own achievements screen.
  void ShowAchievementsUI();

  /// Sets up the boost buttons 0 to 4 before the first frame.
  void InitStones();
  /// Whether boost `index` may start now: its button shows no clock and the boost is not
  /// running already, so no boost stacks with itself.
  bool IsStoneUsable(int index) const;
  /// While the time stopper runs, the clocks of the other boosts (power stone, hero stone,
  /// super power stone, super automatic fire) stand still; the boosts themselves go on.
  bool IsTimeStopped() const { return usedTimeStopper; }
  /// Boost button `index` shows `time` seconds left.
  void UpdateStoneTimer(int index, float time);
  /// Boost button `index` ends its clock.
  void EndStoneTimer(int index);

  // Heroes (GameHeroes.cpp).
  /// On creation: hands the battle to the hero manager.
  void InitHeroes();
  /// Before the first frame: places the heroes of the saved state.
  void CreateHeroes();
  void SetHeroesAutomaticFire();
  void SetHeroesSuperAutoFire(bool on);

  // Item drops (GameDrops.cpp).
  /// On creation: takes the item manager of the child "Items".
  void InitItems();
  /// Rolls and creates drops after a hit.
  void DropItems(DropType type);
  /// The drops of the latest kill, gold pouch first, for the result popup.
  const std::vector<ItemData>& GetDropList() const;

  // Scene settings and state, in the order the battle keeps them.
  std::vector<std::string> itemSprites;
  DoctorStress* doctorStress = nullptr;
  engine::Text* rubyText = nullptr;
  engine::Text* crystalText = nullptr;
  engine::Text* goldText = nullptr;
  engine::SceneObject* goStatus = nullptr;
  engine::Image* gaugeImage = nullptr;
  engine::Text* gaugeText = nullptr;
  engine::Text* monsterText = nullptr;
  /// The boost buttons "Bt_Item1" ... "Bt_Item6".
  std::array<StoneItem*, StoneItemCount> stoneItems{};
  engine::SceneObject* goMonsetGauge = nullptr;
  engine::Image* monsterGaugeImage = nullptr;
  engine::Text* monsterGaugeText = nullptr;
  engine::SceneObject* goSpace = nullptr;
  engine::SceneObject* goButtons = nullptr;
  engine::SceneObject* goScorePool = nullptr;
  std::array<engine::SceneObject*, 6> icons{};
  MyInfo* myInfo = nullptr;
  float saveTimer = 0;
  float autoTimer = 0;
  float timer = 0;
  float powerStoneTimer = 0;
  float heroStoneTimer = 0;
  float superPowerStoneTimer = 0;
  float gameTimer = GameTime;
  float playTimer = 0;
  float stopTimer = 0;
  float autoFireTimer = 0;
  bool usedPowerStone = false;
  bool usedHeroStone = false;
  bool usedSuperPowerStone = false;
  bool usedArousalCrystal = false;
  bool usedTimeStopper = false;
  bool isSave = false;
  bool isStart = false;
  bool isSuperAutoFire = false;
  bool isBossSuperAutoFire = false;
  bool isShowTap = true;
  engine::Vector3 vOldPosition{};
  PlayMode mode = PlayMode::Normal;
  MagicBullet* magicBullet = nullptr;
  MagicPower* magicPower = nullptr;
  MagicCritical* magicCritical = nullptr;
  StonePower* stonePower = nullptr;
  AutoAttack* autoAttack = nullptr;
  MagicArousal* magicArousal = nullptr;
  MagicArousalUpgrade* magicArousalUpgrade = nullptr;
  CrystalArousal* crystalArousal = nullptr;
  HeroPower* heroPower = nullptr;
  HeroAutoAttack* heroAutoAttack = nullptr;
  HeroStonePower* heroStonePower = nullptr;
  SuperStonePower* superStonePower = nullptr;
  Popup* upgradePopup = nullptr;
  Popup* achievementPopup = nullptr;
  MonsterManager* monsterManager = nullptr;
  HeroManager* heroManager = nullptr;
  /// The item manager of the child "Items".
  ItemManager* itemManager = nullptr;

  /// The pools this battle made (null until the first frame).
  ObjectPool* MagicPool() const { return magicPool; }
  ObjectPool* ScorePool() const { return scorePool; }
  ObjectPool* SparkPool() const { return sparkPool; }
  engine::SceneObject* MagicPoolObject() const { return goMagicPool; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine OnDieComplete();
  void RunSuperAutoFireStep(float dt);
  void AutomaticAttack(float dt);
  void RunStoneTimers(float dt);
  void FireMagic(engine::Vector3 target, const core::Decimal& gold, bool isCritical, MagicType kind, float scale,
                 int powerStone);
  void WriteMonsterStage();
  void DestroyTap();
  void SetLayerMatrix();
  void ShowResultPopup();
  /// Adds gold to the player, refreshes the display and schedules the save.
  void PayGold(const core::Decimal& gold);
  // The game service's part of a hunt.
  void ReportGold();
  void ReportMonster(int monster);
  void ShowMonsterLeaderboard();
  /// The upgrade popup's stage row follows the stage a hunt reached.
  void RefreshMonsterUpgradeRow();
  /// The boss mode's time is up and it waits for its last shots.
  bool IsBossModeOver() const { return mode == PlayMode::BossMonster && playTimer <= 0; }
  void ShowStone(int index, bool active);

  ObjectPool* magicPool = nullptr;
  ObjectPool* scorePool = nullptr;
  ObjectPool* sparkPool = nullptr;
  engine::SceneObject* goMagicPool = nullptr;
  engine::SceneObject* goSparkPool = nullptr;
  engine::SceneObject* goMonsterDie = nullptr;
  engine::SceneObject* goTap = nullptr;
  engine::SceneObject* goSpaceMonster = nullptr;
  // The death's two-second wait is pending; a wait cut short by hiding the battle resumes.
  bool isWaitingResult = false;
  // The upgrade and achievement popups' one answer, made once so opening them allocates nothing.
  std::vector<std::function<void()>> goldCallbacks;
  // Reused text buffers, so the display allocates nothing once warm.
  std::string rubyBuffer, crystalBuffer, goldBuffer, gaugeBuffer, monsterGaugeBuffer, monsterStageBuffer,
      pathBuffer;
};
