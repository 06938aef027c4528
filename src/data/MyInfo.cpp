/*
 * Holds the player's two records in memory, applies game operations to them and writes the changed
 * record back whole. Load and LoadEx fill the records from the preference store and should run
 * before other operations, since a save replaces what is stored. Most operations change localData
 * and end in Save, while flags and achievements go to localDataEx and SaveEx. The monster's
 * remaining health lives outside both records, so it is recomputed from the stage on loading and
 * on each stage operation.
 */
#include "data/MyInfo.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/Log.h"
#include "data/PrefsSerializer.h"
#include "data/SingleMath.h"
#include "data/Util.h"
#include "framework/SoundManager.h"

void MyInfo::Load() {
  if (std::optional<LocalData> stored = PrefsSerializer::Load<LocalData>(LocalDataKey)) {
    localData = std::move(*stored);
  } else {
    localData = LocalData::NewPlayer();
    Save();
  }
  // Remaining health is not stored, so a monster that was half beaten is back at full health after
  // a load.
  ResetHealthPoint();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->SetIsBgmSoundOn(localData.BgmSound);
    sound->SetIsEffectSoundOn(localData.EffectSound);
  }
}

void MyInfo::LoadEx() {
  if (std::optional<LocalDataEx> stored = PrefsSerializer::Load<LocalDataEx>(LocalDataExKey)) {
    localDataEx = std::move(*stored);
  } else {
    localDataEx = LocalDataEx::NewPlayer();
    SaveEx();
  }
}

// The keys as texts made once, so a save allocates nothing once warm.
void MyInfo::Save() const {
  static const std::string key(LocalDataKey);
  PrefsSerializer::Save(key, localData);
}

void MyInfo::SaveEx() const {
  static const std::string key(LocalDataExKey);
  PrefsSerializer::Save(key, localDataEx);
}

void MyInfo::AddGold(const core::Decimal& gold) {
  localData.Gold += gold;
  Save();
}

void MyInfo::AddRuby(int count) {
  localData.Ruby += count;
  Save();
}

void MyInfo::UseRuby(int count) {
  localData.Ruby -= count;
  Save();
}

void MyInfo::AddPowerStone(int num) {
  localData.PowerStone += num;
  Save();
}

void MyInfo::AddHeroStone(int num) {
  localData.HeroStone += num;
  Save();
}

void MyInfo::AddCrystal(int num) {
  localData.Crystal += num;
  Save();
}

void MyInfo::UsePowerStone() {
  if (localData.PowerStone <= 0) return;
  --localData.PowerStone;
  Save();
}

void MyInfo::UseHeroStone() {
  if (localData.HeroStone <= 0) return;
  --localData.HeroStone;
  Save();
}

void MyInfo::UseCrystal() {
  if (localData.Crystal <= 0) return;
  --localData.Crystal;
  Save();
}

void MyInfo::UseCrystals(int num) {
  if (localData.Crystal < num) return;
  localData.Crystal -= num;
  Save();
}

int MyInfo::GetLevel(int index) const { return localData.Levels[index]; }

void MyInfo::LevelUp(int index, uint64_t cost) {
  // The index is checked before the gold is touched, so a bad index costs nothing.
  if (index < 0 || index >= localData.Levels.Count()) {
    core::LogWarning("MyInfo.LevelUp():: No upgrade level at index " + std::to_string(index));
    return;
  }
  localData.Gold -= core::Decimal::FromUInt64(cost);
  localData.Levels.Set(index, localData.Levels[index] + 1);
  Save();
}

void MyInfo::LevelUpMonster(uint64_t cost) {
  if (localData.Monster == MaxMonster) {
    // There is no stage to buy: nothing is charged.
    core::LogWarning("MyInfo.LevelUpMonster():: Already at the last stage " + std::to_string(MaxMonster));
    return;
  }
  localData.Gold -= core::Decimal::FromUInt64(cost);
  ++localData.Monster;
  // Must follow the increment, because the full health is computed from the stage now in
  // localData.
  ResetHealthPoint();
  Save();
}

// Unlike LevelUpMonster this takes no gold, and at the last stage it still resets the health and
// saves.
void MyInfo::NextMonster() {
  // The last stage is fought again at full health.
  if (localData.Monster < MaxMonster) ++localData.Monster;
  ResetHealthPoint();
  Save();
}

void MyInfo::ResetMonster() {
  ResetHealthPoint();
  Save();
}

// Reads the stage from localData and does not save. SetMonster does not call it, so the health
// keeps its old value there until a reset.
void MyInfo::ResetHealthPoint() { healthPoint = core::Decimal::FromUInt64(GetBaseHealthPoint()); }

// Walks the stages one by one, because rounding at every step makes the result differ from a
// single power. Stages 1, 2 and 3 give 80, 104 and 136 (135.2 rounded up).
uint64_t MyInfo::GetBaseHealthPoint(int stage) {
  if (stage <= 1) return 80;
  if (stage <= 10) {
    uint64_t health = 80;
    for (int i = 0; i < stage - 1; ++i) health = SingleMath::CeilingTimes(health, 1.3f);
    return health;
  }
  // A separate curve, not a continuation of the one above. The loop runs stage - 1 times, so stage
  // 11 multiplies 200 ten times, all by 1.3.
  uint64_t health = 200;
  for (int i = 0; i <= stage - 2; ++i) {
    // Once the health is 0 it stays 0 (0 times any factor), so the rest of the walk is skipped.
    if (health == 0) break;
    // The integer division makes the factor fall in steps: 1.3 for i 0 to 29, 1.275 for 30 to 59.
    // From i = 390, first reached at stage 392, it is 0.975 and health shrinks.
    const float factor = static_cast<float>(i / 30) / -40.0f + 1.3f;
    health = SingleMath::TruncateTimes(health, factor);
  }
  // The falling factor brings the health to 0 from stage 684 on: a monster that can never be
  // hurt or killed, and a game that cannot go on. A stage always has at least 1 health; stages
  // up to 683 never reach the floor and keep their values.
  return std::max<uint64_t>(health, 1);
}

void MyInfo::AddHero(int index) {
  localData.Heroes.Add(index);
  Save();
}

void MyInfo::AddItem(int type) {
  localData.Items.Set(type, localData.Items.Get(type) + 1);
  Save();
}

void MyInfo::UseItem(int type, int num) {
  // TryGet tells an absent entry from one with count 0, so using 0 of an absent type does not
  // create it. Using the last item leaves the entry at 0, and the change reaches the store with
  // the next Save.
  const std::optional<int32_t> count = localData.Items.TryGet(type);
  if (!count || *count < num) return;
  localData.Items.Set(type, *count - num);
}

void MyInfo::SaveFlag(int index, bool flag) {
  if (!localDataEx.Flags.Set(index, flag)) {
    core::LogWarning("MyInfo.SaveFlag():: No flag at index " + std::to_string(index));
    return;
  }
  SaveEx();
}

void MyInfo::SaveAchievement(int index, int grade) {
  // The list holds bytes, so the grade is clamped before the cast: 300 becomes 255, where the cast
  // alone would wrap it to 44.
  const uint8_t stored = static_cast<uint8_t>(std::clamp(grade, 0, 255));
  if (!localDataEx.Achievements.Set(index, stored)) {
    core::LogWarning("MyInfo.SaveAchievement():: No achievement at index " + std::to_string(index));
    return;
  }
  SaveEx();
}

void MyInfo::AddBonusDate() {
  // CertKey holds the bonus stamp as decimal text, which GetBonusDate parses back.
  localData.CertKey = std::to_string(Util::GetUnixEpochTime());
  Save();
}

int64_t MyInfo::GetBonusDate() const {
  const std::string& text = localData.CertKey;
  // An empty text is the normal state before the first stamp, so it gives -1 without a warning.
  if (text.empty()) return -1;
  int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be a number that fits: "123abc" parses as 123 but stops early, so it is
  // rejected too.
  if (error != std::errc() || end != text.data() + text.size()) {
    // Only the bonus stamp writes this text; anything else counts as no stamp.
    core::LogWarning("MyInfo.GetBonusDate():: Unreadable bonus date: " + text);
    return -1;
  }
  return seconds;
}

void MyInfo::SaveStory() {
  localData.Story = false;
  Save();
}

void MyInfo::SaveBgmSound() {
  localData.BgmSound = !localData.BgmSound;
  // Without a sound manager the flipped switch is still saved, and Load hands it over later.
  if (SoundManager* sound = SoundManager::Instance()) sound->SetIsBgmSoundOn(localData.BgmSound);
  Save();
}

void MyInfo::SaveEffectSound() {
  localData.EffectSound = !localData.EffectSound;
  if (SoundManager* sound = SoundManager::Instance()) sound->SetIsEffectSoundOn(localData.EffectSound);
  Save();
}
