#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "core/Decimal.h"
#include "core/NetDictionary.h"
#include "core/NetList.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"

/// The player's whole state: the two saved records and the current monster's remaining health
/// (never saved). Every read and change goes through it. Property setters do not save; the
/// operations that change a record write it to the preference store at once, except where
/// noted.
class MyInfo {
 public:
  static constexpr const char* LocalDataKey = "com.quillory.orvalith.myinfo";
  static constexpr const char* LocalDataExKey = "com.quillory.orvalith.myinfoex";
  /// The last stage: the stored stage is a signed 32-bit number.
  static constexpr int32_t MaxMonster = INT32_MAX;

  /// Reads the first record; a missing or unreadable one is replaced by a new player's record,
  /// saved at once. Sets the stage's full health and hands the sound switches to the sound
  /// manager.
  void Load();
  /// Reads the second record; a missing or unreadable one is replaced and saved at once.
  void LoadEx();
  void Save() const;
  void SaveEx() const;

  uint32_t Id() const { return localData.Id; }
  void SetId(uint32_t value) { localData.Id = value; }
  const std::string& CertKey() const { return localData.CertKey; }
  void SetCertKey(std::string value) { localData.CertKey = std::move(value); }
  bool Story() const { return localData.Story; }
  void SetStory(bool value) { localData.Story = value; }
  const core::Decimal& Gold() const { return localData.Gold; }
  void SetGold(const core::Decimal& value) { localData.Gold = value; }
  int32_t Touch() const { return localData.Touch; }
  void SetTouch(int32_t value) { localData.Touch = value; }
  int32_t PowerStone() const { return localData.PowerStone; }
  void SetPowerStone(int32_t value) { localData.PowerStone = value; }
  int32_t HeroStone() const { return localData.HeroStone; }
  void SetHeroStone(int32_t value) { localData.HeroStone = value; }
  int32_t Crystal() const { return localData.Crystal; }
  void SetCrystal(int32_t value) { localData.Crystal = value; }
  int32_t Ruby() const { return localData.Ruby; }
  void SetRuby(int32_t value) { localData.Ruby = value; }
  int32_t Monster() const { return localData.Monster; }
  void SetMonster(int32_t value) { localData.Monster = value; }
  int32_t AutoFire() const { return localDataEx.AutoFire; }
  void SetAutoFire(int32_t value) { localDataEx.AutoFire = value; }
  /// The current monster's remaining health.
  const core::Decimal& HealthPoint() const { return healthPoint; }
  void SetHealthPoint(const core::Decimal& value) { healthPoint = value; }
  bool BgmSound() const { return localData.BgmSound; }
  bool EffectSound() const { return localData.EffectSound; }

  /// Exact decimal addition. Saves.
  void AddGold(const core::Decimal& gold);
  /// Saves.
  void AddRuby(int count);
  /// No balance check (the shop checks first). Saves.
  void UseRuby(int count);
  void AddPowerStone(int num);
  void AddHeroStone(int num);
  void AddCrystal(int num);
  /// One off the stock and save when it is above 0; otherwise nothing.
  void UsePowerStone();
  void UseHeroStone();
  void UseCrystal();
  /// num off the crystals and save when there are at least num; otherwise nothing.
  void UseCrystals(int num);

  /// The stored level of an upgrade type (0 outside the list).
  int GetLevel(int index) const;
  /// Gold -= cost, Levels[index] += 1. No check of gold or maximum. Saves.
  void LevelUp(int index, uint64_t cost);
  /// Gold -= cost, next stage at full health. Saves. At the last stage nothing changes (logged).
  void LevelUpMonster(uint64_t cost);
  /// Next stage at full health; at the last stage, that stage again. Saves.
  void NextMonster();
  /// Same stage at full health. Saves.
  void ResetMonster();

  /// Full health of the current stage.
  uint64_t GetBaseHealthPoint() const { return GetBaseHealthPoint(localData.Monster); }
  /// Full health of a stage, in single precision: 80 up to stage 1; 80 raised by x1.3 (rounded
  /// up) per stage up to stage 10; from stage 11, 200 multiplied per stage by a factor that
  /// falls by 1/40 every 30 stages (truncated), saturating at UINT64_MAX. Never below 1.
  static uint64_t GetBaseHealthPoint(int stage);

  const core::NetList<int32_t>& GetHeroes() const { return localData.Heroes; }
  bool ContainHero(int index) const { return localData.Heroes.Contains(index); }
  /// Appends without a duplicate check. Saves.
  void AddHero(int index);

  const core::NetDictionary& GetItems() const { return localData.Items; }
  /// Count of an item type; 0 when absent.
  int GetItems(int key) const { return localData.Items.Get(key); }
  /// Count += 1, the entry made when absent. Saves.
  void AddItem(int type);
  /// Count -= num when the entry holds at least num; otherwise nothing. Does not save.
  void UseItem(int type, int num);

  /// The pending flag of a one-time achievement (false outside the list).
  bool GetFlag(int index) const { return localDataEx.Flags[index]; }
  /// SaveEx. Also the game service's success callback.
  void SaveFlag(int index, bool flag);
  /// The collected grade of an achievement (0 outside the list).
  int GetAchievement(int index) const { return localDataEx.Achievements[index]; }
  /// SaveEx.
  void SaveAchievement(int index, int grade);

  /// Stamps the current Unix time in seconds. Saves.
  void AddBonusDate();
  /// The stamped Unix time, or -1 when none was stamped (or the stamp is unreadable).
  int64_t GetBonusDate() const;

  /// Story = false. Saves.
  void SaveStory();
  /// Flips the music switch and hands it to the sound manager. Saves.
  void SaveBgmSound();
  /// Flips the effect switch and hands it to the sound manager. Saves.
  void SaveEffectSound();

  const LocalData& GetLocalData() const { return localData; }
  const LocalDataEx& GetLocalDataEx() const { return localDataEx; }

 private:
  void ResetHealthPoint();

  LocalData localData;
  LocalDataEx localDataEx;
  core::Decimal healthPoint;
};
