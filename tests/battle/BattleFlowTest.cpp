/*
 * Plays hunts in the booted game and checks what follows from a shot: gold and health in the
 * player record, the floating number, the sounds, the death squash, the result popup and the next
 * stage. Some tests tap the battlefield, others use ShotAtMonster to land a hit of a chosen value
 * in the next frame. Game time is advanced in frames through Frame, Run and RunUntil, so the waits
 * are game seconds.
 */
#include "battle/BattleFixture.h"
#include "battle/Score.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"

namespace {

using core::Decimal;

constexpr const char* ResultPopup = "Canvas2d/4_Popup/Popups/Result";

// Score objects stay in objectList after use, so being active marks the one on screen. The first
// active one is returned, or nullptr when no number is showing.
const Score* ShownScore(const Game& battle) {
  for (const auto& p : battle.ScorePool()->objectList)
    if (p.object->ActiveSelf()) return static_cast<const Score*>(p.behaviour);
  return nullptr;
}

TEST_F(BattleFixture, ATapFiresAShotThatPaysExactlyWhatItTakesOffTheMonster) {
  Boot();
  const Decimal gold0 = info->Gold(), health0 = info->HealthPoint();
  TapBattlefield();
  EXPECT_EQ(ShotsInFlight(), 1);
  // Firing alone must not hurt; the damage comes when the shot lands.
  EXPECT_EQ(info->HealthPoint(), health0);
  // RunUntil tests the condition before each frame, so it stops at the first change of health and
  // the values below belong to that one hit.
  ASSERT_TRUE(RunUntil([&] { return info->HealthPoint() != health0; }));
  const Decimal paid = info->Gold() - gold0;
  EXPECT_EQ(paid, battle->GetGold(WizardType::Doctor, false));
  EXPECT_EQ(health0 - info->HealthPoint(), paid);
  EXPECT_EQ(ShotsInFlight(), 0);
  EXPECT_EQ(game.PlayCount("MonHit"), 1);
  const Score* score = ShownScore(*battle);
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->text->text, std::string("+").append(paid.ToString()));
  EXPECT_EQ(score->text->color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(game.Find("Canvas2d/3_Game/Game/Gold/Text")->GetComponent<engine::Text>()->text, paid.ToString());
}

TEST_F(BattleFixture, TheKillingHitEndsTheHuntOnceAndTheResultPopupStartsTheNextStage) {
  Boot();
  // With one point of health left, a single tap's shot is enough to end the hunt.
  info->SetHealthPoint(Decimal::FromInt32(1));
  battle->magicBullet->gold = 5;
  TapBattlefield();
  ASSERT_TRUE(RunUntil([&] { return info->HealthPoint().IsZero(); }));
  EXPECT_EQ(game.Find("Canvas2d/3_Game/Game/UI_Bar_Monster/Text")->GetComponent<engine::Text>()->text, "0");
  ASSERT_TRUE(RunUntil([&] { return game.IsShown("Canvas2d/3_Game/Game/Monster_Die"); }, 1));
  EXPECT_EQ(game.PlayCount("MonDie"), 1);
  EXPECT_EQ(CurrentMonster(), nullptr);
  // Without a current monster the target falls back to the zero vector.
  EXPECT_EQ(MonsterManager::Instance()->GetTargetPosition(), engine::Vector3{});

  // The result follows about two seconds after the end of the hunt: at 1.9 s the stage is still 1,
  // and 0.2 s later the popup is up and the stage is 2.
  game.Run(1.9);
  EXPECT_FALSE(game.IsShown(ResultPopup));
  EXPECT_EQ(info->Monster(), 1);
  game.Run(0.2);
  ASSERT_TRUE(game.IsShown(ResultPopup));
  EXPECT_EQ(info->Monster(), 2);
  EXPECT_FALSE(game.IsShown("Canvas2d/3_Game/Game/Monster_Die"));
  EXPECT_FALSE(game.Find("Canvas2d/3_Game/Game/Tap"));

  battle->OnClickAttack();  // no monster: the wizard swings, nothing flies
  EXPECT_EQ(ShotsInFlight(), 0);
  game.Run(1);
  // A second after the empty swing the death sound still counts one, so the hunt did not end
  // twice.
  EXPECT_EQ(game.PlayCount("MonDie"), 1);

  ASSERT_TRUE(game.Tap(std::string(ResultPopup) + "/Button3"));
  EXPECT_FALSE(PopupManager::Instance()->IsShowPopup());
  ASSERT_NE(CurrentMonster(), nullptr);
  EXPECT_EQ(CurrentMonster()->GetObject()->Name(), "2");
  EXPECT_EQ(info->HealthPoint(), Decimal::FromInt32(104));
  EXPECT_TRUE(game.IsShown("Canvas2d/3_Game/Game/Buttons/Bt_Monsters/Point"));
  EXPECT_EQ(game.Find("Canvas2d/3_Game/Game/UI_Bar_Monster/Text")->GetComponent<engine::Text>()->text, "104");
}

TEST_F(BattleFixture, AHuntCutShortByHidingGoesOnWhenShownAgain) {
  Boot();
  game.Run(0.6);
  info->SetHealthPoint(Decimal::FromInt32(1));
  ShotAtMonster(Decimal::FromInt32(1));
  game.Frame();
  ASSERT_TRUE(info->HealthPoint().IsZero());
  // The boss mode hides the monster in the middle of its death squash.
  MonsterManager::Instance()->HideMonster();
  // A full second is more than the squash needs, so Monster_Die staying hidden shows that the
  // squash does not go on while the monster is hidden.
  game.Run(1);
  EXPECT_FALSE(game.IsShown("Canvas2d/3_Game/Game/Monster_Die"));
  MonsterManager::Instance()->ShowMonster();
  ASSERT_TRUE(RunUntil([&] { return game.IsShown("Canvas2d/3_Game/Game/Monster_Die"); }, 1));
  // The player leaves the battle during the wait for the result, and comes back.
  game.Run(1);
  GUIManager::Instance()->Show(GUIManager::LayerType::Lobby, true);
  // Three seconds in the lobby exceed the two-second wait, yet the stage stays 1: the wait does
  // not finish while the battle is off screen.
  game.Run(3);
  EXPECT_EQ(info->Monster(), 1);
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  // One second of the wait had passed before the player left. The limit of 1.5 s leaves room for
  // the rest of it, but not for a fresh wait of two seconds.
  ASSERT_TRUE(RunUntil([&] { return game.IsShown(ResultPopup); }, 1.5));
  EXPECT_EQ(info->Monster(), 2);
  EXPECT_EQ(game.PlayCount("MonDie"), 2);  // the squash is shown again in full
}

TEST_F(BattleFixture, ASecondShotInTheFrameOfTheKillOnlySounds) {
  Boot();
  game.Run(0.6);  // the monster has appeared
  info->SetHealthPoint(Decimal::FromInt32(100));
  const Decimal gold0 = info->Gold();
  ShotAtMonster(Decimal::FromInt32(250));
  ShotAtMonster(Decimal::FromInt32(7));
  // Both shots start on the target, so this one frame carries the kill and the late hit. Pay is
  // not capped by the health left: 250 + 7 gives 257, although the monster had 100 points.
  game.Frame();
  EXPECT_EQ(info->HealthPoint(), Decimal());
  EXPECT_EQ(game.PlayCount("MonHit"), 2);
  EXPECT_EQ(ShotsInFlight(), 0);
  // Each shot pays its own gold; only the first one hurt.
  EXPECT_EQ(info->Gold() - gold0, Decimal::FromInt32(257));
  game.Run(1);
  EXPECT_EQ(game.PlayCount("MonDie"), 1);
}

TEST_F(BattleFixture, AZeroValueShotStillHitsButPaysNothing) {
  Boot();
  game.Run(0.6);
  const Decimal gold0 = info->Gold(), health0 = info->HealthPoint();
  ShotAtMonster(Decimal());
  game.Frame();
  EXPECT_EQ(game.PlayCount("MonHit"), 1);
  EXPECT_EQ(info->HealthPoint(), health0);
  EXPECT_EQ(info->Gold(), gold0);
  EXPECT_EQ(ShownScore(*battle), nullptr);
  // The gold did not change, so no save may be pending.
  EXPECT_FALSE(battle->isSave);
}

TEST_F(BattleFixture, StagesAboveOneHundredFiftyReuseTheTemplates) {
  Boot([](LocalData& d) { d.Monster = 151; });
  ASSERT_NE(CurrentMonster(), nullptr);
  EXPECT_EQ(CurrentMonster()->GetObject()->Name(), "151");
  EXPECT_EQ(CurrentMonster()->monsterImage->sprite, "Monster_01");
  EXPECT_FALSE(game.Find("Canvas2d/3_Game/Game/Tap"));  // the tap hint belongs to the first monster
  EXPECT_FALSE(battle->isShowTap);
  // The 150 templates repeat in a cycle: 150 is still the last one, 151 wraps to 1, and 300 lands
  // on 150 again, not on 0.
  for (auto [stage, number] : {std::pair{1, 1}, {150, 150}, {151, 1}, {300, 150}, {301, 1}})
    EXPECT_EQ(MonsterManager::TemplateNumber(stage), number) << stage;
}

TEST_F(BattleFixture, TheMonsterBarFollowsItsHealth) {
  Boot();
  Monster* monster = CurrentMonster();
  ASSERT_NE(monster, nullptr);
  EXPECT_FLOAT_EQ(monster->GetGaugeValue(), 1);
  // A half-full bar at 40 points fits a full health of 80 for the first monster.
  info->SetHealthPoint(Decimal::FromInt32(40));
  EXPECT_FLOAT_EQ(monster->GetGaugeValue(), 0.5f);
  info->SetHealthPoint(Decimal());
  EXPECT_FLOAT_EQ(monster->GetGaugeValue(), 0);
}

// A hit makes the monster flinch for 0.2 s: grey and squashed, then white at rest. A killing hit
// flinches too, and the flinch and the death squash share one clock, which sets when the hunt
// ends: about 0.4 s after the hit.
TEST_F(BattleFixture, AHitFlinchesForAFifthOfASecondAndAKillEndsTheHuntInAboutTwoFifths) {
  Boot();
  game.Run(0.6);  // the monster has appeared
  Monster* monster = CurrentMonster();
  ASSERT_NE(monster, nullptr);
  const engine::Image* image = monster->monsterImage;
  ASSERT_NE(image, nullptr);
  info->SetHealthPoint(Decimal::FromInt32(100));
  ShotAtMonster(Decimal::FromInt32(1));
  game.Frame();
  ASSERT_EQ(info->HealthPoint(), Decimal::FromInt32(99));
  // Zero stands for "not seen yet". If 60 frames pass without the monster coming to rest, it stays
  // 0 and the check after the loop fails.
  double rest = 0;
  for (int frame = 1; frame <= 60 && rest == 0; ++frame) {
    // The colour is read before each step, so the grey must last until the frame that brings back
    // both white and full scale. If that is frame 12, rest becomes 12 / 60 = 0.2 s.
    EXPECT_LT(image->color.r, 1) << frame;
    game.Frame();
    if (image->color.r == 1 && monster->GetTransform().LocalScale() == engine::Vector3::One()) rest = frame / 60.0;
  }
  // The tolerance is one and a half frames, 0.025 s, so frames 11 to 13 pass.
  EXPECT_NEAR(rest, 0.2, 1.5 / 60);

  // The monster is at rest again with 99 points, so 500 kills it and the time measured next
  // belongs to this hit alone.
  ShotAtMonster(Decimal::FromInt32(500));
  game.Frame();
  ASSERT_TRUE(info->HealthPoint().IsZero());
  double ended = 0;
  for (int frame = 1; frame <= 60 && ended == 0; ++frame) {
    game.Frame();
    if (game.IsShown("Canvas2d/3_Game/Game/Monster_Die")) ended = frame / 60.0;
  }
  // The target is frame 24, and frames 23 to 25 pass.
  EXPECT_NEAR(ended, 0.4, 1.5 / 60);
}

}  // namespace
