/*
 * Follows the timed bonus button through its cycle: a wait of 1800 seconds, a crystal to collect,
 * and the next wait. Time comes from the fixture's device clock, which the tests move by hand, and
 * the wait is measured from a date kept in the player's record. Visit plays the lobby's first
 * frame and Pass a later one, so the shown clock changes after a Pass and not when the clock alone
 * moves. Restart stands for closing and reopening the game.
 */
#include "data/BonusItem.h"
#include "data/BoostButtonObject.h"
#include "data/PlayerFixture.h"

namespace {

class BonusItemTest : public PlayerFixture {
 protected:
  /// The lobby's first frame: the button set up and its wait read.
  BonusItem* Visit() {
    // Starts the game just once per run. The player pointer is fetched at each visit, as one from
    // before a Restart may no longer be valid; tests copy the values they need first.
    if (!DataManager::Registered()) Start();
    info = DataManager::Instance()->myInfo.get();
    BonusItem* bonus = MakeBoostButton<BonusItem>(*scene, true);
    bonus->Init();
    bonus->StartTimer();
    return bonus;
  }
  /// The device clock moves on; the lobby's next frame.
  void Pass(BonusItem* bonus, double seconds) {
    system.now += seconds;
    bonus->UpdateTimer();
  }
  static bool ClockShown(const BonusItem& b) { return b.GetObject()->Find("Image_Time")->ActiveSelf(); }
  static float Fill(const BonusItem& b) { return b.GetObject()->Find("Image_Time")->GetComponent<engine::Image>()->fillAmount; }
  static const std::string& Clock(const BonusItem& b) { return TextAt(*b.GetObject(), "Image_Time/Count"); }
  static const std::string& Count(const BonusItem& b) { return TextAt(*b.GetObject(), "Count"); }

  MyInfo* info = nullptr;
};

TEST_F(BonusItemTest, ANewPlayersFirstVisitStartsTheHalfHourWait) {
  const int64_t visit = static_cast<int64_t>(system.now);
  BonusItem* bonus = Visit();
  EXPECT_EQ(info->GetBonusDate(), visit);
  // The wait survives a restart because its start date is stored as text in CertKey.
  EXPECT_EQ(Stored()->CertKey, std::to_string(visit));
  EXPECT_FALSE(bonus->EnableItem());
  EXPECT_TRUE(ClockShown(*bonus));
  // The first frame shows plain seconds; the minutes form appears with the first update, which
  // Pass(bonus, 0) triggers without moving time.
  EXPECT_EQ(Clock(*bonus), "1800");
  EXPECT_EQ(Fill(*bonus), 1);
  EXPECT_EQ(Count(*bonus), "");
  Pass(bonus, 0);
  EXPECT_EQ(Clock(*bonus), "30:00");
  Pass(bonus, 1);
  EXPECT_EQ(Clock(*bonus), "29:59");
  // 1 + 1499 seconds have passed, which leaves 300 of 1800.
  Pass(bonus, 1499);
  EXPECT_EQ(Clock(*bonus), "05:00");
  EXPECT_FLOAT_EQ(Fill(*bonus), 300.0f / 1800);
  Pass(bonus, 299);
  // The last second is shown without minutes, and the bonus is still locked; it opens when exactly
  // 1800 seconds have passed.
  EXPECT_EQ(Clock(*bonus), "01");
  EXPECT_FALSE(bonus->EnableItem());
  Pass(bonus, 1);
  EXPECT_TRUE(bonus->EnableItem());
  EXPECT_FALSE(ClockShown(*bonus));
  EXPECT_EQ(Count(*bonus), "+1");
}

TEST_F(BonusItemTest, ReturningFortyMinutesAfterACollectionShowsPlusOne) {
  BonusItem* bonus = Visit();
  Pass(bonus, 1800);
  ASSERT_TRUE(bonus->EnableItem());
  bonus->GetItem();
  const int64_t collected = info->GetBonusDate();
  EXPECT_FALSE(bonus->EnableItem());

  // The game is closed for 40 minutes.
  system.now += 40 * 60;
  Restart();
  bonus = Visit();
  // Coming back must not stamp a new date, or the 40 minutes away would not count.
  EXPECT_EQ(info->GetBonusDate(), collected);
  EXPECT_TRUE(bonus->EnableItem());
  EXPECT_EQ(Count(*bonus), "+1");
  EXPECT_FALSE(ClockShown(*bonus));
}

TEST_F(BonusItemTest, CollectingGivesExactlyOneCrystalAndStartsTheNextWait) {
  BonusItem* bonus = Visit();
  Pass(bonus, 2000);
  const int crystals = info->Crystal();
  bonus->GetItem();
  EXPECT_EQ(info->Crystal(), crystals + 1);
  EXPECT_EQ(Stored()->Crystal, crystals + 1);
  // The next wait runs from the moment of collection. The 200 seconds beyond the first wait are
  // not credited.
  EXPECT_EQ(info->GetBonusDate(), static_cast<int64_t>(system.now));
  EXPECT_TRUE(ClockShown(*bonus));
  EXPECT_EQ(Clock(*bonus), "1800");
  EXPECT_EQ(Count(*bonus), "");
  Pass(bonus, 0);
  EXPECT_EQ(Clock(*bonus), "30:00");

  engine::SceneObject* effect = bonus->GetObject()->Find("Effect");
  ASSERT_TRUE(effect->ActiveSelf());
  EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, 0.5f);
  // The burst grows from half to double size and hides itself within this time.
  runner->Run(1.1);
  EXPECT_FALSE(effect->ActiveSelf());
  EXPECT_FLOAT_EQ(effect->GetTransform().LocalScale().x, 2.0f);
}

TEST_F(BonusItemTest, MovingTheDeviceClockLengthensOrShortensTheWait) {
  BonusItem* bonus = Visit();
  // The start date now lies 600 seconds ahead, so 2400 seconds remain. The fill stays at 1 instead
  // of 2400/1800.
  Pass(bonus, -600);
  EXPECT_EQ(Clock(*bonus), "40:00");
  EXPECT_EQ(Fill(*bonus), 1);
  EXPECT_FALSE(bonus->EnableItem());
  // Makes up for the 600 and adds 1500, leaving 300.
  Pass(bonus, 600 + 1500);
  EXPECT_EQ(Clock(*bonus), "05:00");
  Pass(bonus, 3600);
  EXPECT_TRUE(bonus->EnableItem());
}

TEST_F(BonusItemTest, AReturningPlayerKeepsTheStampedWait) {
  BonusItem* first = Visit();
  const int64_t stamp = info->GetBonusDate();
  Pass(first, 600);
  Restart();
  BonusItem* bonus = Visit();
  EXPECT_EQ(info->GetBonusDate(), stamp);
  // 600 of the 1800 seconds passed before the restart, so 1200 remain.
  Pass(bonus, 0);
  EXPECT_EQ(Clock(*bonus), "20:00");
}

}  // namespace
