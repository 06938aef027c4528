// Ruby purchases through the store: crediting, saving and refreshing, failures, purchases left
// unfinished by an earlier run, and offers opened before the store answered.
#include <gtest/gtest.h>

#include <string>

#include "data/DataManager.h"
#include "data/PrefsSerializer.h"
#include "engine/ComponentRegistry.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "shop/IAPManager.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Lobby = "Canvas2d/2_Lobby/Lobby/";
constexpr const char* Shop = "Canvas2d/4_Popup/Popups/RubyShop/";

// Builds the path of a part of one offer: Offer(4, "Bt_Buy") ends in
// RubyShop/RubyShop/Ruby_05/Bt_Buy, since the popup and its list of offers share a name.
std::string Offer(int index, const char* child) { return std::string(Shop) + "RubyShop/Ruby_0" + std::to_string(index + 1) + "/" + child; }

// Booting is a separate step and not part of SetUp, because several tests must script the store's
// start or its unfinished purchases before the game first talks to it.
class PurchaseTest : public ::testing::Test {
 protected:
  void Boot() {
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
  }
  void OpenShop() { ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Store")); }
  // Taps the offer and runs the frame on which an immediate answer arrives, so callers can check
  // the result right away. A slower or missing answer is still open on return.
  void Buy(int index) {
    ASSERT_TRUE(game.Tap(Offer(index, "Bt_Buy")));
    game.Frame();  // the store answers on the next frame
  }
  // The live balance, not the saved one; the saved one is read through PrefsSerializer where a
  // test needs it.
  int Rubies() const { return DataManager::Instance()->myInfo->Ruby(); }

  GameHarness game;
};

TEST_F(PurchaseTest, EachProductCreditsItsRubiesSavesAndShowsThemAtOnce) {
  Boot();
  OpenShop();
  const std::pair<const char*, int> products[] = {{"quillory_ruby10", 10}, {"quillory_ruby20", 22},
                                                  {"quillory_ruby30", 36}, {"quillory_ruby50", 65},
                                                  {"quillory_ruby100", 140}};
  int expected = Rubies();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(products[i].first);
    EXPECT_EQ(game.TextAt(Offer(i, "Text_money")), game.store.prices[products[i].first]);
    Buy(i);
    expected += products[i].second;
    EXPECT_EQ(game.store.purchases.back(), products[i].first);
    EXPECT_EQ(game.store.consumed.back(), products[i].first) << "confirmed once its save is written, so it can be bought again";
    EXPECT_EQ(Rubies(), expected);
    EXPECT_EQ(PrefsSerializer::Load<LocalData>(MyInfo::LocalDataKey)->Ruby, expected) << "saved at once";
    EXPECT_EQ(game.TextAt(std::string(Shop) + "BG/Ruby/Text"), std::to_string(expected));
    EXPECT_EQ(game.TextAt(std::string(Lobby) + "Ruby/Text"), std::to_string(expected)) << "the lobby under the shop";
  }
  EXPECT_EQ(game.TextAt(Offer(4, "Text_ex")), "Purchase 140 Rubies");
  EXPECT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::RubyShop)) << "the shop stays open";
}

TEST_F(PurchaseTest, ACancelledOrFailedPurchaseCreditsNothingAndSaysNothing) {
  Boot();
  OpenShop();
  const int before = Rubies();
  // One answer for each of the three taps. The request that never gets an answer comes last, so
  // the other two are already settled when it is made.
  game.store.purchase.next = {backend::ScriptedAnswer::Cancel(), backend::ScriptedAnswer::Fail(),
                              backend::ScriptedAnswer::Never()};
  for (int i = 0; i < 3; ++i) Buy(4);
  game.Run(1);
  // All three taps reached the store, so the unchanged balance comes from the answers and not from
  // a dead button.
  EXPECT_EQ(game.store.purchases.size(), 3u);
  EXPECT_TRUE(game.store.consumed.empty());
  EXPECT_EQ(Rubies(), before);
  EXPECT_EQ(PopupManager::Instance()->StackSize(), 1u) << "no notice";
}

TEST_F(PurchaseTest, APurchaseLeftUnfinishedIsCreditedOnceWhenTheStoreAnswersAtStart) {
  // Set before the boot because the store hands over unfinished purchases when it answers the
  // manager's start.
  game.store.unfinished = {"quillory_ruby100"};
  Boot();
  game.Frame();
  EXPECT_EQ(Rubies(), 3 + 140);
  EXPECT_TRUE(game.store.unfinished.empty());
  EXPECT_EQ(game.store.consumed, (std::vector<std::string>{"quillory_ruby100"}));
  // More time passes so that a second credit for the same purchase would show. The balance must
  // stay at 3 + 140 = 143.
  game.Run(1);
  EXPECT_EQ(Rubies(), 3 + 140);
}

TEST_F(PurchaseTest, APurchaseCompletedDuringTheBattleUpdatesTheHud) {
  Boot();
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game.Frame();
  // The battle's ruby counter opens the ruby shop, and buying the first offer takes the balance
  // from 3 to 13.
  ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/Ruby"));
  ASSERT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::RubyShop));
  Buy(0);
  EXPECT_EQ(game.TextAt("Canvas2d/3_Game/Game/Ruby/Text"), "13");
}

// Shots fired before a shop opens land under it; each shop's gold line follows the HUD's.
TEST_F(PurchaseTest, AShopOverARunningBattleShowsTheGoldTheHudShows) {
  Boot();
  GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
  game.Run(1.5);
  for (const auto& [button, shop] : {std::pair{"Canvas2d/3_Game/Game/Ruby", "RubyShop"},
                                     std::pair{"Canvas2d/3_Game/Game/Gold", "ItemShop"}}) {
    SCOPED_TRACE(shop);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/TapArea", 1.0 / 60));
    ASSERT_TRUE(game.Tap(button, 1.0 / 60));
    const std::string line = std::string("Canvas2d/4_Popup/Popups/") + shop + "/BG/Gold/Text";
    const std::string opened = game.TextAt(line);
    game.Run(1.0);
    EXPECT_NE(game.TextAt("Canvas2d/3_Game/Game/Gold/Text"), opened) << "the shots paid under the shop";
    EXPECT_EQ(game.TextAt(line), game.TextAt("Canvas2d/3_Game/Game/Gold/Text"));
    PopupManager::Instance()->Hide();
    game.Frame();
  }
}

TEST_F(PurchaseTest, OffersOpenedBeforeTheStoreAnsweredKeepTheirTemplateTextsAndDoNothing) {
  // The start succeeds, but late enough that the shop is opened and an offer tapped while the
  // store is still silent.
  game.store.initialize.usual = backend::ScriptedAnswer::Succeed(30);
  Boot();
  OpenShop();
  // Remembered from before the answer, to show later that an open shop keeps these texts.
  const std::string templatePrice = game.TextAt(Offer(4, "Text_money"));
  Buy(4);
  EXPECT_TRUE(game.store.purchases.empty());
  // Long enough for the delayed start to finish.
  game.Run(1);
  ASSERT_TRUE(IAPManager::Instance()->IsInitialized());
  EXPECT_EQ(game.store.initializeCalls, 1) << "the shop's request waited for the manager's";
  EXPECT_EQ(game.TextAt(Offer(4, "Text_money")), templatePrice) << "not filled in later";
  // Guards the comparison above, which would also hold if the store's price had been there from
  // the beginning.
  EXPECT_NE(templatePrice, "$9.99");
  Buy(4);
  EXPECT_EQ(Rubies(), 3 + 140) << "the button works once the store holds the product";
}

TEST_F(PurchaseTest, AStoreThatFailsToStartLeavesTheShopInert) {
  // Sets the answer for every start request, so the shop's second try fails like the manager's
  // first.
  game.store.initialize.usual = backend::ScriptedAnswer::Fail();
  Boot();
  OpenShop();
  game.Frame();
  EXPECT_EQ(game.store.initializeCalls, 2) << "the shop's first showing tries again";
  // With no product held, the tap must stop before it reaches the store.
  Buy(0);
  EXPECT_TRUE(game.store.purchases.empty());
  EXPECT_FALSE(IAPManager::Instance()->IsInitialized());
}

// A scene may bind a button to the restore of purchases: the binding's name reaches the store
// once the store has started, and does nothing before.
TEST_F(PurchaseTest, ASceneBindingRestoresPurchasesThroughTheStoreOnceItHasStarted) {
  game.store.initialize.usual = backend::ScriptedAnswer::Succeed(3);
  Boot();
  const engine::ComponentRegistry::Kind* kind = engine::ComponentRegistry::Get().Find("IAPManager");
  ASSERT_NE(kind, nullptr);
  const auto method = kind->methods.find("RestorePurchases");
  ASSERT_NE(method, kind->methods.end()) << "a scene binding names it";
  ASSERT_FALSE(IAPManager::Instance()->IsInitialized());
  method->second(*IAPManager::Instance(), 0);
  EXPECT_EQ(game.store.restoreCalls, 0) << "not started yet";
  for (int i = 0; i < 4; ++i) game.Frame();
  ASSERT_TRUE(IAPManager::Instance()->IsInitialized());
  method->second(*IAPManager::Instance(), 0);
  game.Frame();
  EXPECT_EQ(game.store.restoreCalls, 1);
}

}  // namespace
