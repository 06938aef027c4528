// The achievements popup on the booted game, opened from the battle's button: the rows of a
// new player, collecting a reached grade, and where each kind of reward lands.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/BattleFixture.h"
#include "core/Format.h"
#include "data/PrefsSerializer.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "progression/UIAchievement.h"
#include "progression/UIAchievementManager.h"

namespace {

// Paths of objects in the booted scene. PopupPath and Hud end in a slash because the tests append
// a child's name to them; AchievementsButton is tapped whole.
constexpr const char* AchievementsButton = "Canvas2d/3_Game/Game/Bt_Achievement";
constexpr const char* PopupPath = "Canvas2d/4_Popup/Popups/Achievements/";
constexpr const char* Hud = "Canvas2d/3_Game/Game/";

class AchievementsTest : public BattleFixture {
 protected:
  /// A player changed by `change`, with these collected grades, in the battle; the popup is
  /// opened through its button.
  void OpenWith(const std::function<void(LocalData&)>& change, const std::vector<std::pair<int, int>>& collected = {}) {
    // The collected grades live in LocalDataEx, a record apart from the LocalData that `change`
    // edits. It has to be in the preferences before Boot, because the rows take their state from
    // what the booted game has loaded.
    LocalDataEx ex = LocalDataEx::NewPlayer();
    for (auto [id, grade] : collected) ex.Achievements.Set(id, static_cast<uint8_t>(grade));
    ASSERT_TRUE(PrefsSerializer::Save(MyInfo::LocalDataExKey, ex));
    Boot(change);
    ASSERT_TRUE(game.Tap(AchievementsButton));
    popups = PopupManager::Instance();
    achievements = popups->GetPopup<UIAchievementManager>(PopupType::Achievements);
    ASSERT_NE(achievements, nullptr);
    ASSERT_TRUE(achievements->IsShow());
    ASSERT_EQ(achievements->Rows().size(), 10u);
  }

  // Looks a row up by its achievement id, not by its place in the list: the popup shows id 10
  // first, so Rows()[10] would not even exist. An unknown id records a failure and still returns
  // the first row, since a reference has to refer to something. OpenWith must have run, as it
  // fills `achievements`.
  UIAchievement& Row(int id) const {
    for (UIAchievement* row : achievements->Rows())
      if (row->Index() == id) return *row;
    ADD_FAILURE() << "no row " << id;
    return *achievements->Rows()[0];
  }
  // Goes through the row object's own name, which counts from one with two digits: id 0 gives
  // ".../Achievement01/" and id 10 gives ".../Achievement11/". The trailing slash lets callers
  // append a child directly.
  std::string RowPath(int id) const { return std::string(PopupPath) + "Scroll View/Content/" + Row(id).GetObject()->Name() + "/"; }
  std::string TextOf(const std::string& path) const {
    engine::SceneObject* o = game.Find(path);
    return o ? o->GetComponent<engine::Text>()->text : "<none>";
  }
  std::string RowText(int id, const char* child) const { return TextOf(RowPath(id) + child); }
  // The result tells only that the tap landed on the button. It is true for rows in progress and
  // completed rows as well, so whether anything was paid has to be checked on the player's stock.
  bool Collect(int id) { return game.Tap(RowPath(id) + "Button"); }

  PopupManager* popups = nullptr;
  UIAchievementManager* achievements = nullptr;
};

TEST_F(AchievementsTest, ANewPlayerSeesEveryRowInProgressTowardsItsFirstGrade) {
  OpenWith({});
  EXPECT_EQ(TextOf(std::string(PopupPath) + "Text_Main"), "Achievements");
  EXPECT_EQ(TextOf(std::string(PopupPath) + "Bt_Achievement/Text"), "Google Play\nAchievements");
  EXPECT_EQ(TextOf(std::string(PopupPath) + "Gold/Text_Money"), "0");
  // The monster and hero rows first, then the upgrade kinds; the two automatic-fire kinds are
  // not shown.
  const int order[] = {10, 11, 0, 1, 2, 3, 5, 6, 7, 9};
  // Walks the rows by position and compares each with the expected id. The object name is the id
  // plus one, padded below ten: id 7 is "Achievement08" and id 9 is "Achievement10", hence the
  // test against 9.
  for (size_t i = 0; i < 10; ++i) {
    const UIAchievement& row = *achievements->Rows()[i];
    EXPECT_EQ(row.Index(), order[i]) << i;
    EXPECT_EQ(row.GetObject()->Name(), "Achievement" + std::string(order[i] < 9 ? "0" : "") + std::to_string(order[i] + 1));
    EXPECT_EQ(row.Type(), UIAchievement::ButtonType::Progress) << order[i];
    EXPECT_EQ(row.Progress(), 0) << order[i];
    EXPECT_EQ(RowText(order[i], "Text_Progress"), "Mission progress");
    EXPECT_EQ(game.Find(RowPath(order[i]) + "Text_Progress")->GetComponent<engine::Text>()->color, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(game.Find(RowPath(order[i]) + "Image_Grade")->GetComponent<engine::Image>()->sprite, "Grade_00");
    EXPECT_TRUE(game.IsShown(RowPath(order[i]) + "Button/Progress"));
    EXPECT_FALSE(game.IsShown(RowPath(order[i]) + "Button/Enable"));
  }
  EXPECT_EQ(RowText(10, "Text_Main"), "Monster Hunting");
  // A stage grade takes five monsters and the total is 100, so the hunt has 20 grades. The crystal
  // reward is 5 whatever the grade.
  EXPECT_EQ(RowText(10, "Text_Explain"), "Mission: Hunt 5 monsters\nRewards: Arousal crystal +5");
  EXPECT_EQ(RowText(10, "Text_Percent"), "(Stage: 0/100, Whole progress: 0%)");
  EXPECT_EQ(RowText(10, "Button/Progress/Text"), "0/5");
  // Stones pay 5 plus the grade, so a first grade promises 5 + 1 = 6. The same sum gives the +6 of
  // rows 3 and 9 below.
  EXPECT_EQ(RowText(11, "Text_Explain"), "Mission: Create a hero\nRewards: Hero's stone +6");
  EXPECT_EQ(RowText(11, "Text_Percent"), "(Hero: 0/10, Whole progress: 0%)");
  // Magic starts at level 1: one of the twenty levels of the first grade.
  EXPECT_EQ(RowText(0, "Text_Main"), Strings::Get().GetUpgrades(0, 0));
  EXPECT_EQ(RowText(0, "Text_Explain"), "Mission: Achieve level 20\nRewards: Arousal crystal +5");
  // One level of 200 is half a percent, which is displayed as 0%. The button counts within the
  // current grade instead, so the same level reads 1/20 there and fills 1 / 20 = 0.05 of the bar.
  EXPECT_EQ(RowText(0, "Text_Percent"), "(Level: 1/200, Whole progress: 0%)");
  EXPECT_EQ(RowText(0, "Button/Progress/Text"), "1/20");
  EXPECT_FLOAT_EQ(game.Find(RowPath(0) + "Button/Progress/Bar")->GetComponent<engine::Image>()->fillAmount, 0.05f);
  // The levels needed for a grade differ by kind: 20 for kind 0, 15 for kind 1, and a single level
  // for kinds 3 and 9.
  EXPECT_EQ(RowText(1, "Button/Progress/Text"), "0/15");
  EXPECT_EQ(RowText(3, "Text_Explain"), "Mission: Achieve level 1\nRewards: Power stone +6");
  EXPECT_EQ(RowText(9, "Text_Explain"), "Mission: Achieve level 1\nRewards: Hero's stone +6");

  // A row in progress pays nothing when pressed.
  ASSERT_TRUE(Collect(0));
  // The expected 1 is the crystal stock the player already had. Had the press paid the promised
  // reward, it would be 6 and the collected grade would no longer be 0.
  EXPECT_EQ(info->Crystal(), 1);
  EXPECT_EQ(info->GetAchievement(0), 0);
}

TEST_F(AchievementsTest, CollectingPaysTheCurrentGradeOnceAndMovesToTheNextMission) {
  // Level 45 holds two whole steps of 20, so grade 2 is reached with 5 levels left over. The
  // remainder matters later, when the bar has to show progress towards grade 3.
  OpenWith([](LocalData& d) { d.Levels.Set(0, 45); });
  UIAchievement& row = Row(0);
  ASSERT_EQ(row.Type(), UIAchievement::ButtonType::Reward);
  EXPECT_EQ(row.Progress(), 2);
  // While a reward waits, the mission text names the grade already reached, 2 x 20 = 40, and not
  // the next target. It moves on to 60 only after the collection.
  EXPECT_EQ(RowText(0, "Text_Explain"), "Mission: Achieve level 40\nRewards: Arousal crystal +5");
  EXPECT_EQ(RowText(0, "Text_Progress"), "Mission complete");
  EXPECT_EQ(game.Find(RowPath(0) + "Text_Progress")->GetComponent<engine::Text>()->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(RowText(0, "Button/Enable/Text"), "Get rewarded");
  EXPECT_EQ(game.Find(RowPath(0) + "Image_Grade")->GetComponent<engine::Image>()->sprite, "Grade_02");
  // Both baselines are read before the collection so that the checks below measure differences and
  // don't depend on the starting stock or on sounds played while opening the popup.
  const int crystals = info->Crystal();
  const int upgradeSounds = game.PlayCount("Upgrade");

  ASSERT_TRUE(Collect(0));
  // Grades 1 and 2 were reached; one collection pays grade 2's reward alone.
  EXPECT_EQ(info->Crystal(), crystals + 5);
  EXPECT_EQ(info->GetAchievement(0), 2);
  // Reads the record back from the preferences with no game time run in between, which shows that
  // a collection is stored as part of the press and doesn't wait for a delayed save.
  const std::optional<LocalDataEx> saved = PrefsSerializer::Load<LocalDataEx>(MyInfo::LocalDataExKey);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Achievements[0], 2);
  EXPECT_EQ(game.PlayCount("Upgrade"), upgradeSounds + 1);
  // `row` is still the object fetched before the press: collecting refreshes the row in place.
  // With grade 2 collected, the next target is 60 and the bar counts 45 - 40 = 5 of 20.
  EXPECT_EQ(row.Type(), UIAchievement::ButtonType::Progress);
  EXPECT_EQ(RowText(0, "Text_Explain"), "Mission: Achieve level 60\nRewards: Arousal crystal +5");
  EXPECT_EQ(RowText(0, "Button/Progress/Text"), "5/20");
  EXPECT_EQ(TextOf(std::string(Hud) + "Crystal/Text"), std::to_string(crystals + 5));

  // The reward rises from the row at once, the popup shakes, and the routine ends the reward
  // after a second.
  EXPECT_NE(game.Find("Canvas2d/4_Popup")->GetTransform().LocalRotation(), 0);
  engine::Animator* animator = row.GetAnimator();
  EXPECT_TRUE(animator->GetBool(UIAchievement::IsGet));
  EXPECT_EQ(RowText(0, "Rewards/Text"), "+5");
  EXPECT_EQ(game.Find(RowPath(0) + "Rewards/Image")->GetComponent<engine::Image>()->sprite, "Reward_ArousalCrystal");
  // The two runs straddle the one-second end of the reward: at 0.9 s it must still be rising, at
  // 1.1 s the flag must be down.
  game.Run(0.9);
  EXPECT_TRUE(animator->GetBool(UIAchievement::IsGet));
  EXPECT_TRUE(game.IsShown(RowPath(0) + "Rewards"));
  game.Run(0.2);
  EXPECT_FALSE(animator->GetBool(UIAchievement::IsGet));
  // The routine only lowers the animator's flag. The Rewards object is checked one frame later,
  // once the animator has had a chance to act on the change.
  game.Frame();
  EXPECT_FALSE(game.IsShown(RowPath(0) + "Rewards"));

  // Pressed again, the row in progress pays nothing more.
  ASSERT_TRUE(Collect(0));
  EXPECT_EQ(info->Crystal(), crystals + 5);
}

TEST_F(AchievementsTest, ClosingThePopupDuringTheRewardEndsIt) {
  // Level 20 is exactly the first grade's threshold, so the boundary itself already counts as
  // reached and there is a reward to collect.
  OpenWith([](LocalData& d) { d.Levels.Set(0, 20); });
  ASSERT_TRUE(Collect(0));
  engine::Animator* animator = Row(0).GetAnimator();
  ASSERT_TRUE(animator->GetBool(UIAchievement::IsGet));
  // No time is run after the close, so the one-second routine can't be what lowers the flag;
  // closing has to do it. Otherwise the row could still be in its reward state when the popup is
  // next opened.
  ASSERT_TRUE(game.Tap(std::string(PopupPath) + "Bt_Close"));
  EXPECT_FALSE(animator->GetBool(UIAchievement::IsGet));
}

// A row is complete only when its last grade is both reached and collected. `change` brings the
// player to that grade and `grade` marks it as collected; with `change` alone the row would still
// offer a reward.
struct CompleteCase {
  // Becomes the suffix of the generated test's name, so it may hold only letters and digits and
  // must be unique within the suite.
  const char* name;
  int id;
  std::function<void(LocalData&)> change;
  int grade;
};

class AchievementCompleteTest : public AchievementsTest, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(AchievementCompleteTest, EveryGradeCollectedShowsCompletedAndPaysNothing) {
  const CompleteCase& c = GetParam();
  OpenWith(c.change, {{c.id, c.grade}});
  EXPECT_EQ(Row(c.id).Type(), UIAchievement::ButtonType::Complete);
  EXPECT_EQ(RowText(c.id, "Text_Progress"), "");
  EXPECT_EQ(RowText(c.id, "Button/Complete/Text"), "Completed");
  EXPECT_FALSE(game.IsShown(RowPath(c.id) + "Button/Progress"));
  // Completed rows keep a button that accepts taps, so the check is on the stock: the tap must
  // land and the crystals must stay the same.
  const int crystals = info->Crystal();
  ASSERT_TRUE(Collect(c.id));
  EXPECT_EQ(info->Crystal(), crystals);
}

// WizardArousal has one level per grade, so level 8 is grade 8. The hunt has 20 grades of five
// stages each, and stage 130 lies beyond the last of them, which shows that the surplus doesn't
// open a grade 21.
INSTANTIATE_TEST_SUITE_P(
    Achievements, AchievementCompleteTest,
    ::testing::Values(CompleteCase{"WizardArousal", 5, [](LocalData& d) { d.Levels.Set(5, 8); }, 8},
                      // Past stage 100 the hunt has all its grades.
                      CompleteCase{"MonsterHunting", 10, [](LocalData& d) { d.Monster = 130; }, 20}),
    [](const ::testing::TestParamInfo<CompleteCase>& info) { return std::string(info.param.name); });

// A reward kind, the row that pays it (or none: paid through the popup directly), and where
// the player sees it land.
struct RewardCase {
  const char* name;
  RewardType kind;
  int id;  // -1: no achievement pays this kind; the popup pays `amount` directly
  std::function<void(LocalData&)> change;
  // Grades already collected before the game boots, as pairs of id and grade; empty for a player
  // who has collected nothing.
  std::vector<std::pair<int, int>> collected;
  // For a row this is the expected reward of the grade reached; for id -1 it is also the input
  // handed to the popup.
  uint64_t amount;
  // Reads the stock in which the reward lands, as a signed 64-bit number, so that one test body
  // can compare counts and gold alike.
  std::function<int64_t(const MyInfo&)> stock;
  // Path of the line below Hud that shows this stock.
  const char* hud;
};

class AchievementRewardTest : public AchievementsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AchievementRewardTest, LandsInItsStockAndItsHudLine) {
  const RewardCase& c = GetParam();
  OpenWith(c.change, c.collected);
  const int64_t before = c.stock(*info);
  // Rows are checked for their kind and amount before collecting, so a wrong reward is told apart
  // from a payment to the wrong stock. Without a row, UpdateRewardedInfo is called directly, and
  // the stock and display checks below apply to both routes.
  if (c.id >= 0) {
    ASSERT_EQ(Row(c.id).Type(), UIAchievement::ButtonType::Reward);
    EXPECT_EQ(Row(c.id).GetRewardKind(), c.kind);
    EXPECT_EQ(Row(c.id).RewardNum(), c.amount);
    ASSERT_TRUE(Collect(c.id));
  } else {
    achievements->UpdateRewardedInfo(c.kind, c.amount);
  }
  EXPECT_EQ(c.stock(*info), before + static_cast<int64_t>(c.amount));
  // The lines use grouped digits without decimals, so the sum is passed through the same format
  // instead of being compared as a plain number.
  EXPECT_EQ(TextOf(std::string(Hud) + c.hud), core::Format("{0:N0}", before + static_cast<int64_t>(c.amount)));
  // The popup has its own copy of the gold figure. It must agree with the player's gold after
  // every kind of reward, not only after gold.
  EXPECT_EQ(TextOf(std::string(PopupPath) + "Gold/Text_Money"), core::Format("{0:N0}", info->Gold()));
}

// Stone amounts are 5 plus the grade: level 2 of kind 9 pays 5 + 2 = 7, and a single hero pays 5 +
// 1 = 6. Crystal rows pay 5 at any grade. An AutoFire reward has no stock of its own here: its one
// unit is read from the crystals.
INSTANTIATE_TEST_SUITE_P(
    Rewards, AchievementRewardTest,
    ::testing::Values(
        // StonePower at level 3 with grade 1 collected: grade 3 pays 3 + 5 power stones.
        RewardCase{"PowerStone", RewardType::PowerStone, 3, [](LocalData& d) { d.Levels.Set(3, 3); }, {{3, 1}}, 8,
                   [](const MyInfo& p) { return int64_t{p.PowerStone()}; }, "Items_Bar/Bt_Item1/Count"},
        RewardCase{"HeroStone", RewardType::HeroStone, 9, [](LocalData& d) { d.Levels.Set(9, 2); }, {}, 7,
                   [](const MyInfo& p) { return int64_t{p.HeroStone()}; }, "Items_Bar/Bt_Item2/Count"},
        RewardCase{"HeroStoneForAHero", RewardType::HeroStone, 11, [](LocalData& d) { d.Heroes.Add(4); }, {}, 6,
                   [](const MyInfo& p) { return int64_t{p.HeroStone()}; }, "Items_Bar/Bt_Item2/Count"},
        RewardCase{"ArousalCrystal", RewardType::ArousalCrystal, 1, [](LocalData& d) { d.Levels.Set(1, 15); }, {}, 5,
                   [](const MyInfo& p) { return int64_t{p.Crystal()}; }, "Crystal/Text"},
        RewardCase{"MonsterHunt", RewardType::ArousalCrystal, 10, [](LocalData& d) { d.Monster = 11; }, {}, 5,
                   [](const MyInfo& p) { return int64_t{p.Crystal()}; }, "Crystal/Text"},
        RewardCase{"Gold", RewardType::Gold, -1, [](LocalData&) {}, {}, 1000,
                   [](const MyInfo& p) { return static_cast<int64_t>(p.Gold().ToDouble()); }, "Gold/Text"},
        RewardCase{"AutoFire", RewardType::AutoFire, -1, [](LocalData&) {}, {}, 1,
                   [](const MyInfo& p) { return int64_t{p.Crystal()}; }, "Crystal/Text"}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// Gold is 100 times ten for each grade after the first: grade 5 gives 100 x 10^4 = 1,000,000.
// Grade 20 would be 10^21, more than 64 bits can hold, so the result stays at the largest value
// instead of wrapping around. Stones are 5 plus the grade, while AutoFire and crystals ignore it.
TEST(AchievementRewardTable, GoldGrowsTenfoldPerGradeAndStonesByOne) {
  EXPECT_EQ(UIAchievementManager::GetReward(RewardType::Gold, 1), 100u);
  EXPECT_EQ(UIAchievementManager::GetReward(RewardType::Gold, 5), 1000000u);
  EXPECT_EQ(UIAchievementManager::GetReward(RewardType::Gold, 20), UINT64_MAX) << "past the integer range";
  EXPECT_EQ(UIAchievementManager::GetReward(RewardType::PowerStone, 3), 8u);
  EXPECT_EQ(UIAchievementManager::GetReward(RewardType::HeroStone, 10), 15u);
  EXPECT_EQ(UIAchievementManager::GetReward(RewardType::AutoFire, 7), 1u);
  EXPECT_EQ(UIAchievementManager::GetReward(RewardType::ArousalCrystal, 20), 5u);
}

}  // namespace
