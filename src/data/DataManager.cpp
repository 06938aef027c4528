/*
 * Holds the player's record and the upgrade objects built from it, and answers what the player can
 * afford or has reached. The constructor fills the hero recipes; Init loads the record first and
 * then builds the upgrades from its levels. GetUpgrade maps a kind to its object, and both the
 * affordability check and the achievement queries go through it.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cctype>

#include "core/Log.h"
#include "data/ItemType.h"
#include "engine/Scene.h"
#include "framework/AssetLoader.h"
#include "front/Fps.h"

namespace {

constexpr int32_t Item(ItemType type) { return static_cast<int32_t>(type); }

}  // namespace

DataManager::DataManager() {
  constexpr int32_t lifeStone = Item(ItemType::LifeStone);
  constexpr int32_t blueprint = Item(ItemType::Blueprint);
  const std::array<int32_t, TotalHeroCount> third = {
      Item(ItemType::Metal),      Item(ItemType::Angdamantium), Item(ItemType::Antimetal),
      Item(ItemType::Metal),      Item(ItemType::Crystal),      Item(ItemType::Biburalnum),
      Item(ItemType::Angdamantium), Item(ItemType::Metal),      Item(ItemType::Biburalnum),
      Item(ItemType::Antimetal)};
  const std::array<std::array<int32_t, 3>, TotalHeroCount> nums = {{
      {1, 2, 5}, {3, 4, 3}, {6, 8, 3}, {9, 12, 15}, {12, 16, 10},
      {15, 20, 3}, {17, 22, 20}, {19, 24, 20}, {21, 26, 20}, {23, 28, 20},
  }};
  // Entry n belongs to hero n + 1. Hero 1, for example, takes 1 LifeStone, 2 Blueprint and 5
  // Metal.
  for (int n = 0; n < TotalHeroCount; ++n) {
    heroItemTypes[n] = {lifeStone, blueprint, third[n]};
    heroItemNums[n] = nums[n];
  }
}

void DataManager::Init() {
  ManagerSingleton::Init();
  SetLogEnable(true);
  AppStoreUrl = StoreUrl;

  if (IsShowFps) {
    engine::Scene* scene = engine::Scene::Current();
    engine::SceneObject* canvas = scene ? scene->Find("Canvas2d") : nullptr;
    // The overlay is optional: without it fps stays null and Init goes on after a warning.
    fps = canvas ? AssetLoader::Instantiate<Fps>("Prefabs/Fps", canvas) : nullptr;
    if (fps) fps->GetTransform().SetLocalScale({1, 1, 1});
    else core::LogWarning("DataManager.Init():: no performance overlay: Prefabs/Fps or Canvas2d is missing");
  }

  myInfo = std::make_unique<MyInfo>();
  myInfo->Load();
  myInfo->LoadEx();

  const MyInfo& info = *myInfo;
  // Needs the loaded record: the ten upgrades from here to heroStonePower start at the levels
  // stored under 0 to 9, the same indices the achievement queries pass to GetLevel.
  magicBullet = std::make_unique<MagicBullet>(info.GetLevel(0), 200, 10, 80, 1);
  magicPower = std::make_unique<MagicPower>(info.GetLevel(1), 150, 10, 40, 5);
  magicCritical = std::make_unique<MagicCritical>(info.GetLevel(2), 100, 10, 1500, 50);
  stonePower = std::make_unique<StonePower>(info.GetLevel(3), 10, 10, 1000, 150, 6.0f);
  autoAttack = std::make_unique<AutoAttack>(info.GetLevel(4), 10, 10, 2500, 6.0f);
  magicArousal = std::make_unique<MagicArousal>(info.GetLevel(5), 8, 8, 1500, 800);
  magicArousalUpgrade = std::make_unique<MagicArousalUpgrade>(info.GetLevel(6), 10, 10, 50000, 6.0f);
  heroPower = std::make_unique<HeroPower>(info.GetLevel(7), 120, 10, 2500, 10);
  heroAutoAttack = std::make_unique<HeroAutoAttack>(info.GetLevel(8), 10, 10, 25000, 6.0f);
  heroStonePower = std::make_unique<HeroStonePower>(info.GetLevel(9), 10, 10, 5000, 150, 6.0f);
  superStonePower = std::make_unique<SuperStonePower>(300, 10.0f);
  crystalArousal = std::make_unique<CrystalArousal>(300, 15.0f);
  // Last: its rule reads the stage the player record holds.
  monsterUpgrade = std::make_unique<MonsterUpgrade>(info, info.Monster(), 299, 10, 80);
  // Placed after the last entry so that a hook finds the whole table built.
  if (upgradeTableHookForTest) upgradeTableHookForTest(*this);
}

void DataManager::Dispose() {
  core::Log("DataManager.Dispose():: Unload All Data Resources" + std::string(53, '.'));
}

void DataManager::SetLogEnable(bool enable) { core::SetLogEnabled(enable); }

// Lengths must match too: given both ends, std::equal returns false for "KR" against "KRW". The
// casts keep tolower defined for chars with a negative value.
bool DataManager::EqualsCountryCode(const std::string& code) const {
  return std::equal(CountryCode.begin(), CountryCode.end(), code.begin(), code.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// The object stays owned by the manager. The result is null for CrystalArousal, and for the other
// kinds until Init has built them, so callers test it.
Upgrade* DataManager::GetUpgrade(UpgradeType type) const {
  switch (type) {
    case UpgradeType::MagicUpgrade: return magicBullet.get();
    case UpgradeType::MagicPower: return magicPower.get();
    case UpgradeType::MagicCritical: return magicCritical.get();
    case UpgradeType::StonePower: return stonePower.get();
    case UpgradeType::AutoAttack: return autoAttack.get();
    case UpgradeType::MagicArousal: return magicArousal.get();
    case UpgradeType::MagicArousalUpgrade: return magicArousalUpgrade.get();
    case UpgradeType::HeroPower: return heroPower.get();
    case UpgradeType::HeroUpgrade: return heroAutoAttack.get();
    case UpgradeType::HeroStonePower: return heroStonePower.get();
    case UpgradeType::MonsterUpgrade: return monsterUpgrade.get();
    case UpgradeType::CrystalArousal: break;
  }
  return nullptr;
}

bool DataManager::IsActiveUpgrade() {
  // Once true the answer sticks: this method never clears the flag, so spending the gold
  // afterwards does not change the result here.
  if (isActiveUpgrade) return true;
  if (!myInfo) return false;
  const bool hasHero = myInfo->GetHeroes().Count() > 0;
  for (int i = 0; i < TotalUpgradeCount; ++i) {
    const Upgrade* upgrade = GetUpgrade(static_cast<UpgradeType>(i));
    if (!upgrade) continue;
    // Hero upgrades (7 and above) count only once there is a hero to use them.
    if (myInfo->Gold() >= core::Decimal::FromUInt64(upgrade->cost) && (i < 7 || hasHero)) {
      isActiveUpgrade = true;
      return true;
    }
  }
  return false;
}

bool DataManager::IsActiveHero() const {
  if (!myInfo) return false;
  // Hero numbers start at 1 and the recipe tables at 0, hence n - 1 below. Heroes already owned
  // are skipped, and one affordable hero is enough.
  for (int n = 1; n <= TotalHeroCount; ++n) {
    if (myInfo->ContainHero(n)) continue;
    bool enough = true;
    for (int j = 0; j < 3 && enough; ++j)
      enough = myInfo->GetItems(heroItemTypes[n - 1][j]) >= heroItemNums[n - 1][j];
    if (enough) return true;
  }
  return false;
}

// Gives a grade only when the count sits exactly on a multiple of the step, otherwise -1. With
// step 10 and maxProgress 8, level 30 gives grade 3, or 37 as a rate, and level 31 gives -1.
int DataManager::GetAchievementProgress(int index, bool isRate) const {
  if (!myInfo || index < 0) return -1;
  int grade = 0;
  int remainder = 0;
  int grades = 0;
  if (index <= 9) {
    const Upgrade* upgrade = GetUpgrade(static_cast<UpgradeType>(index));
    // A step of 0 would divide by zero below.
    if (!upgrade || upgrade->step <= 0) return -1;
    const int level = myInfo->GetLevel(index);
    grade = std::min(level / upgrade->step, upgrade->maxProgress);
    remainder = level % upgrade->step;
    grades = upgrade->maxProgress;
  } else if (index == 10) {
    const int monster = myInfo->Monster();
    // Past stage 100 the hunt has no further grade to report.
    grade = monster <= 100 ? std::min(monster / MonsterHuntingStep, MonsterMaxProgress) : 0;
    remainder = monster % MonsterHuntingStep;
    grades = MonsterMaxProgress;
  } else {
    grade = std::min(myInfo->GetHeroes().Count(), HeroMaxProgress);
    // Each hero is a grade of its own up to HeroMaxProgress, so no count falls between two grades.
    remainder = 0;
    grades = HeroMaxProgress;
  }
  if (grade < 1 || remainder != 0) return -1;
  // Multiplying first matters in integer arithmetic: 3 / 8 * 100 would give 0.
  return isRate ? grade * 100 / grades : grade;
}

// Unlike GetAchievementProgress, this holds the grade between steps: with step 10, level 37 still
// gives 3. It reads myInfo unchecked, so the caller must have tested it, as IsActiveAchievement
// does.
int DataManager::CurrentGrade(int index) const {
  if (index <= 9) {
    const Upgrade* upgrade = GetUpgrade(static_cast<UpgradeType>(index));
    if (!upgrade || upgrade->step <= 0) return 0;
    return std::min(myInfo->GetLevel(index) / upgrade->step, upgrade->maxProgress);
  }
  if (index == 10) {
    // One less than the stored number, so a stored 1 counts as nothing hunted yet. From 100 on the
    // top grade is given without dividing.
    const int hunted = myInfo->Monster() - 1;
    return hunted < 100 ? hunted / MonsterHuntingStep : MonsterMaxProgress;
  }
  return std::min(myInfo->GetHeroes().Count(), HeroMaxProgress);
}

bool DataManager::IsActiveAchievement() const {
  if (!myInfo) return false;
  // Ids 0 to 11 are the graded ones. A grade above the one stored in the record ends the search.
  for (int id = 0; id <= 11; ++id)
    if (CurrentGrade(id) > myInfo->GetAchievement(id)) return true;
  return false;
}
