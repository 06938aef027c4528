/*
 * Starts a data manager over an in-memory store, changes the player through MyInfo, and compares
 * the values in memory with the records read back from the store. The difference between the two
 * shows which calls save and which only change memory. Records meant to be loaded have to be
 * stored before the start, because loading happens there. The first record and the second one live
 * under separate keys and are saved separately. A table of stages fixes the full health, and the
 * last tests cover the ends of the stage range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "data/ItemType.h"
#include "data/LocalDataRecord.h"
#include "data/PlayerFixture.h"

namespace {

using core::Decimal;

// Builds the exact text expected under a preference key, so a comparison covers the whole stored
// value and not just single fields.
std::string StoredTextOf(const LocalData& record) { return core::Base64Encode(LocalDataRecord::Write(record)); }
std::string StoredTextOf(const LocalDataEx& record) { return core::Base64Encode(LocalDataRecord::Write(record)); }

class MyInfoTest : public PlayerFixture {
 protected:
  // Each call runs Start, which adds another SoundManager and DataManager to the scene. A test
  // therefore calls it once, after any Store, and keeps the reference.
  MyInfo& Player() { return *Start()->myInfo; }
};

TEST_F(MyInfoTest, FirstStartSavesANewPlayerUnderBothKeys) {
  MyInfo& info = Player();
  EXPECT_EQ(info.Gold(), Decimal());
  EXPECT_EQ(info.Ruby(), 3);
  EXPECT_EQ(info.Crystal(), 1);
  EXPECT_EQ(info.Monster(), 1);
  EXPECT_EQ(info.GetLocalData().Levels.ToVector(), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(info.GetLocalDataEx().Flags.ToVector(), std::vector<bool>(5, true));
  EXPECT_EQ(info.GetLocalDataEx().Achievements.ToVector(), std::vector<uint8_t>(12, 0));
  // A new player is at stage 1, whose full health is 80.
  EXPECT_EQ(info.HealthPoint(), Decimal::FromUInt64(80));
  ASSERT_TRUE(prefs.HasKey(MyInfo::LocalDataKey));
  ASSERT_TRUE(prefs.HasKey(MyInfo::LocalDataExKey));
  EXPECT_EQ(prefs.Values().at(MyInfo::LocalDataKey), StoredTextOf(LocalData::NewPlayer()));
  EXPECT_EQ(prefs.Values().at(MyInfo::LocalDataExKey), StoredTextOf(LocalDataEx::NewPlayer()));
  EXPECT_FALSE(log.Contains("Unable to deserialize"));
}

TEST_F(MyInfoTest, SecondStartReadsTheRecordsBackAtFullHealth) {
  MyInfo& first = Player();
  first.AddGold(Decimal::FromUInt64(5000));
  first.NextMonster();
  first.SaveAchievement(3, 2);
  first.SetHealthPoint(Decimal::FromUInt64(7));  // hurt monster; never saved
  const int writes = prefs.Writes();

  // Restart destroys the scene that the first data manager lived in, so the earlier reference is
  // not used from here on.
  MyInfo& second = *Restart()->myInfo;
  EXPECT_EQ(prefs.Writes(), writes) << "records that read back are not written again";
  EXPECT_EQ(second.Gold(), Decimal::FromUInt64(5000));
  EXPECT_EQ(second.Monster(), 2);
  EXPECT_EQ(second.GetAchievement(3), 2);
  // NextMonster moved the player from stage 1 to 2, so the loaded player has the 104 of stage 2
  // and not the 7 set before the restart.
  EXPECT_EQ(second.HealthPoint(), Decimal::FromUInt64(104));
}

TEST_F(MyInfoTest, DamagedFirstRecordIsReplacedAndTheSecondSurvives) {
  // The second record gets a value that a new player does not have, so reading 42 later proves
  // that it was loaded and not replaced with the first.
  LocalDataEx ex = LocalDataEx::NewPlayer();
  ex.AutoFire = 42;
  Store(ex);
  prefs.SetString(MyInfo::LocalDataKey, "aGVsbG8gd29ybGQ=");  // valid Base64, not a record

  MyInfo& info = Player();
  EXPECT_TRUE(log.Contains("PrefsSerializer::Load():: Unable to deserialize data for key, deleting: "
                           "com.quillory.orvalith.myinfo"));
  EXPECT_EQ(prefs.Values().at(MyInfo::LocalDataKey), StoredTextOf(LocalData::NewPlayer()));
  EXPECT_EQ(info.Ruby(), 3);
  EXPECT_EQ(info.AutoFire(), 42);
  ASSERT_EQ(prefs.KeptAside().size(), 1u);
  EXPECT_EQ(prefs.KeptAside()[0].second, "aGVsbG8gd29ybGQ=");
}

TEST_F(MyInfoTest, PropertySettersDoNotSave) {
  MyInfo& info = Player();
  // Starting has already written both new records, so the test compares against this count instead
  // of zero.
  const int writes = prefs.Writes();
  info.SetGold(Decimal::FromUInt64(99));
  info.SetTouch(12);
  info.SetStory(false);
  info.SetAutoFire(77);
  EXPECT_EQ(prefs.Writes(), writes);
  info.AddRuby(1);  // carries the gold, touch and story set before
  const std::optional<LocalData> stored = Stored();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Gold, Decimal::FromUInt64(99));
  EXPECT_EQ(stored->Touch, 12);
  EXPECT_FALSE(stored->Story);
  EXPECT_EQ(stored->Ruby, 4);
  EXPECT_EQ(StoredEx()->AutoFire, 1) << "the second record waits for SaveEx";
}

TEST_F(MyInfoTest, StockOperationsStopAtZero) {
  MyInfo& info = Player();
  info.UseCrystal();
  EXPECT_EQ(info.Crystal(), 0);
  info.UseCrystal();
  info.UsePowerStone();
  info.UseHeroStone();
  EXPECT_EQ(info.Crystal(), 0);
  EXPECT_EQ(info.PowerStone(), 0);
  EXPECT_EQ(info.HeroStone(), 0);

  info.AddCrystal(4);
  // Spending several crystals is all or nothing: with 4 in stock a use of 5 changes nothing, and
  // with 5 it leaves 0.
  info.UseCrystals(5);
  EXPECT_EQ(info.Crystal(), 4) << "too few: nothing changes";
  info.AddCrystal(1);
  info.UseCrystals(5);
  EXPECT_EQ(info.Crystal(), 0);
  EXPECT_EQ(Stored()->Crystal, 0);

  info.AddPowerStone(3);
  info.UsePowerStone();
  info.AddHeroStone(2);
  info.UseHeroStone();
  EXPECT_EQ(Stored()->PowerStone, 2);
  EXPECT_EQ(Stored()->HeroStone, 1);

  // The new player's 3 rubies less 5 give -2.
  info.UseRuby(5);
  EXPECT_EQ(info.Ruby(), -2) << "rubies are not checked here; the shop checks first";
}

TEST_F(MyInfoTest, UseItemNeedsTheWholeCount) {
  MyInfo& info = Player();
  const int metal = static_cast<int>(ItemType::Metal);
  info.UseItem(metal, 3);
  EXPECT_FALSE(info.GetItems().ContainsKey(metal)) << "an absent key stays absent";
  info.AddItem(metal);
  info.AddItem(metal);
  // Two pieces do not cover a use of 3, so the count stays at 2; the third piece makes it 3 and
  // the same call then leaves 0.
  info.UseItem(metal, 3);
  EXPECT_EQ(info.GetItems(metal), 2);
  info.AddItem(metal);
  info.UseItem(metal, 3);
  EXPECT_EQ(info.GetItems(metal), 0);
  EXPECT_TRUE(info.GetItems().ContainsKey(metal)) << "the entry stays at 0";
  // The store still holds the 3 saved by the last AddItem, while the count in memory is already 0.
  EXPECT_EQ(Stored()->Items.Get(metal), 3) << "UseItem does not save";
  EXPECT_EQ(info.GetItems(static_cast<int>(ItemType::Antimetal)), 0);
}

TEST_F(MyInfoTest, BonusDateIsTheStampedUnixSecond) {
  MyInfo& info = Player();
  EXPECT_EQ(info.GetBonusDate(), -1);
  // The fraction checks that the time is cut to whole seconds; rounding would give 1766457601.
  system.now = 1766457600.75;
  info.AddBonusDate();
  EXPECT_EQ(info.GetBonusDate(), 1766457600);
  EXPECT_EQ(Stored()->CertKey, "1766457600");
  // Text that is not a number gives -1, the same answer as for a player without a stamp.
  info.SetCertKey("not a time");
  EXPECT_EQ(info.GetBonusDate(), -1);
}

TEST_F(MyInfoTest, LevelsAndStagesMoveGoldAndHealth) {
  MyInfo& info = Player();
  info.AddGold(Decimal::FromUInt64(1000));
  // Level 0 goes from 1 to 2 and the price is taken from the gold: 1000 - 80 = 920.
  info.LevelUp(0, 80);
  EXPECT_EQ(info.GetLevel(0), 2);
  EXPECT_EQ(info.Gold(), Decimal::FromUInt64(920));
  EXPECT_EQ(Stored()->Levels[0], 2);
  // The list has 11 levels, 0 to 10, so 11 is the first index outside it. The call must neither
  // charge nor lengthen the list.
  info.LevelUp(11, 5);
  EXPECT_EQ(info.Gold(), Decimal::FromUInt64(920)) << "no such level: nothing is charged";
  EXPECT_EQ(info.GetLocalData().Levels.Count(), 11);

  // Buying a stage charges for it and refills the health for the new stage: 920 - 80 = 840 gold,
  // stage 2, health 104. NextMonster below makes the same move to stage 3 without a price.
  info.LevelUpMonster(80);
  EXPECT_EQ(info.Monster(), 2);
  EXPECT_EQ(info.Gold(), Decimal::FromUInt64(840));
  EXPECT_EQ(info.HealthPoint(), Decimal::FromUInt64(104));
  info.NextMonster();
  EXPECT_EQ(info.HealthPoint(), Decimal::FromUInt64(136));
  info.SetHealthPoint(Decimal::FromUInt64(3));
  // Resetting refills the health of the current stage, so 3 becomes 136 again and the stage stays
  // at 3.
  info.ResetMonster();
  EXPECT_EQ(info.HealthPoint(), Decimal::FromUInt64(136));
  EXPECT_EQ(Stored()->Monster, 3);
}

TEST_F(MyInfoTest, HeroesFlagsAndGrades) {
  MyInfo& info = Player();
  info.AddHero(3);
  info.AddHero(1);
  EXPECT_TRUE(info.ContainHero(3));
  EXPECT_FALSE(info.ContainHero(2));
  // Heroes are stored in the order they were added, not sorted.
  EXPECT_EQ(Stored()->Heroes.ToVector(), (std::vector<int32_t>{3, 1}));

  info.SaveFlag(2, false);
  EXPECT_FALSE(info.GetFlag(2));
  EXPECT_EQ(StoredEx()->Flags.ToVector(), (std::vector<bool>{true, true, false, true, true}));
  info.SaveAchievement(10, 20);
  EXPECT_EQ(StoredEx()->Achievements[10], 20);

  const int writes = prefs.Writes();
  // With 5 flags and 12 achievements, indexes 5 and 12 are the first ones past the end.
  info.SaveFlag(5, false);
  info.SaveAchievement(12, 1);
  EXPECT_EQ(prefs.Writes(), writes) << "outside the lists nothing is written";
  EXPECT_EQ(info.GetLocalDataEx().Flags.Count(), 5);
  EXPECT_EQ(info.GetLocalDataEx().Achievements.Count(), 12);
}

TEST_F(MyInfoTest, SoundSwitchesReachTheSoundManager) {
  LocalData record = LocalData::NewPlayer();
  record.BgmSound = false;
  Store(record);
  MyInfo& info = Player();
  // The instance is fetched after Player, since the start is what creates the SoundManager.
  SoundManager* sound = SoundManager::Instance();
  EXPECT_FALSE(sound->IsBgmSoundOn()) << "handed over on load";
  EXPECT_TRUE(sound->IsEffectSoundOn());
  // Each call flips its own switch, saves it and passes it on: the music goes from off to on, the
  // effects from on to off.
  info.SaveBgmSound();
  info.SaveEffectSound();
  EXPECT_TRUE(sound->IsBgmSoundOn());
  EXPECT_FALSE(sound->IsEffectSoundOn());
  EXPECT_TRUE(Stored()->BgmSound);
  EXPECT_FALSE(Stored()->EffectSound);
  info.SaveStory();
  EXPECT_FALSE(Stored()->Story);
}

struct StageCase {
  int stage;
  uint64_t health;
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage << " -> " << c.health; }

class StageHealthTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageHealthTest, FullHealthOfStage) {
  EXPECT_EQ(MyInfo::GetBaseHealthPoint(GetParam().stage), GetParam().health) << "stage " << GetParam().stage;
}

// The rows sit where the curve changes. Stages 0 and 1 share 80, and from 10 to 11 the health more
// than triples (862 to 2746) while the neighbouring steps grow by about 1.3. Stages 187 and 361
// both give the largest 64-bit value, 2^64 - 1, and 362 falls just below it, to 2^64 - 2^40.
INSTANTIATE_TEST_SUITE_P(
    Table, StageHealthTest,
    ::testing::Values(StageCase{0, 80}, StageCase{1, 80}, StageCase{2, 104}, StageCase{3, 136}, StageCase{4, 177},
                      StageCase{5, 231}, StageCase{6, 301}, StageCase{7, 392}, StageCase{8, 510},
                      StageCase{9, 663}, StageCase{10, 862}, StageCase{11, 2746}, StageCase{12, 3569},
                      StageCase{13, 4639}, StageCase{20, 29097}, StageCase{30, 401108},
                      StageCase{50, 52710428}, StageCase{100, 3828541554688ull},
                      StageCase{150, 53721219010134016ull}, StageCase{186, 16366342729631793152ull},
                      StageCase{187, 18446744073709551615ull}, StageCase{361, 18446744073709551615ull},
                      StageCase{362, 18446742974197923840ull}, StageCase{683, 1},
                      // From here the rule as written gives 0; a stage keeps at least 1.
                      StageCase{684, 1}, StageCase{685, 1}, StageCase{1000, 1}, StageCase{10000, 1},
                      StageCase{2147483647, 1}));

// Loads a stored player at the first stage that needs the floor. The health must start at 1, since
// 0 would mean a monster already beaten.
TEST_F(MyInfoTest, StageFloorKeepsTheGameGoing) {
  Store(AtStage(684));
  MyInfo& info = Player();
  EXPECT_EQ(info.HealthPoint(), Decimal::FromUInt64(1));
  EXPECT_EQ(info.GetBaseHealthPoint(), 1u);
}

}  // namespace

namespace {

// The stored stage is a signed 32-bit number: the last stage is fought again, never passed.
TEST_F(MyInfoTest, StagesStopAtTheLastOne) {
  struct Case {
    int32_t stage;
    bool buy;
    int32_t expected;
    bool charged;
  };
  // Each row gives the starting stage, whether the next one is bought or won, the stage expected
  // afterwards and whether the price of 100 is taken. At the last stage a purchase is refused
  // without a charge.
  const Case cases[] = {
      {MyInfo::MaxMonster - 1, false, MyInfo::MaxMonster, false},
      {MyInfo::MaxMonster - 1, true, MyInfo::MaxMonster, true},
      {MyInfo::MaxMonster, false, MyInfo::MaxMonster, false},
      {MyInfo::MaxMonster, true, MyInfo::MaxMonster, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.buy ? " bought" : " won"));
    LocalData record = AtStage(c.stage);
    record.Gold = Decimal::FromUInt64(500);
    Store(record);
    // A MyInfo of its own is loaded straight from the store here, so each case starts from the
    // record just stored and no scene has to be restarted.
    MyInfo info;
    info.Load();
    // Health at zero makes a refill visible; otherwise the loaded full health could pass for one.
    info.SetHealthPoint(Decimal::FromUInt64(0));
    if (c.buy) {
      info.LevelUpMonster(100);
    } else {
      info.NextMonster();
    }
    EXPECT_EQ(info.Monster(), c.expected);
    EXPECT_EQ(Stored()->Monster, c.expected);
    EXPECT_EQ(info.Gold(), Decimal::FromUInt64(c.charged ? 400 : 500));
    // The refused purchase is left out, so this test says nothing about the health after it.
    if (!c.buy || c.charged) {
      EXPECT_EQ(info.HealthPoint(), Decimal::FromUInt64(info.GetBaseHealthPoint()));
    }
  }
}

}  // namespace
