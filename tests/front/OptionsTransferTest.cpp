#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "core/Format.h"
#include "data/DataManager.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "front/UIOptions.h"
#include "platform/Files.h"
#include "support/GameOnDisk.h"

namespace {

constexpr const char* Options = "Canvas2d/4_Popup/Popups/Options/Buttons/";
constexpr const char* Notice = "Canvas2d/4_Popup/Popups/Notice/";

std::string TextAt(const GameHarness& game, const std::string& path) {
  engine::SceneObject* o = game.Find(path);
  engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

// Looks the player up on each call, so after a second game boots it reaches that game's player and
// not the first one's.
MyInfo& Player() { return *DataManager::Instance()->myInfo; }

// Boots the game on its own store, waits for the lobby and opens the options popup.
void BootToOptions(GameOnDisk& disk) {
  ASSERT_TRUE(disk.Boot()) << disk.game->error;
  // The lobby is reached on the first frame, not by the boot itself.
  disk.game->Frame();
  ASSERT_TRUE(disk.game->IsShown("Canvas2d/2_Lobby/Lobby"));
  ASSERT_TRUE(disk.game->Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Option"));
  ASSERT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::Options));
  EXPECT_EQ(TextAt(*disk.game, std::string(Options) + "Bt_Export/Text"), "Export");
  EXPECT_EQ(TextAt(*disk.game, std::string(Options) + "Bt_Import/Text"), "Import");
}

std::string ReadText(const std::string& path) {
  std::string text, error;
  platform::ReadWholeFile(path, text, error);
  return text;
}

TEST(OptionsTransfer, ExportThenImportRoundTripsAPlayedGameExactly) {
  // These outlive the block below, whose game is gone by the time the second one starts; they are
  // what the import is measured against.
  std::string text, myInfo, myInfoEx;
  int stage = 0;
  std::string gold;
  {
    GameOnDisk played;
    ASSERT_TRUE(played.Boot()) << played.game->error;
    GameHarness& game = *played.game;
    game.Frame();
    ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start"));
    game.Run(1.5);
    // Forty taps with a frame each earn some gold. Their results are not checked here; the test on
    // gold further down makes sure that the battle paid.
    for (int i = 0; i < 40; ++i) {
      game.Tap("Canvas2d/3_Game/Game/TapArea");
      game.Frame();
    }
    game.Run(1);
    // Rubies and an achievement are changed as well, so the save carries more than the battle's
    // own results.
    Player().AddRuby(4);
    Player().SaveAchievement(3, 2);
    ASSERT_TRUE(game.Tap("Canvas2d/3_Game/Game/Bt_Home"));
    game.Run(1.5);
    ASSERT_TRUE(game.IsShown("Canvas2d/2_Lobby/Lobby"));
    ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Option"));
    stage = Player().Monster();
    // Formatted with separators and no decimals, the way the confirmation will show it.
    gold = core::Format("{0:N0}", Player().Gold());
    ASSERT_NE(gold, "0") << "the battle paid some gold";

    ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Export"));
    ASSERT_TRUE(game.IsShown(Notice));
    const std::string file = played.folder + "/" + UIOptions::ExportFileName;
    EXPECT_EQ(TextAt(game, std::string(Notice) + "Text_Desc"),
              "Your saved game was copied to the clipboard.\nIt was also written to:\n" + file);
    ASSERT_TRUE(game.system.clipboard);
    text = *game.system.clipboard;
    // The file holds the clipboard text and one line end after it.
    EXPECT_EQ(ReadText(file), text + "\n");
    // Both stored strings are kept whole, so the import is compared in every field and not only in
    // the ones shown on screen.
    myInfo = *played.store->GetString(MyInfo::LocalDataKey);
    myInfoEx = *played.store->GetString(MyInfo::LocalDataExKey);
  }

  GameOnDisk fresh;
  BootToOptions(fresh);
  GameHarness& game = *fresh.game;
  // If the new game already had the same data, the import could do nothing and still pass.
  ASSERT_NE(fresh.store->GetString(MyInfo::LocalDataKey), myInfo);
  game.system.clipboard = "  " + text + "\r\n";  // as copied from a message
  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Import"));
  ASSERT_TRUE(game.IsShown(Notice));
  // The question names the stage and gold of the incoming game, so the text has been decoded
  // before anything is replaced.
  EXPECT_EQ(TextAt(game, std::string(Notice) + "Text_Desc"),
            "Replace your game with this saved game?\nStage " + std::to_string(stage) + ", Gold " + gold);
  EXPECT_EQ(TextAt(game, std::string(Notice) + "Button1/Text"), "Import");
  EXPECT_EQ(TextAt(game, std::string(Notice) + "Button2/Text"), "Cancel");
  ASSERT_TRUE(game.Tap(std::string(Notice) + "Button1"));

  // No Flush is called here, so finding the data on disk proves that the import flushed it.
  EXPECT_EQ(fresh.OnDisk(MyInfo::LocalDataKey), myInfo) << "written through the store before it says so";
  EXPECT_EQ(fresh.OnDisk(MyInfo::LocalDataExKey), myInfoEx);
  EXPECT_EQ(TextAt(game, std::string(Notice) + "Text_Desc"),
            "The saved game was imported.\nOrvalith closes now; start it again to play it.");
  // The player in memory has to change too, because the save on quitting writes that one and would
  // otherwise put the old game back over the import.
  EXPECT_EQ(Player().Monster(), stage);
  ASSERT_TRUE(game.Tap(std::string(Notice) + "Button1"));
  EXPECT_TRUE(game.system.quitRequested);
  game.scene->ApplicationQuit();  // as the runner does; the quit's save writes the imported game
  EXPECT_EQ(fresh.OnDisk(MyInfo::LocalDataKey), myInfo);
  EXPECT_EQ(fresh.OnDisk(MyInfo::LocalDataExKey), myInfoEx);
}

TEST(OptionsTransfer, ATextCutShortOrChangedIsRefusedAndNothingChanges) {
  GameOnDisk disk;
  BootToOptions(disk);
  GameHarness& game = *disk.game;
  // A new player's 3 rubies become 23, which is what the exported text holds. The one added after
  // the export makes 24, so an import that slipped through would show as 23.
  Player().AddRuby(20);
  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Export"));
  ASSERT_TRUE(game.Tap(std::string(Notice) + "Button1"));
  const std::string text = *game.system.clipboard;
  Player().AddRuby(1);  // the game now differs from the text
  game.Frame();
  // Puts any waiting changes on disk, so that the snapshot below is the state every refusal must
  // preserve.
  disk.store->Flush();
  const auto before = disk.OnDisk(MyInfo::LocalDataKey);

  std::string changed = text;
  // Picks a different letter whatever stood there. The length stays the same, so the text is
  // reported as changed and not as incomplete.
  changed[40] = changed[40] == 'A' ? 'B' : 'A';
  // An empty optional stands for a clipboard without text, which has its own message.
  const struct {
    const char* name;
    std::optional<std::string> clipboard;
    const char* message;
  } cases[] = {
      {"one character changed", changed,
       "This saved game text was changed or damaged.\nCopy it again and try again."},
      {"cut short", text.substr(0, text.size() - 12),
       "This saved game text is incomplete.\nCopy the whole text and try again."},
      {"some other text", std::string("hello"), "This text is not an Orvalith saved game."},
      {"nothing copied", std::nullopt, "The clipboard holds no text.\nCopy an exported saved game first."},
  };
  // Each refusal leads back to the options popup, so the next case can press Import again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.system.clipboard = c.clipboard;
    ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Import"));
    ASSERT_TRUE(game.IsShown(Notice));
    EXPECT_EQ(TextAt(game, std::string(Notice) + "Text_Desc"), c.message);
    EXPECT_FALSE(game.IsShown(std::string(Notice) + "Button2")) << "nothing to confirm";
    ASSERT_TRUE(game.Tap(std::string(Notice) + "Button1"));
    EXPECT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::Options));
    // Without the flush, a change still waiting in the store would go unnoticed.
    disk.store->Flush();
    EXPECT_EQ(disk.OnDisk(MyInfo::LocalDataKey), before);
    EXPECT_EQ(Player().Ruby(), 24);
  }

  // The real text, then Cancel: nothing changes either.
  game.system.clipboard = text;
  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Import"));
  // Button2 is Cancel, and exists for the player only when the text was accepted.
  ASSERT_TRUE(game.Tap(std::string(Notice) + "Button2"));
  EXPECT_TRUE(PopupManager::Instance()->IsShowPopup(PopupType::Options));
  disk.store->Flush();
  EXPECT_EQ(disk.OnDisk(MyInfo::LocalDataKey), before);
  EXPECT_FALSE(game.system.quitRequested);
}

TEST(OptionsTransfer, NothingIsImportedWhileTheGameCannotSave) {
  GameOnDisk disk;
  // Must be made before the boot so the game finds the folder taken, and lives to the end of the
  // test so that saving stays impossible.
  platform::FilePrefsStore first(disk.folder);  // another copy of the game holds the folder
  ASSERT_TRUE(disk.Boot()) << disk.game->error;
  GameHarness& game = *disk.game;
  game.Frame();
  ASSERT_TRUE(game.IsShown(Notice)) << "the start's notice about the other copy";
  ASSERT_TRUE(game.Tap(std::string(Notice) + "Button1"));
  ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Option"));
  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Export"));
  // rfind with position 0 yields 0 only if the text starts with this sentence; the rest of the
  // notice is left open.
  EXPECT_EQ(TextAt(game, std::string(Notice) + "Text_Desc").rfind("Your saved game was copied to the clipboard.", 0), 0u)
      << "exporting needs no saving";
  ASSERT_TRUE(game.Tap(std::string(Notice) + "Button1"));
  ASSERT_TRUE(game.Tap(std::string(Options) + "Bt_Import"));
  // The clipboard now holds a good export from the step before, so the refusal can only come from
  // the saving.
  EXPECT_EQ(TextAt(game, std::string(Notice) + "Text_Desc"),
            "Nothing was imported, because your progress cannot be saved now.");
}

}  // namespace
