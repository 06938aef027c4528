/*
 * Checks the timed states of the battle: the arousal that counted taps start, the power stone and
 * automatic attack timers, and the delayed save of gold. The tests set levels, tap counts or
 * timers directly, advance the game by known steps, then compare the gauge, the mode and the
 * stored record. StoredRecord returns the saved string as it is, so a difference in it shows that
 * a save took place.
 */
#include "battle/BattleFixture.h"
#include "data/ItemType.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"

namespace {

using core::Decimal;

std::string GaugeCaption(GameHarness& game) {
  return game.Find("Canvas2d/3_Game/Game/UI_Bar_Hero/Text")->GetComponent<engine::Text>()->text;
}

std::string StoredRecord(GameHarness& game) { return game.prefs.Values().at(MyInfo::LocalDataKey); }

TEST_F(BattleFixture, TheEightHundredthCountedTapStartsTheArousal) {
  Boot([](LocalData& d) {
    d.Levels.Set(2, 1);  // magic critical bought
    // Two short of 800: the first attack only counts, the second starts the arousal and resets the
    // counter to 0 while the caption still reads 800/800.
    d.Touch = 798;
  });
  EXPECT_TRUE(game.IsShown("Canvas2d/3_Game/Game/UI_Bar_Hero"));
  EXPECT_EQ(GaugeCaption(game), "798/800");
  TapBattlefield();
  EXPECT_EQ(GaugeCaption(game), "799/800");
  EXPECT_EQ(battle->mode, Game::PlayMode::Normal);
  // The handler is called directly, so no frame passes and playTimer can be compared with the full
  // duration.
  battle->OnClickAttack();
  EXPECT_EQ(GaugeCaption(game), "800/800");
  EXPECT_EQ(info->Touch(), 0);
  EXPECT_EQ(battle->mode, Game::PlayMode::FullCritical);
  EXPECT_FLOAT_EQ(battle->playTimer, battle->magicArousalUpgrade->duration);
  EXPECT_TRUE(game.IsShown("Canvas2d/3_Game/Game/DoctorStress/Eff_Bottom"));

  game.Frame(0.25);  // from the next frame on, the seconds left
  EXPECT_EQ(GaugeCaption(game), "5.75");
  TapBattlefield();  // taps in the arousal do not count
  EXPECT_EQ(info->Touch(), 0);
  // A caption of 5.75 after 0.25 s means a duration of six seconds, so this run outlasts what is
  // left.
  game.Run(6);
  EXPECT_EQ(battle->mode, Game::PlayMode::Normal);
  EXPECT_FALSE(game.IsShown("Canvas2d/3_Game/Game/DoctorStress/Eff_Bottom"));
  TapBattlefield();
  EXPECT_EQ(info->Touch(), 1);
}

TEST_F(BattleFixture, WithoutTheCriticalUpgradeTapsNeverCount) {
  // One short of the threshold, so a single counted tap would show up as a change of mode.
  Boot([](LocalData& d) { d.Touch = 799; });
  EXPECT_FALSE(game.IsShown("Canvas2d/3_Game/Game/UI_Bar_Hero"));
  for (int i = 0; i < 3; ++i) TapBattlefield();
  EXPECT_EQ(info->Touch(), 799);
  EXPECT_EQ(battle->mode, Game::PlayMode::Normal);
}

TEST_F(BattleFixture, APopupStopsModesAndTimersButNotAPendingSave) {
  Boot([](LocalData& d) { d.Levels.Set(2, 1); });
  battle->mode = Game::PlayMode::FullCritical;
  battle->playTimer = 5;
  battle->usedPowerStone = true;
  battle->powerStoneTimer = 4;
  battle->AddItem(static_cast<int>(ItemType::GoldPouch), 500);
  const std::string before = StoredRecord(game);
  PopupManager::Instance()->Show(PopupType::Upgrades);
  // Longer than the three-second delay of the save, so the record must change while the popup
  // holds the two timers at 5 and 4.
  game.Run(3.2);
  EXPECT_FLOAT_EQ(battle->playTimer, 5);
  EXPECT_FLOAT_EQ(battle->powerStoneTimer, 4);
  EXPECT_FALSE(battle->isSave);
  EXPECT_NE(StoredRecord(game), before);

  PopupManager::Instance()->Hide();
  battle->mode = Game::PlayMode::Normal;
  battle->autoTimer = 0;
  PopupManager::Instance()->Show(PopupType::Upgrades);
  game.Run(1);
  EXPECT_FLOAT_EQ(battle->autoTimer, 0);
  PopupManager::Instance()->Hide();
  // With the popup gone this second counts: autoTimer climbs from 0 to about 1 and powerStoneTimer
  // falls from 4 to about 3.
  game.Run(1);
  EXPECT_GT(battle->autoTimer, 0.9f);
  EXPECT_LT(battle->powerStoneTimer, 3.1f);
}

TEST_F(BattleFixture, GoldIsSavedThreeSecondsAfterItsLastChange) {
  Boot();
  battle->autoAttack->duration = 1000;  // no automatic shot pays in between
  const std::string first = StoredRecord(game);
  const Decimal gold0 = info->Gold();
  battle->AddItem(static_cast<int>(ItemType::GoldPouch), 500);
  EXPECT_EQ(info->Gold(), gold0 + Decimal::FromInt32(500));
  EXPECT_EQ(battle->ScorePool()->objectList.size(), battle->ScorePool()->list.size());  // no number
  for (int second = 0; second < 10; ++second) {  // a hit every second keeps postponing the save
    game.Run(1);
    battle->AddGold(Decimal::FromInt32(1), false, MagicType::Normal, false);
  }
  // The delay runs from the last of the ten hits: at 2.9 s the record is untouched, at 3.1 s it is
  // written with 500 + 10 = 510 more gold.
  game.Run(2.9);
  EXPECT_EQ(StoredRecord(game), first);
  EXPECT_TRUE(battle->isSave);
  game.Run(0.2);
  EXPECT_FALSE(battle->isSave);
  const auto saved = PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Gold, gold0 + Decimal::FromInt32(510));
}

TEST_F(BattleFixture, TheAutomaticAttackFiresWhenItsChargeIsFullAndATapRestartsIt) {
  Boot();
  const float duration = battle->autoAttack->duration;
  game.Run(duration - 0.5);
  EXPECT_EQ(ShotsInFlight(), 0);
  TapBattlefield();
  EXPECT_LT(battle->autoTimer, 0.02f);  // restarted by the tap at the start of the frame
  // Counted from the tap, the two runs end 0.2 s before and 0.2 s after a full charge, so exactly
  // one automatic attack falls between the two counts.
  game.Run(duration - 0.2);
  const int afterTap = game.PlayCount("DocAttack");
  game.Run(0.4);
  EXPECT_EQ(game.PlayCount("DocAttack"), afterTap + 1);
  // A charge longer than a shortened duration starts again instead of stalling.
  battle->autoTimer = duration + 1;
  game.Frame();
  EXPECT_LT(battle->autoTimer, 0.1f);
}

}  // namespace
