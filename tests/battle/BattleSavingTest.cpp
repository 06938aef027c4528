#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/DataManager.h"
#include "data/SaveTransfer.h"
#include "platform/Threads.h"
#include "support/GameOnDisk.h"

namespace {

// The gold of the player record in the store file on disk.
std::string GoldOnDisk(const GameOnDisk& disk) {
  const auto stored = disk.OnDisk(MyInfo::LocalDataKey);
  const auto record = stored ? SaveTransfer::ReadMyInfo(*stored) : std::nullopt;
  return record ? record->Gold.ToString() : "<none>";
}

std::string GoldInGame() { return DataManager::Instance()->myInfo->Gold().ToString(); }

void TapFor(GameHarness& game, double seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60); frame += 2) {
    game.Tap("Canvas2d/3_Game/Game/TapArea");
    game.Frame();
  }
}

TEST(BattleSavingThreads, EveryWriteOfAPlayedBattleIsOnTheWriterThreadAndPauseAndQuitWaitForIt) {
  GameOnDisk disk;
  // A stage whose monster outlives every tap of the test, so no result popup gets in the way.
  ASSERT_TRUE(disk.Boot(platform::SystemLanguage::English, [](LocalData& d) { d.Monster = 30; })) << disk.game->error;
  GameHarness& game = *disk.game;
  game.Frame();
  ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start"));
  game.Run(1.5);
  ASSERT_TRUE(game.IsShown("Canvas2d/3_Game"));

  // Hits, then the battle's save three seconds after the last gold (and before the wizard's
  // own attack six seconds after the last tap), then more of both.
  TapFor(game, 2);
  game.Run(4.5);
  TapFor(game, 2);
  game.Run(4.5);
  disk.store->Flush();
  EXPECT_GE(disk.files.RenamesOnto("/prefs.dat"), 2);
  EXPECT_EQ(GoldOnDisk(disk), GoldInGame());

  // On a slow disk, the pause's save is on the disk when the pause returns.
  disk.files.SlowSyncs(std::chrono::milliseconds(25));
  TapFor(game, 0.5);
  game.Run(0.5);
  ASSERT_NE(GoldOnDisk(disk), GoldInGame()) << "gold from hits waits for the battle's delayed save";
  game.scene->ApplicationPause(true);
  EXPECT_EQ(GoldOnDisk(disk), GoldInGame());
  game.scene->ApplicationPause(false);

  TapFor(game, 0.5);
  game.Run(0.5);
  const std::string gold = GoldInGame();
  ASSERT_NE(GoldOnDisk(disk), gold);
  game.scene->ApplicationQuit();
  EXPECT_EQ(GoldOnDisk(disk), gold);

  const auto frameThread = platform::ThisThread();
  const auto changes = disk.files.Changes();
  ASSERT_FALSE(changes.empty());
  for (const FaultyFileSystem::Change& change : changes)
    EXPECT_NE(change.thread, frameThread) << change.what << " " << change.path << " on the frame's thread";
}

}  // namespace
