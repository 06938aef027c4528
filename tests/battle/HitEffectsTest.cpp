/*
 * Checks what the player sees and hears around a hit: score numbers, the tap hint, the wizard's
 * swing and the wobble of the battlefield, along with the easing curves. The curves are tested as
 * plain functions. The other tests boot the battle and step it by chosen frame times, so that the
 * state after each step can be worked out by hand. Score numbers come from the battle's pool and
 * have to return to it when they have faded.
 */
#include <cmath>

#include "battle/BattleFixture.h"
#include "battle/Blink.h"
#include "battle/DoctorStress.h"
#include "battle/Easing.h"
#include "battle/Score.h"
#include "data/Strings.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

using core::Decimal;

TEST(Easing, CurvesAtTheirEnds) {
  // The arguments are start, end and progress. Linear holds progress within 0 to 1, so 1.5 gives
  // the end and -1 the start, while a quarter of the way from 1 to 3 is 1.5.
  EXPECT_FLOAT_EQ(Easing::Linear(1, 0, 1.5f), 0);
  EXPECT_FLOAT_EQ(Easing::Linear(1, 0, -1), 1);
  EXPECT_FLOAT_EQ(Easing::Linear(1, 3, 0.25f), 1.5f);
  EXPECT_EQ(Easing::EaseOutElastic(0.9f, 1, 1), 1.0f);
  EXPECT_EQ(Easing::EaseOutElastic(0.9f, 1, 0), 0.9f);
  EXPECT_FLOAT_EQ(Easing::EaseOutBounce(0, 1, 1), 1);
  // Halfway lies on the second arc of the usual bounce curve: 0.75 + 7.5625 * (0.5 - 1.5 / 2.75)^2
  // = 0.765625.
  EXPECT_FLOAT_EQ(Easing::EaseOutBounce(0, 1, 0.5f), 0.765625f);
  EXPECT_FLOAT_EQ(Easing::EaseInBounce(0.95f, 1, 0), 0.95f);
  EXPECT_FLOAT_EQ(Easing::EaseInBounce(0.95f, 1, 1), 1);
  // The third point is the control point that bends the path. Progress is not held at 1 here, so a
  // shot can fly on past its target.
  const engine::Vector3 a{0, 0, 0}, b{2, 0, 0}, c{1, 2, 0};
  const engine::Vector3 at1 = Easing::QuadBezInterp(a, b, c, 1), at2 = Easing::QuadBezInterp(a, b, c, 2);
  EXPECT_EQ(at1, b);
  EXPECT_GT(at2.x, b.x);  // beyond the end, on the same parabola: x = 2t, y = 4t(1 - t)
  EXPECT_FLOAT_EQ(at2.x, 4);
  EXPECT_FLOAT_EQ(at2.y, -8);
}

class HitEffects : public BattleFixture {
 protected:
  void SetUp() override { Boot(); }
  Score* NewScore() { return battle->ScorePool()->Get<Score>(); }
};

TEST_F(HitEffects, ScoreNumbersByKindOfHit) {
  struct Case {
    const char* gold;
    bool critical, hero;
    MagicType kind;
    const char* text;
    engine::Color color;
    float scale;
  } cases[] = {
      {"12.5", true, false, MagicType::Critical, "+12.5", {1, 0, 0, 1}, 1.6f},
      {"0.25", false, true, MagicType::Normal, "+.25", {0, 0, 0, 1}, 0},
      {"2.125", false, false, MagicType::PowerStone, "+2.13", {0, 0, 1, 1}, 1.4f},
      {"1234567", false, false, MagicType::SuperPowerStone, "+1234567", {0, 0, 1, 1}, 1.6f},
      {"0", false, false, MagicType::HeroStone, "+", {0, 0, 1, 1}, 1.4f},
      {"3", false, false, MagicType::ArousalCrystal, "+3", {0, 0, 1, 1}, 1.8f},
  };
  for (const Case& c : cases) {
    Score* score = NewScore();
    score->Set(*Decimal::Parse(c.gold), c.critical, c.kind, c.hero);
    // Text is a plus sign and at most two decimals: 2.125 rounds up to 2.13, 0.25 loses its
    // leading zero, and zero leaves the bare sign.
    EXPECT_EQ(score->text->text, c.text) << c.gold;
    EXPECT_EQ(score->text->color, c.color) << c.gold;
    EXPECT_FLOAT_EQ(score->scale, c.scale) << c.gold;
    // Upward speed is stored as a negative y and varies by up to 2. A critical hit of scale 1.6
    // gets -11.6 to -13.6; the crystal starts from a fixed 11 instead of its scale plus 10.
    const float rise = c.kind == MagicType::ArousalCrystal ? 11 : c.scale + 10;
    EXPECT_LE(score->speed.y, -rise) << c.gold;
    EXPECT_GE(score->speed.y, -rise - 2) << c.gold;
    EXPECT_NE(score->speed.x, 0) << c.gold;
  }
}

TEST_F(HitEffects, AScoreNumberFadesForOneSecondThenGoesBack) {
  Score* score = NewScore();
  score->Set(Decimal::FromInt32(9), true, MagicType::Critical, false);
  const engine::Vector2 start = score->selfPosition;
  game.Frame(0.1);
  EXPECT_GT(score->v.y, start.y);  // it jumps up
  game.Frame(0.3);
  // 0.4 s have passed of the one-second fade, which leaves 0.6 of the opacity.
  EXPECT_NEAR(score->text->color.a, 0.6f, 1e-5f);
  EXPECT_NEAR(score->GetTransform().LocalScale().x, 1.24f, 1e-5f);
  game.Frame(0.3);
  game.Frame(0.3);
  EXPECT_FLOAT_EQ(score->text->color.a, 0);
  // At 1.0 s the number is fully transparent but still active; the frame after that returns it to
  // the pool.
  EXPECT_TRUE(score->GetObject()->ActiveSelf());
  game.Frame(0.1);
  EXPECT_FALSE(score->GetObject()->ActiveSelf());
  EXPECT_TRUE(battle->ScorePool()->IsAllRelease());
}

TEST_F(HitEffects, TheTapHintBlinks) {
  Blink* blink = game.Find("Canvas2d/3_Game/Game/Tap")->GetComponent<Blink>();
  ASSERT_NE(blink, nullptr);
  // The boot has already run the blink clock, so it is set to zero to make the steps below count
  // from a known point.
  blink->timer = 0;
  const std::string& tap = Strings::Get().TapToPlay;
  // The steps add up to 0.2, 0.39, 0.49, 0.79, 0.84 and 0.94 s, so the hint vanishes between 0.39
  // and 0.49 s and is back between 0.84 and 0.94 s.
  struct Step { double elapsed; bool shown; } steps[] = {{0.2, true}, {0.19, true}, {0.1, false}, {0.3, false},
                                                       {0.05, false}, {0.1, true}};
  for (const Step& s : steps) {
    game.Frame(s.elapsed);
    EXPECT_EQ(blink->tapText->text, s.shown ? tap : std::string()) << blink->timer;
    EXPECT_EQ(blink->tapImage->GetObject()->ActiveSelf(), s.shown) << blink->timer;
  }
}

TEST_F(HitEffects, TheWizardChargesSwingsAndGlows) {
  DoctorStress* wizard = battle->doctorStress;
  ASSERT_NE(wizard, nullptr);
  battle->autoAttack->duration = 2;
  // Spell takes the seconds charged so far: 1 of 2 is half the charge and gives scale 0.65, the
  // full 2 give 1.0.
  wizard->Spell(1);
  EXPECT_FLOAT_EQ(wizard->magicImage->GetTransform().LocalScale().x, 0.65f);
  wizard->Spell(2);
  EXPECT_FLOAT_EQ(wizard->magicImage->GetTransform().LocalScale().x, 1.0f);

  // The swing swaps the idle figure for the attacking one and hides the charge; both are back
  // within 0.1 s.
  wizard->Attack();
  EXPECT_TRUE(wizard->goAttack->ActiveSelf());
  EXPECT_FALSE(wizard->goIdle->ActiveSelf());
  EXPECT_FALSE(wizard->magicImage->GetObject()->ActiveSelf());
  game.Run(0.1);
  EXPECT_TRUE(wizard->goIdle->ActiveSelf());
  EXPECT_TRUE(wizard->magicImage->GetObject()->ActiveSelf());
  EXPECT_EQ(game.PlayCount("DocAttack"), 1);
  // A critical swing plays its own sound and shows the critical animation as well.
  wizard->SetCritical(true);
  wizard->Attack();
  EXPECT_EQ(game.PlayCount("DocCretical"), 1);
  EXPECT_TRUE(wizard->criticalAnimator->ActiveSelf());
}

TEST_F(HitEffects, TheBattlefieldWobblesForAFifthOfASecond) {
  battle->Shake();
  game.Frame(0.05);
  EXPECT_NE(battle->GetTransform().LocalRotation(), 0);
  game.Run(0.25);
  // The angle must be exactly zero, as a small remainder would leave the battlefield tilted.
  EXPECT_EQ(battle->GetTransform().LocalRotation(), 0);
}

}  // namespace
