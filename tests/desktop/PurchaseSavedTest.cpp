// A purchase of the test store is crossed out of its ledger only once the save that holds its
// rubies is on the disk: whatever the moment the game dies, the rubies are credited exactly once.
#include <cerrno>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "core/Base64.h"
#include "data/LocalData.h"
#include "data/LocalDataRecord.h"
#include "desktop/DesktopFixture.h"
#include "platform/FilePrefsStore.h"
#include "platform/PrefsFile.h"
#include "shop/IAPManager.h"
#include "support/FaultyFileSystem.h"

namespace {

constexpr const char* Lobby = "Canvas2d/2_Lobby/Lobby/";
constexpr const char* Offer = "Canvas2d/4_Popup/Popups/RubyShop/RubyShop/Ruby_02/Bt_Buy";  // 22 rubies

class PurchaseSavedTest : public DesktopFixture {
 protected:
  /// The game saving to a real store file in the test's folder (through `files`), with the
  /// test store keeping its ledger beside it, as the desktop game runs.
  void Start() {
    platform::FilePrefsStore::Options options;
    options.files = &files;
    prefs = std::make_unique<platform::FilePrefsStore>(folder, std::move(options));
    game = std::make_unique<GameHarness>();
    platform::GetServices().prefs = prefs.get();
    store = std::make_unique<backend::TestStore>(TemplateFile(), platform::SystemLanguage::English, folder);
    platform::GetServices().store = store.get();
    ASSERT_TRUE(game->Boot()) << game->error;
    game->Frame();
    game->Frame();  // the store has answered, and handed over what was left unfinished
    game->Frame();
    // The player's record is on the disk before anything is bought.
    DataManager::Instance()->myInfo->Save();
    game->Frame();
    prefs->Flush();
  }
  /// The program dies: no quit, no save at the end; what the disk holds is what stays.
  void Die() {
    game.reset();
    store.reset();
    prefs.reset();
  }
  int Rubies() const { return DataManager::Instance()->myInfo->Ruby(); }
  int RubiesOnDisk() const {
    const platform::PrefsFile::Read read = platform::PrefsFile::ReadFile(
        platform::FileSystem::Native(), folder + "/" + platform::FilePrefsStore::DefaultFileName);
    auto found = read.values.find(MyInfo::LocalDataKey);
    if (found == read.values.end()) return -1;
    const core::Base64Decoded decoded = core::Base64Decode(found->second);
    LocalData record;
    std::string error;
    return decoded.Ok() && LocalDataRecord::Read(decoded.bytes, record, error) ? record.Ruby : -1;
  }
  void Buy() {
    ASSERT_TRUE(game->Tap(std::string(Lobby) + "BT/BT_Store"));
    ASSERT_TRUE(game->Tap(Offer));
    ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Buy"));
    game->Frame();  // the purchase reaches the game and its rubies are credited
  }

  // Gone in the reverse order: the game first, then the store, then the save.
  FaultyFileSystem files;
  std::unique_ptr<platform::FilePrefsStore> prefs;
  std::unique_ptr<backend::TestStore> store;
  std::unique_ptr<GameHarness> game;
};

TEST_F(PurchaseSavedTest, ThePurchaseIsConfirmedOnlyOnceTheSaveHoldingItsRubiesIsWritten) {
  Start();
  const int before = Rubies();
  files.FailTemporaryFiles(-EIO);
  Buy();
  EXPECT_EQ(Rubies(), before + 22);
  game->Run(1);
  prefs->Flush();
  game->Frame();
  EXPECT_EQ(RubiesOnDisk(), before) << "the save could not be written";
  EXPECT_EQ(store->Unfinished().size(), 1u) << "so the purchase stays in the store's ledger";
  EXPECT_EQ(IAPManager::Instance()->AwaitingConfirmation(), 1u);

  files.Heal();
  DataManager::Instance()->myInfo->Save();  // the game's next save
  game->Frame();
  prefs->Flush();
  game->Frame();
  EXPECT_EQ(RubiesOnDisk(), before + 22);
  EXPECT_TRUE(store->Unfinished().empty()) << "confirmed once the rubies are on the disk";
  EXPECT_EQ(IAPManager::Instance()->AwaitingConfirmation(), 0u);
}

// The moments the program can die between the purchase and its confirmation.
enum class Death { BeforeTheSaveIsWritten, AfterTheSaveBeforeTheConfirmation };

class PurchaseDeathTest : public PurchaseSavedTest, public ::testing::WithParamInterface<Death> {};

TEST_P(PurchaseDeathTest, AfterARestartTheRubiesAreCreditedExactlyOnce) {
  Start();
  const int before = Rubies();
  if (GetParam() == Death::BeforeTheSaveIsWritten) files.FailTemporaryFiles(-EIO);
  Buy();
  ASSERT_EQ(Rubies(), before + 22);
  // The frame's save is handed to the writer at the end of that frame; the game dies before
  // its next frame could confirm anything.
  prefs->Flush();
  ASSERT_EQ(RubiesOnDisk(), GetParam() == Death::BeforeTheSaveIsWritten ? before : before + 22);
  ASSERT_EQ(store->Unfinished().size(), 1u);
  Die();
  files.Heal();

  Start();
  EXPECT_EQ(Rubies(), before + 22);
  prefs->Flush();
  game->Frame();
  EXPECT_EQ(RubiesOnDisk(), before + 22);
  EXPECT_TRUE(store->Unfinished().empty()) << "confirmed after the restart";

  Die();
  Start();
  EXPECT_EQ(Rubies(), before + 22) << "and never handed over again";
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, PurchaseDeathTest,
                         ::testing::Values(Death::BeforeTheSaveIsWritten, Death::AfterTheSaveBeforeTheConfirmation),
                         [](const auto& info) {
                           return info.param == Death::BeforeTheSaveIsWritten ? std::string("BeforeTheSave")
                                                                              : std::string("AfterTheSave");
                         });

}  // namespace
