// The desktop's test store and local game service in the browser's page: their records kept
// in the page's storage (localStorage, here a map) through the page's file layer, beside the
// save, so a reload finds the unfinished purchases, the achievements and the best scores.
#include <map>
#include <string>
#include <vector>

#include "app/DesktopServices.h"
#include "backend/web/WebFileSystem.h"
#include "desktop/DesktopFixture.h"

namespace {

constexpr const char* Prefix = "orvalith:";
constexpr const char* SaveFolder = "/save";
constexpr const char* Dialog = "TestStore/Panel/";

class MapStorage : public backend::KeyValueStorage {
 public:
  bool Get(std::string_view name, std::string& value) override {
    auto it = values.find(std::string(name));
    if (it == values.end()) return false;
    value = it->second;
    return true;
  }
  int Set(std::string_view name, std::string_view value) override {
    values[std::string(name)] = std::string(value);
    return 0;
  }
  int Remove(std::string_view name) override {
    values.erase(std::string(name));
    return 0;
  }
  void Names(std::string_view prefix, std::vector<std::string>& names) override {
    for (const auto& [name, value] : values)
      if (std::string_view(name).starts_with(prefix)) names.push_back(name);
  }
  std::map<std::string, std::string> values;
};

// Hears the store and leaves every purchase pending, as a page closed before the game
// completed it.
class Listener : public platform::StoreListener {
 public:
  void OnInitialized(platform::StoreController&, platform::AppleExtensions&) override {}
  void OnInitializeFailed(platform::InitializationFailureReason) override {}
  platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& p) override {
    bought.push_back(p.id);
    return platform::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const platform::Product&, platform::PurchaseFailureReason) override {}
  std::vector<std::string> bought;
};

// One load of the page: the services over the page's storage, as the page builds them.
struct Page {
  Page(MapStorage& storage, bool lockHeld)
      : files(storage, Prefix, lockHeld),
        services(DefaultAssetDir(), system, SaveFolder, "Player", app::DesktopServices::Settings{}, &files) {
    services.store.Initialize(listener, {{"quillory_ruby10", platform::ProductType::Consumable}});
    services.store.Poll();
    services.gameService.Authenticate([](bool) {});
    services.gameService.Poll();
  }
  backend::HeadlessSystem system;
  backend::WebFileSystem files;
  app::DesktopServices services;
  Listener listener;
};

class PageStorageTest : public DesktopFixture {
 protected:
  // An achievement and a leaderboard of the game's own catalogue.
  void SetUp() override {
    backend::HeadlessSystem system;
    app::DesktopServices loaded(DefaultAssetDir(), system, "", "Player");  // reads the settings
    const auto catalogue = app::DesktopServices::ReadCatalogue(platform::SystemLanguage::English);
    ASSERT_FALSE(catalogue.achievements.empty());
    ASSERT_FALSE(catalogue.leaderboards.empty());
    achievement = catalogue.achievements.front().id;
    leaderboard = catalogue.leaderboards.front().id;
  }
  // A purchase confirmed in the store's dialog, an achievement and a score reported.
  void Play(Page& page) {
    page.services.store.InitiatePurchase("quillory_ruby10");
    ASSERT_TRUE(scene.Tap(std::string(Dialog) + "Bt_Buy"));
    page.services.store.Poll();
    page.services.gameService.ReportProgress(achievement, 100, {});
    page.services.gameService.ReportScore(42, leaderboard, {});
    page.services.gameService.Poll();
  }

  BareScene scene;
  MapStorage storage;
  std::string achievement, leaderboard;
};

TEST_F(PageStorageTest, AReloadFindsTheUnfinishedPurchasesAndTheGameServicesRecordsInThePagesStorage) {
  {
    Page page(storage, true);
    Play(page);
    ASSERT_EQ(page.listener.bought, (std::vector<std::string>{"quillory_ruby10"}));
  }
  for (const char* file : {backend::TestStore::FileName, backend::LocalGameRecords::FileName})
    EXPECT_TRUE(storage.values.count(std::string(Prefix) + SaveFolder + "/" + file)) << file << " in the storage";

  Page reloaded(storage, true);
  EXPECT_EQ(reloaded.listener.bought, (std::vector<std::string>{"quillory_ruby10"}))
      << "the unfinished purchase is handed over again";
  EXPECT_EQ(reloaded.services.store.Unfinished(), (std::vector<std::string>{"quillory_ruby10"}));
  EXPECT_EQ(reloaded.services.gameService.Records().Percent(achievement), 100);
  EXPECT_EQ(reloaded.services.gameService.Records().Best(leaderboard), 42);
  EXPECT_TRUE(reloaded.services.gameService.Records().LastSignIn().has_value());
}

TEST_F(PageStorageTest, ASecondTabWithoutTheLockReadsTheRecordsButWritesNone) {
  {
    Page first(storage, true);
    first.services.gameService.ReportScore(7, leaderboard, {});
    first.services.gameService.Poll();
  }
  const std::map<std::string, std::string> before = storage.values;
  {
    Page second(storage, false);
    EXPECT_EQ(second.services.gameService.Records().Best(leaderboard), 7);
    Play(second);
  }
  EXPECT_EQ(storage.values, before) << "the tab without the lock wrote nothing";
}

}  // namespace
