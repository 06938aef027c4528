#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "data/MyInfo.h"
#include "data/UpgradeType.h"
#include "data/Upgrades.h"
#include "framework/ManagerSingleton.h"

class Fps;

/// Owns the player's state, the single set of upgrade objects, the hero recipes and the game's
/// fixed constants; every other part reaches them through it.
class DataManager : public ManagerSingleton<DataManager> {
 public:
  ENGINE_NAMED_COMPONENT(DataManager)

  static constexpr int TotalUpgradeCount = 10;
  static constexpr int TotalMagicCount = 110;
  static constexpr int TotalHeroCount = 10;
  static constexpr int TotalMonsterCount = 150;
  static constexpr int TotalItemCount = 10;
  static constexpr float MinScale = 0.2f;
  static constexpr float MaxScale = 1.0f;
  static constexpr float HeroMaxScale = 0.6f;
  static constexpr int MonsterMaxProgress = 20;
  static constexpr int MonsterHuntingStep = 5;
  static constexpr int HeroMaxProgress = 10;
  static constexpr int HeroCreatingStep = 1;
  static constexpr const char* StoreUrl = "market://details?id=com.quillory.orvalith";

  /// Fills the hero recipe tables.
  DataManager();

  /// Turns the debug log on, sets the store link, adds the performance overlay when IsShowFps,
  /// loads the player and builds the upgrade objects from the stored levels.
  void Init() override;
  void Dispose() override;

  void SetLogEnable(bool enable);
  const std::string& GetCountryCode() const { return CountryCode; }
  /// Equal to CountryCode ignoring letter case.
  bool EqualsCountryCode(const std::string& code) const;

  /// The object behind an upgrade type; nothing for CrystalArousal (read crystalArousal
  /// directly) and for values outside the enumeration.
  Upgrade* GetUpgrade(UpgradeType type) const;

  /// Whether the battle screen shows the upgrade badge: some upgrade is affordable (the hero
  /// kinds only with a hero). Latches on until ClearUpgradeBadge().
  bool IsActiveUpgrade();
  /// Cleared when the upgrade popup opens.
  void ClearUpgradeBadge() { isActiveUpgrade = false; }
  /// Whether the inventory holds every material of some hero not yet created.
  bool IsActiveHero() const;

  /// Right after an achievement's count changed: -1 unless the count just completed a grade;
  /// otherwise that grade as a percentage of all grades (isRate) or the grade itself.
  int GetAchievementProgress(int index, bool isRate) const;
  /// Whether some achievement 0-11 has a grade reached but not collected.
  bool IsActiveAchievement() const;

  // Scene settings.
  /// Create the performance overlay at start-up.
  bool IsShowFps = true;
  std::string Version = "v1.0.0";
  int32_t AssetVersion = 0;
  std::string CountryCode = "ETC";

  std::string AppStoreUrl;
  /// Hero n (1-10) is row n - 1: the ItemType of each of its three materials, and their counts.
  std::array<std::array<int32_t, 3>, TotalHeroCount> heroItemTypes{};
  std::array<std::array<int32_t, 3>, TotalHeroCount> heroItemNums{};

  /// The performance overlay made at start-up, if any.
  Fps* fps = nullptr;
  std::unique_ptr<MyInfo> myInfo;
  std::unique_ptr<MagicBullet> magicBullet;
  std::unique_ptr<MagicPower> magicPower;
  std::unique_ptr<MagicCritical> magicCritical;
  std::unique_ptr<StonePower> stonePower;
  std::unique_ptr<AutoAttack> autoAttack;
  std::unique_ptr<MagicArousal> magicArousal;
  std::unique_ptr<MagicArousalUpgrade> magicArousalUpgrade;
  std::unique_ptr<HeroPower> heroPower;
  std::unique_ptr<HeroAutoAttack> heroAutoAttack;
  std::unique_ptr<HeroStonePower> heroStonePower;
  std::unique_ptr<SuperStonePower> superStonePower;
  std::unique_ptr<CrystalArousal> crystalArousal;
  std::unique_ptr<MonsterUpgrade> monsterUpgrade;

  /// For tests only, never set by the game: runs at the end of Init, after the upgrade
  /// objects are built, so a test can change a table value and see the game follow it.
  static inline void (*upgradeTableHookForTest)(DataManager&) = nullptr;

  /// Latch of the upgrade badge.
  bool isActiveUpgrade = false;

 private:
  /// The achievement grade reached by the current count (ids 0-11), as the badge counts it.
  int CurrentGrade(int index) const;
};
