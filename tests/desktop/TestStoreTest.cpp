// The desktop's test store: prices in the player's currency, the confirmation dialog, and
// purchases that a quit left unfinished.
#include <string>
#include <vector>

#include "backend/desktop/TestStore.h"
#include "desktop/DesktopFixture.h"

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

std::vector<platform::ProductDefinition> Products() {
  return {{"quillory_ruby10", platform::ProductType::Consumable},
          {"quillory_ruby100", platform::ProductType::Consumable},
          {"quillory_gems", platform::ProductType::Consumable}};
}

class TestStoreTest : public DesktopFixture {
 protected:
  /// A store over this test's folder, initialised for `listener` and answered.
  std::unique_ptr<TestStore> Open(Listener& listener, SystemLanguage language = SystemLanguage::English) {
    auto store = std::make_unique<TestStore>(TemplateFile(), language, folder);
    store->Initialize(listener, Products());
    store->Poll();
    return store;
  }
};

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
  EXPECT_EQ(s.TextAt(std::string(Dialog) + "Text_Product"), "Hoard of Rubies");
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
  for (const char* expected : {"bought quillory_ruby100;", ""}) {
    Listener listener;
    auto store = Open(listener);
    EXPECT_EQ(listener.journal, expected);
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
  store->ConfirmPendingPurchase(listener.handedOver[0]);
  EXPECT_TRUE(store->Unfinished().empty());
}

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
