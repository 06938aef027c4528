// The desktop's test store: prices in the player's currency, the confirmation dialog, and
// purchases that a quit left unfinished.
#include <string>
#include <vector>

#include "backend/desktop/TestStore.h"
#include "desktop/DesktopFixture.h"
#include "engine/Image.h"

namespace {

using backend::TestStore;
using platform::SystemLanguage;

constexpr const char* Dialog = "TestStore/Panel/";

// Hears the store and answers every purchase Complete.
class Listener : public platform::StoreListener {
 public:
  void OnInitialized(platform::StoreController& c, platform::AppleExtensions&) override { controller = &c; }
  void OnInitializeFailed(platform::InitializationFailureReason) override {}
  platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& p) override {
    journal += "bought " + p.id + ";";
    handedOver.push_back(p);
    return answer;
  }
  void OnPurchaseFailed(const platform::Product& p, platform::PurchaseFailureReason r) override {
    journal += std::string(platform::ToString(r)) + " " + p.id + ";";
  }
  platform::StoreController* controller = nullptr;
  std::vector<platform::Product> handedOver;
  platform::PurchaseProcessingResult answer = platform::PurchaseProcessingResult::Complete;
  std::string journal;
};

// The first two are products the store lists with a price; "quillory_gems" is asked for although
// the store does not list it.
std::vector<platform::ProductDefinition> Products() {
  return {{"quillory_ruby10", platform::ProductType::Consumable},
          {"quillory_ruby100", platform::ProductType::Consumable},
          {"quillory_gems", platform::ProductType::Consumable}};
}

class TestStoreTest : public DesktopFixture {
 protected:
  /// A store over this test's folder, initialised for `listener` and answered.
  std::unique_ptr<TestStore> Open(Listener& listener, SystemLanguage language = SystemLanguage::English) {
    // The Poll delivers the answer to Initialize, along with purchases an earlier store over the
    // same folder left unfinished. The tests declare the listener before the store, so it outlives
    // the store that calls it.
    auto store = std::make_unique<TestStore>(TemplateFile(), language, folder);
    store->Initialize(listener, Products());
    store->Poll();
    return store;
  }
};

// Korean gets won and the other languages tried get dollars. An unlisted product has an empty
// price text, and it still appears among the controller's products, only marked as not available.
TEST_F(TestStoreTest, PricesAreInTheCurrencyOfTheSystemLanguage) {
  EXPECT_EQ(TestStore::PriceText("quillory_ruby10", SystemLanguage::English), "$0.99");
  EXPECT_EQ(TestStore::PriceText("quillory_ruby100", SystemLanguage::Other), "$9.99");
  EXPECT_EQ(TestStore::PriceText("quillory_ruby10", SystemLanguage::Korean), "₩1,200");
  EXPECT_EQ(TestStore::PriceText("quillory_ruby100", SystemLanguage::Korean), "₩12,000");
  EXPECT_EQ(TestStore::PriceText("quillory_gems", SystemLanguage::English), "");

  Listener listener;
  auto store = Open(listener, SystemLanguage::Korean);
  ASSERT_NE(listener.controller, nullptr);
  const auto& products = listener.controller->Products();
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(products[1].localizedPriceString, "₩12,000");
  EXPECT_TRUE(products[1].availableToPurchase);
  EXPECT_FALSE(products[2].availableToPurchase) << "a product the store does not list is not for sale";
}

TEST_F(TestStoreTest, TheDialogConfirmsOrCancelsAndTheBackKeyCancels) {
  BareScene s;
  Listener listener;
  auto store = Open(listener);
  store->InitiatePurchase("quillory_ruby100");
  ASSERT_TRUE(store->IsDialogOpen());
  EXPECT_EQ(s.TextAt(std::string(Dialog) + "Text_Product"), "140 Rubies");
  EXPECT_EQ(s.TextAt(std::string(Dialog) + "Text_Price"), "$9.99");
  EXPECT_EQ(s.TextAt(std::string(Dialog) + "Bt_Buy/Text"), "Buy");
  store->InitiatePurchase("quillory_ruby10");
  store->Poll();
  EXPECT_EQ(listener.journal, "ExistingPurchasePending quillory_ruby10;") << "one dialog at a time";

  listener.journal.clear();
  ASSERT_TRUE(s.Tap(std::string(Dialog) + "Bt_Cancel"));
  store->Poll();
  EXPECT_FALSE(store->IsDialogOpen());
  EXPECT_EQ(listener.journal, "UserCancelled quillory_ruby100;");

  store->InitiatePurchase("quillory_ruby10");
  s.scene.GetInput().PressBackKey();
  s.Frame();
  EXPECT_FALSE(s.scene.GetInput().GetBackKeyDown()) << "the dialog took the back key";
  EXPECT_FALSE(s.scene.GetInput().HasBackKeyHandler());
  store->Poll();
  EXPECT_EQ(listener.journal, "UserCancelled quillory_ruby100;UserCancelled quillory_ruby10;");

  store->InitiatePurchase("quillory_ruby10");
  ASSERT_TRUE(s.Tap(std::string(Dialog) + "Bt_Buy"));
  s.Frame();
  EXPECT_FALSE(s.scene.Find("TestStore")) << "gone at the end of the frame";
  store->Poll();
  EXPECT_EQ(listener.journal, "UserCancelled quillory_ruby100;UserCancelled quillory_ruby10;bought quillory_ruby10;");
  EXPECT_TRUE(store->Unfinished().empty());
}

TEST_F(TestStoreTest, TheSheetNamesAndPicturesEachOfferInTheSystemLanguage) {
  const struct {
    const char* id;
    SystemLanguage language;
    const char* title;
    const char* picture;
  } cases[] = {
      {"quillory_ruby10", SystemLanguage::English, "10 Rubies", "Shop_Ruby_1"},
      {"quillory_ruby20", SystemLanguage::English, "22 Rubies", "Shop_Ruby_2"},
      {"quillory_ruby30", SystemLanguage::Korean, "루비 36개", "Shop_Ruby_3"},
      {"quillory_ruby50", SystemLanguage::English, "65 Rubies", "Shop_Ruby_4"},
      {"quillory_ruby100", SystemLanguage::Korean, "루비 140개", "Shop_Ruby_5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    BareScene s;
    Listener listener;
    auto store = std::make_unique<TestStore>(TemplateFile(), c.language, folder);
    store->Initialize(listener, {{c.id, platform::ProductType::Consumable}});
    store->Poll();
    store->InitiatePurchase(c.id);
    ASSERT_TRUE(store->IsDialogOpen());
    EXPECT_EQ(s.TextAt(std::string(Dialog) + "Text_Product"), c.title);
    engine::SceneObject* icon = s.scene.Find(std::string(Dialog) + "Icon");
    ASSERT_TRUE(icon && icon->GetComponent<engine::Image>());
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, c.picture);
    EXPECT_EQ(listener.controller->Products()[0].localizedTitle, c.title);
  }
}

TEST_F(TestStoreTest, DeclineShowsARefusedPaymentWhoseClosingAnswersPaymentDeclined) {
  BareScene s;
  Listener listener;
  auto store = Open(listener, SystemLanguage::Korean);
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "closed by the back key" : "closed by its button");
    listener.journal.clear();
    store->InitiatePurchase("quillory_ruby10");
    ASSERT_TRUE(s.Tap(std::string(Dialog) + "Bt_Decline"));
    store->Poll();
    EXPECT_TRUE(store->IsDialogOpen()) << "the sheet says so first";
    EXPECT_EQ(s.TextAt(std::string(Dialog) + "Text_Note"), "결제가 거절되었습니다. 청구된 금액은 없습니다.");
    EXPECT_EQ(s.TextAt(std::string(Dialog) + "Bt_Cancel/Text"), "확인");
    EXPECT_FALSE(s.scene.Find(std::string(Dialog) + "Bt_Buy")->ActiveSelf());
    EXPECT_FALSE(s.scene.Find(std::string(Dialog) + "Bt_Decline")->ActiveSelf());
    EXPECT_EQ(listener.journal, "");
    if (backKey) {
      s.scene.GetInput().PressBackKey();
      s.Frame();
    } else {
      ASSERT_TRUE(s.Tap(std::string(Dialog) + "Bt_Cancel"));
    }
    s.Frame();
    store->Poll();
    EXPECT_FALSE(store->IsDialogOpen());
    EXPECT_EQ(listener.journal, "PaymentDeclined quillory_ruby10;");
    EXPECT_TRUE(store->Unfinished().empty());
  }
  // The next sheet offers Buy again.
  store->InitiatePurchase("quillory_ruby10");
  EXPECT_TRUE(s.scene.Find(std::string(Dialog) + "Bt_Buy")->ActiveSelf());
}

TEST_F(TestStoreTest, SetToFailItsStartUpTheStoreAnswersPurchasingUnavailable) {
  class Failures : public Listener {
   public:
    void OnInitializeFailed(platform::InitializationFailureReason r) override {
      journal += std::string(platform::ToString(r)) + ";";
    }
  } listener;
  TestStore store(TemplateFile(), SystemLanguage::English, folder);
  store.SetFailStartUp(true);
  store.Initialize(listener, Products());
  store.Poll();
  EXPECT_EQ(listener.journal, "PurchasingUnavailable;");
  EXPECT_EQ(listener.controller, nullptr);
  store.InitiatePurchase("quillory_ruby10");
  EXPECT_FALSE(store.IsDialogOpen());
}

// The store goes out of scope after the confirmation but before a Poll, which stands for a quit
// between paying and delivery. The purchase has to survive in the folder.
TEST_F(TestStoreTest, APurchaseAQuitLeftUnfinishedIsHandedOverAtTheNextStartExactlyOnce) {
  {
    BareScene s;
    Listener listener;
    auto store = Open(listener);
    store->InitiatePurchase("quillory_ruby100");
    ASSERT_TRUE(s.Tap(std::string(Dialog) + "Bt_Buy"));
    // The program ends before the store's answer reaches the game.
    EXPECT_EQ(listener.journal, "");
  }
  // Each pass is a new start over the same folder. The first hears the purchase and answers
  // Complete, so the second must hear nothing.
  for (const char* expected : {"bought quillory_ruby100;", ""}) {
    Listener listener;
    auto store = Open(listener);
    EXPECT_EQ(listener.journal, expected);
    // A further Poll within the same start must not hand the purchase over again.
    store->Poll();
    EXPECT_EQ(listener.journal, expected);
  }
}

TEST_F(TestStoreTest, APurchaseAnsweredPendingWaitsForItsConfirmation) {
  BareScene s;
  Listener listener;
  listener.answer = platform::PurchaseProcessingResult::Pending;
  auto store = Open(listener);
  store->InitiatePurchase("quillory_ruby10");
  ASSERT_TRUE(s.Tap(std::string(Dialog) + "Bt_Buy"));
  store->Poll();
  EXPECT_EQ(store->Unfinished(), (std::vector<std::string>{"quillory_ruby10"}));
  ASSERT_EQ(listener.handedOver.size(), 1u);
  const std::string transaction = listener.handedOver[0].transactionId;
  EXPECT_FALSE(transaction.empty());

  // Not confirmed before the program ended: handed over again, under the same id, until it is.
  store.reset();
  Listener again;
  again.answer = platform::PurchaseProcessingResult::Pending;
  store = Open(again);
  ASSERT_EQ(again.handedOver.size(), 1u);
  EXPECT_EQ(again.handedOver[0].transactionId, transaction);
  platform::Product other = again.handedOver[0];
  other.transactionId = "another purchase";
  store->ConfirmPendingPurchase(other);
  EXPECT_EQ(store->Unfinished().size(), 1u) << "another purchase's id confirms nothing";
  store->ConfirmPendingPurchase(again.handedOver[0]);
  EXPECT_TRUE(store->Unfinished().empty());
}

// There is no Poll between Initialize and the request, so the store has not yet answered. The
// request opens no dialog, and its refusal is delivered by the Poll that follows.
TEST_F(TestStoreTest, NothingIsSoldBeforeTheStoreAnswered) {
  Listener listener;
  TestStore store(TemplateFile(), SystemLanguage::English, folder);
  store.Initialize(listener, Products());
  store.InitiatePurchase("quillory_ruby10");
  EXPECT_FALSE(store.IsDialogOpen());
  store.Poll();
  EXPECT_EQ(listener.journal, "PurchasingUnavailable quillory_ruby10;");
}

}  // namespace
