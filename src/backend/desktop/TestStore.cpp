#include "backend/desktop/TestStore.h"

#include <cstdlib>
#include <random>

#include "backend/desktop/DesktopTexts.h"
#include "backend/desktop/ServiceScreen.h"
#include "core/Format.h"
#include "core/Log.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "platform/FilePrefsStore.h"
#include "platform/MemoryPrefsStore.h"

namespace backend {
namespace {

// What the test store sells, as a store console lists it.
struct Listing {
  const char* id;
  int rubies;
  const char* picture;
  // Whole won, while the dollar price is held in cents; as both are integers, no rounding enters
  // the price text.
  int won;
  int cents;
};

constexpr Listing Catalogue[] = {
    {"quillory_ruby10", 10, "Shop_Ruby_1", 1200, 99},
    {"quillory_ruby20", 22, "Shop_Ruby_2", 2500, 199},
    {"quillory_ruby30", 36, "Shop_Ruby_3", 3900, 299},
    {"quillory_ruby50", 65, "Shop_Ruby_4", 5900, 499},
    {"quillory_ruby100", 140, "Shop_Ruby_5", 12000, 999},
};

const Listing* Find(const std::string& id) {
  for (const Listing& l : Catalogue)
    if (id == l.id) return &l;
  return nullptr;
}

// The ledger's entry of unfinished purchases: a line "<number> <product id> <transaction id>"
// each (a line of an older ledger has no transaction id).
constexpr const char* UnfinishedKey = "unfinished";

// A transaction id no other purchase has had, here or in an earlier ledger.
std::string NewTransactionId(long long number) {
  static std::mt19937_64 random{std::random_device{}()};
  return core::Format("test-{0}-{1}", number, std::to_string(random()));
}

platform::FilePrefsStore::Options LedgerOptions(platform::FileSystem* files) {
  platform::FilePrefsStore::Options options;
  options.files = files;
  options.fileName = TestStore::FileName;
  return options;
}

}  // namespace

TestStore::TestStore(std::string file, platform::SystemLanguage lang, const std::string& folder,
                     platform::FileSystem* files)
    : templateFile(std::move(file)), language(lang) {
  if (folder.empty())
    ledger = std::make_unique<platform::MemoryPrefsStore>();
  else
    ledger = std::make_unique<platform::FilePrefsStore>(folder, LedgerOptions(files));
}

TestStore::~TestStore() {
  // The dialog's callbacks capture this store, so an open dialog must not call back once the store
  // is gone.
  if (dialog) dialog->Detach();
}

std::string TestStore::PriceText(const std::string& productId, platform::SystemLanguage lang) {
  const Listing* l = Find(productId);
  if (!l) return {};
  // Only Korean gets won; any other language gets dollars. 999 cents splits into 999 / 100 = 9 and
  // 999 % 100 = 99, giving $9.99.
  if (lang == platform::SystemLanguage::Korean) return core::Format("₩{0:N0}", l->won);
  return core::Format("${0}.{1:00}", l->cents / 100, l->cents % 100);
}

std::string TestStore::TitleText(const std::string& productId, platform::SystemLanguage lang) {
  const Listing* l = Find(productId);
  if (!l) return {};
  return core::Format(DesktopTexts::For(lang).rubies, l->rubies);
}

std::string TestStore::PictureName(const std::string& productId) {
  const Listing* l = Find(productId);
  return l ? l->picture : "";
}

void TestStore::Initialize(platform::StoreListener& l, const std::vector<platform::ProductDefinition>& defs) {
  listener = &l;
  if (isFailingStartUp) {
    core::Log("TestStore.Initialize():: set to fail its start-up");
    answers.Push([this] {
      if (listener) listener->OnInitializeFailed(platform::InitializationFailureReason::PurchasingUnavailable);
    });
    return;
  }
  answers.Push([this, defs] {
    products.clear();
    for (const auto& d : defs) {
      const Listing* listing = Find(d.id);
      platform::Product p;
      p.id = d.id;
      p.type = d.type;
      p.availableToPurchase = listing != nullptr;
      if (listing) {
        p.localizedPriceString = PriceText(d.id, language);
        p.localizedTitle = TitleText(d.id, language);
      }
      products.push_back(std::move(p));
    }
    isInitialized = true;
    if (!listener) return;
    listener->OnInitialized(*this, *this);
    // Purchases bought before a quit that the game never completed.
    for (const Purchase& p : ReadLedger()) HandOver(p.number);
  });
}

void TestStore::RemoveListener(platform::StoreListener& l) {
  if (listener != &l) return;
  listener = nullptr;
  // Reports still queued are dropped, but a purchase already in the ledger stays there and is
  // handed over after the next Initialize.
  answers.Clear();
  if (dialog) dialog->Close();
}

// The pointer leads into the product list and goes stale when an Initialize answer rebuilds that
// list.
const platform::Product* TestStore::WithId(const std::string& productId) const {
  for (const auto& p : products)
    if (p.id == productId) return &p;
  return nullptr;
}

void TestStore::Fail(const std::string& productId, platform::PurchaseFailureReason reason) {
  answers.Push([this, productId, reason] {
    // An id missing from the list is still reported, through a bare product that carries only the
    // id.
    platform::Product unknown;
    unknown.id = productId;
    const platform::Product* p = WithId(productId);
    if (listener) listener->OnPurchaseFailed(p ? *p : unknown, reason);
  });
}

void TestStore::InitiatePurchase(const std::string& productId) {
  const platform::Product* product = WithId(productId);
  if (!isInitialized) return Fail(productId, platform::PurchaseFailureReason::PurchasingUnavailable);
  if (dialog) return Fail(productId, platform::PurchaseFailureReason::ExistingPurchasePending);
  if (!product || !product->availableToPurchase)
    return Fail(productId, platform::PurchaseFailureReason::ProductUnavailable);
  if (!ServiceScreen::Open(DialogTemplate, templateFile, dialog, engine::PauseReason::StoreSheet, [this] { CancelDialog(); }))
    return Fail(productId, platform::PurchaseFailureReason::PurchasingUnavailable);
  dialogProduct = productId;
  isDeclined = false;
  const DesktopTexts& t = DesktopTexts::For(language);
  auto set = [this](const char* path, std::string_view text) {
    if (engine::Text* label = dialog->TextAt(path)) label->SetText(text);
  };
  set("Panel/Text_Title", t.storeTitle);
  set("Panel/Text_Product", product->localizedTitle);
  set("Panel/Text_Price", product->localizedPriceString);
  set("Panel/Text_Note", t.testPurchase);
  set("Panel/Bt_Buy/Text", t.buy);
  set("Panel/Bt_Decline/Text", t.decline);
  set("Panel/Bt_Cancel/Text", t.cancel);
  if (engine::Image* icon = dialog->ImageAt("Panel/Icon")) icon->sprite = PictureName(productId);
  dialog->OnClick("Panel/Bt_Buy", [this] { Buy(); });
  dialog->OnClick("Panel/Bt_Decline", [this] { Decline(); });
  dialog->OnClick("Panel/Bt_Cancel", [this] { CancelDialog(); });
}

void TestStore::Decline() {
  if (!dialog || isDeclined) return;
  // The sheet stays to say so, as a phone's does; its closing tells the game.
  isDeclined = true;
  const DesktopTexts& t = DesktopTexts::For(language);
  if (engine::Text* note = dialog->TextAt("Panel/Text_Note")) note->SetText(t.declined);
  if (engine::Text* label = dialog->TextAt("Panel/Bt_Cancel/Text")) label->SetText(t.close);
  // Its one button in the middle (the next sheet is a fresh copy, with the three in place).
  if (engine::SceneObject* close = dialog->Find("Panel/Bt_Cancel")) {
    const engine::Vector3 at = close->GetTransform().LocalPosition();
    close->GetTransform().SetLocalPosition({0, at.y, at.z});
  }
  for (const char* button : {"Panel/Bt_Buy", "Panel/Bt_Decline"})
    if (engine::SceneObject* b = dialog->Find(button)) b->SetActive(false);
}

void TestStore::Buy() {
  if (!dialog) return;
  dialog->Close();
  // Written down before it is handed over: a quit in between hands it over at the next start.
  std::vector<Purchase> unfinished = ReadLedger();
  const long long number = unfinished.empty() ? 1 : unfinished.back().number + 1;
  unfinished.push_back({number, dialogProduct, NewTransactionId(number)});
  WriteLedger(unfinished);
  answers.Push([this, number] { HandOver(number); });
}

void TestStore::CancelDialog() {
  if (!dialog) return;
  dialog->Close();
  Fail(dialogProduct, isDeclined ? platform::PurchaseFailureReason::PaymentDeclined
                                 : platform::PurchaseFailureReason::UserCancelled);
}

std::vector<TestStore::Purchase> TestStore::ReadLedger() const {
  std::vector<Purchase> purchases;
  const std::string text = ledger->GetString(UnfinishedKey).value_or("");
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    char* rest = nullptr;
    const long long number = std::strtoll(line.c_str(), &rest, 10);
    if (number > 0 && rest && *rest == ' ' && rest[1] != '\0') {
      std::string productId(rest + 1);
      std::string transactionId;
      if (const size_t space = productId.find(' '); space != std::string::npos) {
        transactionId = productId.substr(space + 1);
        productId.resize(space);
      }
      if (transactionId.empty()) transactionId = core::Format("ledger-{0}-{1}", number, productId);
      purchases.push_back({number, std::move(productId), std::move(transactionId)});
    } else if (!line.empty())
      core::LogWarning("TestStore.ReadLedger():: Unreadable entry '" + line + "' skipped");
  }
  return purchases;
}

void TestStore::WriteLedger(const std::vector<Purchase>& purchases) {
  std::string text;
  for (const Purchase& p : purchases)
    text += std::to_string(p.number) + " " + p.productId + " " + p.transactionId + "\n";
  if (text.empty())
    ledger->DeleteKey(UnfinishedKey);
  else
    ledger->SetString(UnfinishedKey, text);
  // Handed to the writer at once, not at the end of the frame: the store is not the game's.
  ledger->Commit();
}

void TestStore::Forget(long long number) {
  std::vector<Purchase> purchases = ReadLedger();
  for (auto it = purchases.begin(); it != purchases.end(); ++it) {
    if (it->number != number) continue;
    purchases.erase(it);
    WriteLedger(purchases);
    return;
  }
}

void TestStore::HandOver(long long number) {
  platform::Product product;
  bool found = false;
  for (const Purchase& p : ReadLedger()) {
    const platform::Product* listed = p.number == number ? WithId(p.productId) : nullptr;
    if (!listed) continue;
    product = *listed;
    product.transactionId = p.transactionId;
    found = true;
  }
  if (!found || !listener) return;
  if (listener->ProcessPurchase(product) == platform::PurchaseProcessingResult::Complete) Forget(number);
}

void TestStore::ConfirmPendingPurchase(const platform::Product& product) {
  for (const Purchase& p : ReadLedger()) {
    const bool same = product.transactionId.empty() ? p.productId == product.id : p.transactionId == product.transactionId;
    if (!same) continue;
    Forget(p.number);
    return;
  }
}

std::vector<std::string> TestStore::Unfinished() const {
  std::vector<std::string> ids;
  for (const Purchase& p : ReadLedger()) ids.push_back(p.productId);
  return ids;
}

// Reports success without handing anything over; leftover purchases come back through Initialize
// instead.
void TestStore::RestoreTransactions(std::function<void(bool)> callback) {
  answers.Push([callback] {
    if (callback) callback(true);
  });
}

// The listener is not kept, as no purchase here is ever deferred.
void TestStore::RegisterPurchaseDeferredListener(std::function<void(const platform::Product&)>) {}

}  // namespace backend
