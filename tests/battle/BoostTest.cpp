// The boost buttons through the battle screen: notices and advertisement offers when stock is
// missing, no boost stacking with itself, the boss mode's cycle, super fire around it, and
// what a monster's death ends.
#include <string>

#include "battle/BattleFixture.h"
#include "battle/DoctorStress.h"
#include "battle/Hero.h"
#include "battle/HeroManager.h"
#include "data/StoneItem.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "shop/UIShowAds.h"

namespace {

using core::Decimal;

constexpr const char* GamePath = "Canvas2d/3_Game/Game";
constexpr const char* NoticePath = "Canvas2d/4_Popup/Popups/Notice";

// Turns a zero-based button index into the one-based object name, so index 3 gives
// "Items_Bar/Bt_Item4" below the game object. The tests use the zero-based index throughout.
std::string ButtonPath(int index) { return std::string(GamePath) + "/Items_Bar/Bt_Item" + std::to_string(index + 1); }

// Plenty of every stock, the power stone bought and one hero.
void RichPlayer(LocalData& d) {
  // Each stock is above one, so a press that wrongly spent a second stone or crystal shows up in
  // the count instead of being refused for lack of stock.
  d.PowerStone = 5;
  d.HeroStone = 5;
  d.Crystal = 10;
  // Entry 3 of the levels is the power stone's upgrade. At level 0 the power stone button answers
  // with a notice, even with stones in stock.
  d.Levels.Set(3, 1);
  d.Heroes.Add(1);
}

class BoostTest : public BattleFixture {
 protected:
  // The assertion is fatal only inside this helper: if the tap fails, the test is marked as failed
  // but its body carries on after the call.
  void PressButton(int index) { ASSERT_TRUE(game.Tap(ButtonPath(index))); }

  // A rich player facing a monster that no boost kills by accident.
  void BootRich() {
    Boot(RichPlayer);
    // The health is set after the boot, because the player's record behind `info` has to exist
    // first. Shots and hero hits during a long run then stay far from killing the monster, whose
    // death would end several boosts.
    info->SetHealthPoint(Decimal::FromUInt64(1000000000000ULL));
  }

  StoneItem* Button(int index) const { return battle->stoneItems[static_cast<size_t>(index)]; }
  bool ClockShown(int index) const { return game.IsShown(ButtonPath(index) + "/Image_Time"); }
  // Find's result is used without a null check, so the path must exist in the scene. ClockShown is
  // the call for asking whether the clock is visible.
  std::string Clock(int index) const {
    return game.Find(ButtonPath(index) + "/Image_Time/Count")->GetComponent<engine::Text>()->text;
  }
  std::string Stock(int index) const { return game.Find(ButtonPath(index) + "/Count")->GetComponent<engine::Text>()->text; }
  bool Shown(const std::string& child) const { return game.IsShown(std::string(GamePath) + "/" + child); }

  static PopupManager& Popups() { return *PopupManager::Instance(); }
  // Top is checked for null first; otherwise an empty stack compared with a popup that was not
  // found would count as a match.
  static bool OnTop(PopupType type) { return Popups().Top() && Popups().Top() == Popups().GetPopup(type); }
  std::string NoticeText() const { return game.Find(std::string(NoticePath) + "/Text_Desc")->GetComponent<engine::Text>()->text; }
  static std::string Music() { return SoundManager::Instance()->BgmSoundName(); }

  // The crystal button, then frames until the fade has put the boss mode on.
  void EnterBossMode() {
    // Needs a crystal in stock and no boss mode running. The mode changes some frames after the
    // press, when the fade has darkened the screen, so the helper waits up to one second for it.
    PressButton(3);
    ASSERT_TRUE(RunUntil([&] { return battle->mode == Game::PlayMode::BossMonster; }, 1));
  }
  // Frames until the fade out of the boss mode has brought the battle back.
  bool RunUntilBattleBack(double seconds = 20) {
    // Both conditions are needed: the mode returns to Normal while the space scenery can still be
    // shown. They also hold before a boss mode has begun, so call this only once it is on. The
    // default of 20 seconds covers a full 15-second mode, its last shots and the fade.
    return RunUntil([&] { return battle->mode == Game::PlayMode::Normal && !Shown("Space"); }, seconds);
  }

  void KillMonster() {
    // With one health point left, a single shot of damage 1 is exactly enough. The helper returns
    // once the death is showing, which is before the result popup opens, so a test can still act
    // during that wait.
    info->SetHealthPoint(Decimal::FromInt32(1));
    ShotAtMonster(Decimal::FromInt32(1));
    ASSERT_TRUE(RunUntil([&] { return Shown("Monster_Die"); }, 2));
  }

  // Gives null when no hero manager is registered or the player owns no hero. Callers that
  // dereference it need a player with a hero, such as RichPlayer's.
  Hero* FirstHero() const {
    HeroManager* heroes = HeroManager::Registered();
    return heroes && !heroes->heroList.empty() ? heroes->heroList.front() : nullptr;
  }
};

// --- Missing stock -------------------------------------------------------------------------

struct NoticeCase {
  const char* name;
  int button;
  int powerStones, heroStones, stonePowerLevel;
  bool withHero;
  // A pointer to member rather than the text itself: the table is built before any game has
  // booted, and the string is looked up in Strings::Get() only when the test compares it.
  const std::string Strings::*text;
  // The popup the notice's button leads to, or Notice for a plain close.
  PopupType next;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BoostNoticeTest : public BoostTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(BoostNoticeTest, ExplainsWhatIsMissingSpendsNothingAndItsButtonLeadsOn) {
  const NoticeCase& c = GetParam();
  Boot([&](LocalData& d) {
    d.PowerStone = c.powerStones;
    d.HeroStone = c.heroStones;
    d.Levels.Set(3, c.stonePowerLevel);
    if (c.withHero) d.Heroes.Add(1);
  });
  // Both badges are switched on beforehand, so that finding one hidden at the end proves that
  // following the notice cleared it.
  battle->ShowIcon(Game::IconType::Upgrade, true);
  battle->ShowIcon(Game::IconType::Heroes, true);
  PressButton(c.button);
  ASSERT_TRUE(OnTop(PopupType::Notice));
  EXPECT_EQ(NoticeText(), Strings::Get().*c.text);
  // The stocks are compared with the case's own numbers: a refused press must leave three unusable
  // stones at three, not only zero at zero.
  EXPECT_EQ(info->PowerStone(), c.powerStones);
  EXPECT_EQ(info->HeroStone(), c.heroStones);
  EXPECT_FALSE(ClockShown(c.button));

  ASSERT_TRUE(game.Tap(std::string(NoticePath) + "/Button1"));
  // Notice in the table marks a button that only closes, so nothing may be left open and there is
  // no badge to check.
  if (c.next == PopupType::Notice) {
    EXPECT_FALSE(Popups().IsShowPopup());
    return;
  }
  EXPECT_EQ(Popups().StackSize(), 1u);  // the notice made way for the popup it leads to
  EXPECT_TRUE(OnTop(c.next));
  // Upgrades and Heroes are the only destinations in the table. A new case leading elsewhere needs
  // its own badge here, as everything but Upgrades falls through to Heroes.
  const Game::IconType badge = c.next == PopupType::Upgrades ? Game::IconType::Upgrade : Game::IconType::Heroes;
  EXPECT_FALSE(battle->icons[static_cast<size_t>(badge)]->ActiveSelf());
}

// Each row withholds just one thing its button needs. PowerStoneNotUpgraded, for example, has
// three power stones but level 0, so the notice can only be about the upgrade. The last lambda
// names the tests, and GoogleTest requires those names to be unique and free of punctuation and
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Stones, BoostNoticeTest,
    ::testing::Values(NoticeCase{"NoPowerStone", 0, 0, 3, 1, true, &Strings::NotEnoughPowerStone, PopupType::Notice},
                      NoticeCase{"PowerStoneNotUpgraded", 0, 3, 0, 0, true, &Strings::UpgradePowerStone, PopupType::Upgrades},
                      NoticeCase{"NoHeroStone", 1, 3, 0, 1, true, &Strings::NotEnoughHeroStone, PopupType::Notice},
                      NoticeCase{"NoHero", 1, 3, 3, 1, false, &Strings::CreateHero, PopupType::Heroes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostTest, WithStonesAndTheUpgradeThePowerStoneSpendsOneAndRuns) {
  Boot([](LocalData& d) {
    d.PowerStone = 3;
    d.Levels.Set(3, 1);
  });
  EXPECT_EQ(Stock(0), "3");
  PressButton(0);
  EXPECT_FALSE(Popups().IsShowPopup());
  EXPECT_EQ(info->PowerStone(), 2);
  EXPECT_EQ(Stock(0), "2");
  EXPECT_TRUE(battle->usedPowerStone);
  EXPECT_TRUE(ClockShown(0));
  // The extra tenth of a second is six frames at 60 per second, which keeps rounding in the frame
  // steps from leaving the boost running at the check.
  game.Run(battle->stonePower->duration + 0.1);
  EXPECT_FALSE(battle->usedPowerStone);
  EXPECT_FALSE(ClockShown(0));
}

struct OfferCase {
  int button;
  UIShowAds::AdsType kind;
};

class BoostOfferTest : public BoostTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BoostOfferTest, WithoutCrystalsOffersAVideoOfItsKindWhichPaysTenCrystals) {
  // Boosts 2 to 5 are all paid in crystals, so an empty crystal stock alone brings up the offer on
  // each of them.
  Boot([](LocalData& d) { d.Crystal = 0; });
  PressButton(GetParam().button);
  ASSERT_TRUE(OnTop(PopupType::ShowAds));
  auto* offer = Popups().GetPopup<UIShowAds>(PopupType::ShowAds);
  EXPECT_EQ(offer->GetAdsType(), GetParam().kind);
  EXPECT_FALSE(ClockShown(GetParam().button));
  EXPECT_EQ(battle->mode, Game::PlayMode::Normal);

  // Calls the reward handler directly, so the test depends on no advertisement being played. From
  // a stock of 0 the payment must give exactly 10.
  offer->OnRewardAds();  // the video was watched to the end
  EXPECT_EQ(info->Crystal(), 10);
  EXPECT_EQ(game.Find(std::string(GamePath) + "/Crystal/Text")->GetComponent<engine::Text>()->text, "10");
  EXPECT_EQ(Button(2)->Count(), 10);  // the crystal buttons know the new stock
  EXPECT_EQ(Button(4)->Count(), 10);
}

INSTANTIATE_TEST_SUITE_P(CrystalButtons, BoostOfferTest,
                         ::testing::Values(OfferCase{2, UIShowAds::AdsType::SuperPower},
                                           OfferCase{3, UIShowAds::AdsType::SpaceMonsterAttack},
                                           OfferCase{4, UIShowAds::AdsType::AutoFire},
                                           OfferCase{5, UIShowAds::AdsType::TimeStopper}));

// --- Menu buttons --------------------------------------------------------------------------

struct MenuCase {
  const char* button;  // under the battle
  PopupType popup;
  // With -1 no loop index matches at the end of the test, so all six badges must still be showing.
  int badge;  // the IconType the press hides, or -1
  bool isAlpha;
  bool withSound;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.button; }

class MenuButtonTest : public BoostTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButtonTest, OpensItsPopupAndHidesItsBadge) {
  const MenuCase& c = GetParam();
  Boot();
  // All six badges start visible, so the final loop catches both a badge that was not cleared and
  // one cleared by the wrong button.
  for (int i = 0; i < 6; ++i) battle->ShowIcon(static_cast<Game::IconType>(i), true);
  // PlayCount is cumulative, so the sounds played up to here are subtracted after the tap.
  const int sounds = game.PlayCount("Button");
  ASSERT_TRUE(game.Tap(std::string(GamePath) + "/" + c.button));
  ASSERT_TRUE(OnTop(c.popup));
  EXPECT_EQ(Popups().Top()->IsAlpha(), c.isAlpha);
  EXPECT_EQ(game.PlayCount("Button") - sounds, c.withSound ? 1 : 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(battle->icons[static_cast<size_t>(i)]->ActiveSelf(), i != c.badge) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Battle, MenuButtonTest,
    ::testing::Values(MenuCase{"Bt_MagicUpdate", PopupType::Upgrades, 0, false, true},
                      MenuCase{"Bt_Achievement", PopupType::Achievements, 1, false, true},
                      MenuCase{"Buttons/Bt_Items", PopupType::Items, 2, false, true},
                      MenuCase{"Buttons/Bt_Magics", PopupType::Magics, 3, false, true},
                      MenuCase{"Buttons/Bt_Heroes", PopupType::Heroes, 4, false, true},
                      MenuCase{"Buttons/Bt_Monsters", PopupType::Monsters, 5, false, true},
                      MenuCase{"Ruby", PopupType::RubyShop, -1, true, false},
                      MenuCase{"Gold", PopupType::ItemShop, -1, true, false}));

TEST_F(BoostTest, TheUpgradeButtonClearsTheUpgradeBadgeUntilSomethingIsAffordableAgain) {
  Boot([](LocalData& d) { d.Gold = Decimal::FromUInt64(1000000); });
  // A starting gold of 1,000,000 already makes an upgrade affordable, so the badge is up without
  // the test showing it.
  ASSERT_TRUE(battle->icons[0]->ActiveSelf());
  battle->OnClickUpgradeButton();
  EXPECT_FALSE(battle->icons[0]->ActiveSelf());
  Popups().Hide();
  // Emptying the gold first makes the next steps exact: the balance goes from 0 to 1, which buys
  // nothing, and then to 1,000,001, which brings the badge back.
  info->SetGold(Decimal());
  battle->AddGold(1);  // nothing affordable: the badge stays hidden
  EXPECT_FALSE(battle->icons[0]->ActiveSelf());
  battle->AddGold(1000000);
  EXPECT_TRUE(battle->icons[0]->ActiveSelf());
}

// --- No stacking ---------------------------------------------------------------------------

class BoostStackTest : public BoostTest, public ::testing::WithParamInterface<int> {
 protected:
  int StockOf(int index) const {
    // Buttons 2 to 5 share the crystal stock; only the first two have stones of their own.
    return index == 0 ? info->PowerStone() : index == 1 ? info->HeroStone() : info->Crystal();
  }
  // Each boost counts in its own field of the battle. Index 3 reads the boss mode's playTimer, and
  // the default stands for index 5, the time stopper.
  float TimeLeft(int index) const {
    switch (index) {
      case 0: return battle->powerStoneTimer;
      case 1: return battle->heroStoneTimer;
      case 2: return battle->superPowerStoneTimer;
      case 3: return battle->playTimer;
      case 4: return battle->gameTimer;
      default: return battle->stopTimer;
    }
  }
  // Calls the click handlers directly, so the refusal is checked in the handler itself and does
  // not rely on the button ignoring a tap. The test also makes a real tap.
  void PressInCode(int index) {
    switch (index) {
      case 0: battle->OnClickPowerStoneButton(); break;
      case 1: battle->OnClickHeroStoneButton(); break;
      case 2: battle->OnClickSuperPowerButton(); break;
      case 3: battle->OnClickCrystalButton(); break;
      case 4: battle->OnClickAutoFireButton(); break;
      default: battle->OnClickTimeStopperButton(); break;
    }
  }
};

TEST_P(BoostStackTest, ASecondPressWhileItRunsSpendsNothingAndKeepsItsTime) {
  const int index = GetParam();
  BootRich();
  const int stock = StockOf(index);
  PressButton(index);
  ASSERT_EQ(StockOf(index), stock - 1);
  ASSERT_TRUE(ClockShown(index));
  // Also within the crystal's fade, before the boss mode has begun.
  game.Run(0.2);
  PressInCode(index);
  game.Run(1);
  const float left = TimeLeft(index);
  PressInCode(index);
  PressButton(index);
  EXPECT_EQ(StockOf(index), stock - 1);
  EXPECT_LE(TimeLeft(index), left);
}

// Range excludes its end, so the indices run from 0 to StoneItemCount - 1.
INSTANTIATE_TEST_SUITE_P(EveryBoost, BoostStackTest, ::testing::Range(0, Game::StoneItemCount));

// --- The boss mode -------------------------------------------------------------------------

TEST_F(BoostTest, TheBossModeFadesInRunsFifteenSecondsWaitsForItsShotsAndFadesBack) {
  Boot([](LocalData& d) { d.Crystal = 1; });
  // Both places are noted before the press, because the boss mode hides the super power button and
  // moves the crystal button into its place until the battle is back.
  const engine::Vector3 crystalHome = Button(3)->GetTransform().LocalPosition();
  const engine::Vector3 superPowerPlace = Button(2)->GetTransform().LocalPosition();
  PressButton(3);
  // The price, the music and the clock change at the press itself, while the mode and the scenery
  // wait for the fade.
  EXPECT_EQ(info->Crystal(), 0);
  EXPECT_EQ(Music(), "BGSpace");
  EXPECT_EQ(Clock(3), "15");
  EXPECT_EQ(battle->mode, Game::PlayMode::Normal);  // the scenery changes when the screen is dark
  EXPECT_FALSE(Shown("Space"));

  ASSERT_TRUE(RunUntil([&] { return battle->mode == Game::PlayMode::BossMonster; }, 1));
  EXPECT_TRUE(Shown("Space/Space_Monster"));
  EXPECT_FALSE(Shown("Buttons"));
  EXPECT_FALSE(Shown("UI_Bar_Monster"));
  EXPECT_TRUE(Shown("UI_Bar_Hero"));
  EXPECT_FALSE(Button(2)->GetObject()->ActiveSelf());
  EXPECT_EQ(Button(3)->GetTransform().LocalPosition(), superPowerPlace);
  EXPECT_FALSE(CurrentMonster()->GetObject()->ActiveSelf());
  EXPECT_TRUE(battle->usedArousalCrystal);
  EXPECT_TRUE(game.IsShown(std::string(GamePath) + "/DoctorStress/Eff_Bottom"));
  EXPECT_FLOAT_EQ(battle->crystalArousal->duration, 15);
  // The tolerance is one and a half frames, 0.025 seconds, since the wait may notice the change of
  // mode a frame after the timer has started.
  EXPECT_NEAR(battle->playTimer, 15, 1.5 / 60);

  // Fifteen seconds of boss mode; a shot sent just before the end keeps it waiting.
  int bossFrames = 0;
  // Stops about three frames before the end (0.05 x 60), leaving just time to send a shot that is
  // still flying when the timer reaches zero.
  while (battle->playTimer > 0.05f) {
    game.Frame();
    ++bossFrames;
  }
  battle->OnClickAttack();
  ASSERT_GT(ShotsInFlight(), 0);
  ASSERT_TRUE(RunUntil([&] { return battle->playTimer == 0; }, 0.2));
  ASSERT_GT(ShotsInFlight(), 0);
  EXPECT_EQ(battle->mode, Game::PlayMode::BossMonster);
  // The earlier shot is still in the air, so a refused tap has to leave the number unchanged
  // rather than at zero.
  const int flying = ShotsInFlight();
  battle->OnClickAttack();  // refused once the time is up
  EXPECT_EQ(ShotsInFlight(), flying);
  EXPECT_EQ(Music(), "BGSpace");

  ASSERT_TRUE(RunUntil([&] { return battle->mode == Game::PlayMode::Normal; }, 2));
  EXPECT_EQ(ShotsInFlight(), 0);
  // From 15 seconds down to 0.05 is about 14.95 x 60 = 897 frames. The bound of about 894 leaves a
  // few frames of slack but fails if the mode runs noticeably short.
  EXPECT_GE(bossFrames, static_cast<int>(14.9 * 60));
  EXPECT_EQ(Music(), "BGGame");
  EXPECT_FALSE(battle->usedArousalCrystal);
  EXPECT_FALSE(ClockShown(3));
  EXPECT_FALSE(game.IsShown(std::string(GamePath) + "/DoctorStress/Eff_Bottom"));

  ASSERT_TRUE(RunUntilBattleBack(1));
  EXPECT_TRUE(Shown("Buttons"));
  EXPECT_TRUE(Shown("UI_Bar_Monster"));
  EXPECT_FALSE(Shown("UI_Bar_Hero"));  // the critical upgrade is not bought
  EXPECT_TRUE(Button(2)->GetObject()->ActiveSelf());
  EXPECT_EQ(Button(3)->GetTransform().LocalPosition(), crystalHome);
  EXPECT_TRUE(CurrentMonster()->GetObject()->ActiveSelf());
}

TEST_F(BoostTest, SpaceMonsterHitsPayTheCrystalBonus) {
  Boot([](LocalData& d) { d.Crystal = 1; });
  // Puts the automatic attack out of the way, so the gold gained below comes from the one tapped
  // shot.
  battle->autoAttack->duration = 1000;
  EnterBossMode();
  game.Run(1);
  // Read while the arousal crystal is active, so this amount already contains the bonus. Clearing
  // the flag at the end gives the plain amount, and the two must differ by a factor of exactly
  // three: a plain 10 would have paid 30.
  const Decimal expected = battle->GetGold(WizardType::Doctor, false);
  const Decimal health = info->HealthPoint();
  const Decimal gold = info->Gold();
  battle->OnClickAttack();
  ASSERT_TRUE(RunUntil([&] { return ShotsInFlight() == 0; }, 2));
  EXPECT_EQ(info->Gold(), gold + expected);
  EXPECT_EQ(info->HealthPoint(), health);  // the hidden monster takes nothing
  battle->usedArousalCrystal = false;
  EXPECT_EQ(expected, battle->GetGold(WizardType::Doctor, false) * Decimal::FromInt32(3));
}

TEST_F(BoostTest, SuperFireBoughtBeforeTheBossModeResumesAfterItFromWhereItStood) {
  BootRich();
  PressButton(4);
  ASSERT_TRUE(battle->isSuperAutoFire);
  ASSERT_NE(FirstHero(), nullptr);
  EXPECT_TRUE(FirstHero()->isSuperAutoFire);
  game.Run(5);
  EnterBossMode();
  // Taken on the frame the boss mode begins. The five seconds before it and the fade in have both
  // been used up; from here the value must not move until the mode is over.
  const float stood = battle->gameTimer;
  EXPECT_NEAR(stood, 54.5f, 0.1f);
  EXPECT_TRUE(battle->isSuperAutoFire);  // paused, not ended
  EXPECT_FALSE(ClockShown(4));
  EXPECT_FALSE(FirstHero()->isSuperAutoFire);

  // The wizard fires only by taps, and the super fire's time stands still.
  game.Run(1.5);
  // Counting starts only after a second and a half in the mode, so attacks from before the pause
  // are not mistaken for new ones.
  const int attacks = game.PlayCount("DocAttack");
  game.Run(3);
  EXPECT_EQ(game.PlayCount("DocAttack"), attacks);
  EXPECT_FLOAT_EQ(battle->gameTimer, stood);
  PressButton(0);  // the power stone runs on through the boss mode
  EXPECT_TRUE(battle->usedPowerStone);

  ASSERT_TRUE(RunUntilBattleBack());
  EXPECT_TRUE(battle->isSuperAutoFire);
  EXPECT_LE(battle->gameTimer, stood);
  EXPECT_GT(battle->gameTimer, stood - 0.6f);  // it went on during the fade out
  EXPECT_TRUE(ClockShown(4));
  // The button keeps its own timer for the drawn clock. After the pause both it and the fill must
  // match the battle's timer again, not the time that passed meanwhile.
  EXPECT_NEAR(Button(4)->timer, battle->gameTimer, 0.001f);
  EXPECT_NEAR(game.Find(ButtonPath(4) + "/Image_Time")->GetComponent<engine::Image>()->fillAmount,
              battle->gameTimer / Game::GameTime, 0.001f);
  EXPECT_TRUE(FirstHero()->isSuperAutoFire);
  const float resumed = battle->gameTimer;
  const int before = game.PlayCount("DocAttack");
  game.Run(1);
  EXPECT_NEAR(battle->gameTimer, resumed - 1, 0.02f);
  // Nine attacks in a second can only be super fire: the automatic attack alone makes at most one
  // in that time, as the next test checks.
  EXPECT_GE(game.PlayCount("DocAttack") - before, 9);
}

TEST_F(BoostTest, SuperFireBoughtInTheBossModeEndsWithItAndNothingIsSpentOnceItsTimeIsUp) {
  BootRich();
  EnterBossMode();
  game.Run(10);
  PressButton(4);
  // Super fire bought inside the boss mode has its own flag. The ordinary one stays false, so
  // there is nothing to resume when the battle comes back.
  EXPECT_TRUE(battle->isBossSuperAutoFire);
  EXPECT_FALSE(battle->isSuperAutoFire);
  EXPECT_TRUE(ClockShown(4));
  // About 5 of the 15 seconds are left after the ten-second run, so the new clock starts roughly a
  // third full instead of with a full super fire's time.
  EXPECT_FLOAT_EQ(Button(4)->duration, 15);  // its clock drains with the boss mode's time
  EXPECT_NEAR(Button(4)->timer, battle->playTimer, 0.001f);
  const int flying = ShotsInFlight();
  battle->OnClickAttack();  // super fire replaces taps
  EXPECT_EQ(ShotsInFlight(), flying);

  // Its shots keep the mode waiting after the time is up: a press then would be lost.
  ASSERT_TRUE(RunUntil([&] { return battle->playTimer == 0; }, 6));
  ASSERT_EQ(battle->mode, Game::PlayMode::BossMonster);
  EXPECT_FALSE(battle->isBossSuperAutoFire);
  EXPECT_FALSE(ClockShown(4));
  const int crystals = info->Crystal();
  const int heroStones = info->HeroStone();
  battle->OnClickAutoFireButton();
  // The hero stone is refused in this gap too, so the rule is not special to the boosts paid in
  // crystals.
  battle->OnClickHeroStoneButton();
  EXPECT_EQ(info->Crystal(), crystals);
  EXPECT_EQ(info->HeroStone(), heroStones);
  EXPECT_FALSE(battle->isBossSuperAutoFire);

  ASSERT_TRUE(RunUntilBattleBack());
  EXPECT_FALSE(battle->isSuperAutoFire);
  EXPECT_FALSE(battle->isBossSuperAutoFire);
  EXPECT_FALSE(ClockShown(4));
  EXPECT_FALSE(FirstHero()->isSuperAutoFire);
  const int attacks = game.PlayCount("DocAttack");
  game.Run(1);
  EXPECT_LE(game.PlayCount("DocAttack") - attacks, 1);  // back to the automatic attack alone
}

TEST_F(BoostTest, AStageReachedDuringTheBossModeWaitsHiddenUntilItEnds) {
  Boot(RichPlayer);
  KillMonster();
  // The press falls between the kill and the result popup, so the popup opens with the boss mode
  // already running.
  PressButton(3);  // during the death's wait
  ASSERT_TRUE(RunUntil([&] { return OnTop(PopupType::Result); }, 3));
  ASSERT_EQ(battle->mode, Game::PlayMode::BossMonster);
  // Closing the result brings in the next monster. It exists from now on but stays inactive, and
  // the shot below must not take any of its health.
  ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/Result/Button3"));
  ASSERT_NE(CurrentMonster(), nullptr);
  EXPECT_FALSE(CurrentMonster()->GetObject()->ActiveSelf());
  const Decimal health = info->HealthPoint();
  battle->OnClickAttack();
  ASSERT_TRUE(RunUntil([&] { return ShotsInFlight() == 0; }, 2));
  EXPECT_EQ(info->HealthPoint(), health);

  ASSERT_TRUE(RunUntilBattleBack());
  EXPECT_TRUE(CurrentMonster()->GetObject()->ActiveSelf());
}

// --- What a death ends ---------------------------------------------------------------------

TEST_F(BoostTest, ADeathEndsSuperFireTheHeroStoneAndTheTimeStopperButNotThePowerStone) {
  BootRich();
  for (int index : {0, 1, 4, 5}) PressButton(index);
  ASSERT_TRUE(battle->isSuperAutoFire && battle->usedHeroStone && battle->usedTimeStopper && battle->usedPowerStone);
  game.Run(1);
  // A death ends the time stopper before its ten seconds are up.
  EXPECT_TRUE(battle->usedTimeStopper);
  EXPECT_NEAR(battle->stopTimer, Game::StopTime - 1, 0.05f);

  KillMonster();
  EXPECT_FALSE(battle->isSuperAutoFire);
  EXPECT_FALSE(battle->usedHeroStone);
  EXPECT_FALSE(battle->usedTimeStopper);
  for (int index : {1, 4, 5}) EXPECT_FALSE(ClockShown(index)) << index;
  EXPECT_FALSE(FirstHero()->isSuperAutoFire);
  EXPECT_TRUE(battle->usedPowerStone);
  EXPECT_TRUE(ClockShown(0));
  for (int index : {1, 4, 5}) EXPECT_TRUE(battle->IsStoneUsable(index)) << index;
}

// While the time stopper counts its ten seconds down on button 5, the clocks of the other
// boosts stand still and the boosts go on; then it ends and may be bought again.
TEST_F(BoostTest, TheTimeStopperHoldsTheOtherBoostsClocksForTenSecondsAndThenEnds) {
  BootRich();
  for (int index : {0, 1, 2, 4}) PressButton(index);
  game.Run(0.5);
  const int crystals = info->Crystal();
  PressButton(5);
  ASSERT_EQ(info->Crystal(), crystals - 1);
  struct Clocks {
    float power, hero, superPower, superFire, heroFire;
  };
  const auto read = [&] {
    return Clocks{battle->powerStoneTimer, battle->heroStoneTimer, battle->superPowerStoneTimer, battle->gameTimer,
                  FirstHero()->timer};
  };
  const Clocks held = read();
  const std::string heldPowerClock = Clock(0);
  const Decimal goldBefore = info->Gold();
  game.Run(6);
  const Clocks during = read();
  EXPECT_FLOAT_EQ(during.power, held.power);
  EXPECT_FLOAT_EQ(during.hero, held.hero);
  EXPECT_FLOAT_EQ(during.superPower, held.superPower);
  EXPECT_FLOAT_EQ(during.superFire, held.superFire);
  EXPECT_FLOAT_EQ(during.heroFire, held.heroFire) << "the heroes' rapid fire keeps its time too";
  EXPECT_EQ(Clock(0), heldPowerClock);
  EXPECT_TRUE(battle->usedPowerStone && battle->usedHeroStone && battle->usedSuperPowerStone && battle->isSuperAutoFire);
  EXPECT_TRUE(FirstHero()->isAutomaticFire || FirstHero()->isSuperAutoFire);
  EXPECT_GT(info->Gold(), goldBefore) << "super fire goes on shooting";
  EXPECT_NEAR(battle->stopTimer, Game::StopTime - 6, 0.05f);
  EXPECT_EQ(Clock(5).substr(0, 1), "4") << Clock(5);
  EXPECT_FALSE(battle->IsStoneUsable(5));

  game.Run(4.1);
  EXPECT_FALSE(battle->usedTimeStopper);
  EXPECT_FALSE(ClockShown(5));
  EXPECT_TRUE(battle->IsStoneUsable(5));
  game.Run(1);
  EXPECT_LT(battle->powerStoneTimer, held.power - 0.5f) << "the clocks run again";
  EXPECT_LT(battle->gameTimer, held.superFire - 0.5f);
  PressButton(5);
  EXPECT_EQ(info->Crystal(), crystals - 2);
  EXPECT_TRUE(battle->usedTimeStopper);
}

TEST_F(BoostTest, TheHeroStoneSetsTheHeroesToRapidFire) {
  Boot(RichPlayer);
  ASSERT_NE(FirstHero(), nullptr);
  // Heroes are made as children of the manager's object.
  EXPECT_EQ(FirstHero()->GetObject()->Parent(), HeroManager::Registered()->GetObject());
  PressButton(1);
  EXPECT_TRUE(FirstHero()->isAutomaticFire);
  // The stock was 5 and one press costs one stone.
  EXPECT_EQ(Stock(1), "4");
  game.Run(battle->heroStonePower->duration + 0.1);
  EXPECT_FALSE(battle->usedHeroStone);
  EXPECT_FALSE(ClockShown(1));
}

}  // namespace
