// The magics and monsters popups on the booted game, opened from the battle's buttons: which
// cards are open, what they show, the strip, and display figures that stay out of the battle.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFixture.h"
#include "data/ItemManager.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "progression/UIMagic.h"
#include "progression/UIMagicManager.h"
#include "progression/UIMonster.h"
#include "progression/UIMonsterManager.h"

namespace {

constexpr const char* MagicsButton = "Canvas2d/3_Game/Game/Buttons/Bt_Magics";
constexpr const char* MonstersButton = "Canvas2d/3_Game/Game/Buttons/Bt_Monsters";

class CollectionsTest : public BattleFixture {
 protected:
  // Sets the two numbers that decide which cards are open, the level of upgrade kind 0 and the
  // stage, then finds both popups without opening either. Each test opens the one it needs through
  // its button.
  void BootAt(int magicLevel, int stage) {
    Boot([=](LocalData& d) {
      d.Levels.Set(0, magicLevel);
      d.Monster = stage;
    });
    popups = PopupManager::Instance();
    magics = popups->GetPopup<UIMagicManager>(PopupType::Magics);
    monsters = popups->GetPopup<UIMonsterManager>(PopupType::Monsters);
    ASSERT_NE(magics, nullptr);
    ASSERT_NE(monsters, nullptr);
  }

  static std::string Title(const UICollectionCard& card) { return card.TitleText()->text; }
  static std::string Name(const UICollectionCard& card) { return card.NameText()->text; }
  // Reads the mark's own active flag, which says nothing about whether its parents are shown.
  static bool QuestionShown(const UICollectionCard& card) { return card.Question()->ActiveSelf(); }

  PopupManager* popups = nullptr;
  UIMagicManager* magics = nullptr;
  UIMonsterManager* monsters = nullptr;
};

TEST_F(CollectionsTest, ANewPlayerSeesTheFirstMagicAndTheRestLockedWithTheirNumbers) {
  BootAt(1, 1);
  ASSERT_TRUE(game.Tap(MagicsButton));
  ASSERT_TRUE(magics->IsShow());
  EXPECT_EQ(game.Find("Canvas2d/4_Popup/Popups/Magics/Text_Main")->GetComponent<engine::Text>()->text, "Magics");
  const auto& cards = magics->Cards();
  ASSERT_EQ(cards.size(), 110u);
  EXPECT_EQ(Title(*cards[0]), "Magic\nLevel 1");
  EXPECT_EQ(Name(*cards[0]), Strings::Get().GetMagicNames(0));
  EXPECT_FALSE(QuestionShown(*cards[0]));
  ASSERT_NE(cards[0]->DisplayMagic(), nullptr);
  // Locked cards are numbered from one, so the card at index 1 reads "2/110". An empty title, the
  // question mark and the absence of a figure belong together: a card that met only some of these
  // would be half open.
  for (size_t i = 1; i < cards.size(); ++i) {
    EXPECT_EQ(Title(*cards[i]), "") << i;
    EXPECT_EQ(Name(*cards[i]), std::to_string(i + 1) + "/110") << i;
    EXPECT_TRUE(QuestionShown(*cards[i])) << i;
    EXPECT_EQ(cards[i]->DisplayMagic(), nullptr) << "a locked card makes no figure";
  }
  EXPECT_EQ(cards[6]->GetObject()->Name(), "Magic07");
  EXPECT_FALSE(game.Find("Canvas2d/4_Popup/Popups/Magics/ScrollView/Content/Magic01/Lock")->ActiveSelf());
}

TEST_F(CollectionsTest, CardsOpenAsTheMagicLevelRisesAndKeepTheirFigures) {
  BootAt(3, 1);
  ASSERT_TRUE(game.Tap(MagicsButton));
  const auto& cards = magics->Cards();
  // Magic level n opens the cards at indexes 0 to n - 1, so level 3 opens three and index 3 is the
  // first that still shows its number.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Title(*cards[i]), "Magic\nLevel " + std::to_string(i + 1));
    EXPECT_EQ(Name(*cards[i]), Strings::Get().GetMagicNames(i));
    ASSERT_NE(cards[i]->DisplayMagic(), nullptr);
    // The figure is the shot of that look, centred on its card and out of the battle.
    EXPECT_EQ(cards[i]->DisplayMagic()->GetObject()->Parent(), cards[i]->GetObject());
    EXPECT_FALSE(cards[i]->DisplayMagic()->isMove);
  }
  EXPECT_EQ(Name(*cards[3]), "4/110");
  // Kept to compare identity after reopening: an equal-looking but newly made figure would fail
  // the check.
  Magic* first = cards[0]->DisplayMagic();

  // Reopened after two more levels: two more cards open, the figures made before are kept.
  ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/Magics/Bt_Close"));
  // Two steps take the level from 3 to 5 while the popup is closed, so the new cards can be picked
  // up when it is shown again. Index 4 is then open and index 5 still reads "6/110".
  info->LevelUp(0, 0);
  info->LevelUp(0, 0);
  ASSERT_TRUE(game.Tap(MagicsButton));
  EXPECT_EQ(cards[0]->DisplayMagic(), first);
  EXPECT_EQ(Title(*cards[4]), "Magic\nLevel 5");
  EXPECT_EQ(Name(*cards[5]), "6/110");
}

// The stage plays the part that the magic level has in the other popup: stage 1 opens index 0
// alone. The last card is checked as well, since the names and numbers count from one up to 150.
TEST_F(CollectionsTest, AtTheFirstStageOnlyTheFirstMonsterCardIsOpen) {
  BootAt(1, 1);
  ASSERT_TRUE(game.Tap(MonstersButton));
  ASSERT_TRUE(monsters->IsShow());
  const auto& cards = monsters->Cards();
  ASSERT_EQ(cards.size(), 150u);
  EXPECT_EQ(Title(*cards[0]), "Monster\n1 Stage");
  EXPECT_EQ(Name(*cards[0]), Strings::Get().GetMonsterNames(0));
  ASSERT_NE(cards[0]->DisplayMonster(), nullptr);
  EXPECT_EQ(cards[0]->DisplayMonster()->GetObject()->Parent(), cards[0]->GetObject());
  EXPECT_EQ(Name(*cards[1]), "2/150");
  EXPECT_EQ(Name(*cards[149]), "150/150");
  EXPECT_TRUE(QuestionShown(*cards[149]));
  EXPECT_EQ(cards[1]->DisplayMonster(), nullptr);
  EXPECT_EQ(cards[149]->GetObject()->Name(), "Monster150");
}

TEST_F(CollectionsTest, TheStripHoldsEveryCardSideBySideAndScrollsByDragWithInertia) {
  BootAt(1, 1);
  ASSERT_TRUE(game.Tap(MonstersButton));
  engine::SceneObject* view = game.Find("Canvas2d/4_Popup/Popups/Monsters/ScrollView");
  auto* scroll = view->GetComponent<engine::ScrollView>();
  engine::SceneObject* content = scroll->content;
  ASSERT_NE(content, nullptr);
  // 150 cards at a spacing of 436 make 65,400, so the content has exactly the width of its cards.
  // The view shows 1280 of that at a time.
  EXPECT_EQ(content->GetComponent<engine::RectTransform>()->Size().x, 65400);
  EXPECT_EQ(view->GetComponent<engine::RectTransform>()->Size().x, 1280);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
  const auto& cards = monsters->Cards();
  EXPECT_FLOAT_EQ(cards[1]->GetTransform().LocalPosition().x - cards[0]->GetTransform().LocalPosition().x, 436);
  // The first card's left edge is the view's left edge.
  engine::Vector2 cardMin, cardMax, viewMin, viewMax;
  cards[0]->GetObject()->GetComponent<engine::RectTransform>()->WorldCorners(cardMin, cardMax);
  view->GetComponent<engine::RectTransform>()->WorldCorners(viewMin, viewMax);
  // Corners are world coordinates computed through the parents' transforms, so they are compared
  // with a small tolerance.
  EXPECT_NEAR(cardMin.x, viewMin.x, 1e-4);

  // A quick drag to the left, released: the strip goes on moving after the release.
  engine::Input& input = game.scene->GetInput();
  // The second card starts 436 from the view's left edge, well inside its width of 1280, so the
  // press lands on a visible card and the drag has to reach the strip through it.
  const engine::Vector2 start = GameHarness::CanvasCentre(*cards[1]->GetObject());
  input.PointerDown(0, start);
  game.Frame();
  // Five moves of 60, each followed by a frame, give the strip a steady speed to carry on with.
  // The release is at the last position, 300 left of the start, and adds no movement of its own.
  for (int i = 1; i <= 5; ++i) {
    input.PointerMove(0, {start.x - 60.0f * static_cast<float>(i), start.y});
    game.Frame();
  }
  input.PointerUp(0, {start.x - 300, start.y});
  game.Frame();
  const float released = content->GetTransform().LocalPosition().x;
  // 640 is half the view's width, the offset of the strip at its start. The drag covers 300 and
  // the check asks for more than 250, which leaves room for movement used up before dragging
  // begins.
  EXPECT_LT(released, -640 - 250);
  game.Run(0.5);
  // The pointer is up for this whole half second, so any further travel can come only from
  // inertia.
  EXPECT_LT(content->GetTransform().LocalPosition().x, released - 50);
  EXPECT_GT(scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(CollectionsTest, ShotsInFlightPassOverTheDisplayMonstersAndDisplayMagicsTouchNothing) {
  // Three monsters and three magics open: their figures stand across the battlefield behind
  // the popups, one monster right where the wizard's shots leave, one magic over the monster.
  BootAt(3, 3);
  // Enough health for the monster to outlive all twenty shots; a death midway would change the
  // stage and spoil the comparison of health and gold.
  info->SetHealthPoint(core::Decimal::FromInt32(1000000));
  for (int i = 0; i < 20; ++i) battle->Attack();
  ASSERT_TRUE(game.Tap(MonstersButton));
  EXPECT_EQ(ShotsInFlight(), 20) << "shots vanished into the popup's figures";
  // All twenty shots are still in flight here, so this is the health before any of them has hit.
  const core::Decimal health = info->HealthPoint();
  ASSERT_TRUE(RunUntil([&] { return ShotsInFlight() == 0; }));
  // Each hit pays as much gold as it takes health and the player started with none, so the two
  // totals must match. A hit on a display figure would pay without lowering this monster's health,
  // or use up a shot.
  EXPECT_EQ(health - info->HealthPoint(), info->Gold()) << "only the battle's monster paid";

  ASSERT_TRUE(game.Tap("Canvas2d/4_Popup/Popups/Monsters/Bt_Close"));
  // Baselines taken once every shot has landed. With nothing left in flight, a new hit sound or a
  // new child of the item manager during the next second could come only from the display magics.
  const int hits = game.PlayCount("MonHit");
  const size_t drops = battle->itemManager->GetObject()->ChildCount();
  ASSERT_TRUE(game.Tap(MagicsButton));
  game.Run(1);
  EXPECT_EQ(game.PlayCount("MonHit"), hits) << "a display magic touched the battle's monster";
  EXPECT_EQ(battle->itemManager->GetObject()->ChildCount(), drops);
}

}  // namespace
