#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/AssetPackManager.h"
#include "framework/Config.h"
#include "framework/NetManager.h"
#include "platform/CurlHttpClient.h"
#include "platform/DownloadCache.h"
#include "platform/Paths.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace {

// What the process holds open: its threads, and its sockets.
struct ProcessUse {
  size_t threads = 0;
  size_t sockets = 0;
  static ProcessUse Now() {
    ProcessUse use;
    std::vector<std::string> names;
    platform::ListFolder("/proc/self/task", names);
    use.threads = names.size();
    platform::ListFolder("/proc/self/fd", names);
    for (const std::string& fd : names) {
      char target[256];
      const ssize_t length = ::readlink(platform::JoinPath("/proc/self/fd", fd).c_str(), target, sizeof target - 1);
      if (length > 0 && std::string_view(target, static_cast<size_t>(length)).starts_with("socket:")) ++use.sockets;
    }
    return use;
  }
};

TEST(NetworkIdle, APlayedBattleWithoutAddressesOpensNothingAndKeepsNothing) {
  // The folder, client and cache are declared before the game, so they are destroyed after it and
  // outlive the services that point to them.
  TempFolder cacheFolder;
  platform::CurlHttpClient http;
  platform::DownloadCache cache(cacheFolder.String());
  GameHarness game;  // puts the services it found back when it goes
  platform::GetServices().http = &http;
  platform::GetServices().downloadCache = &cache;
  // The client and cache already exist here, so anything they open on construction counts in both
  // readings.
  const ProcessUse before = ProcessUse::Now();

  ASSERT_TRUE(game.Boot()) << game.error;
  EXPECT_EQ(Config::API_URL(), "");
  EXPECT_EQ(Config::ASSET_URL(), "");
  game.Run(1);
  ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start"));
  game.Run(2);
  ASSERT_TRUE(game.IsShown("Canvas2d/3_Game/Game/TapArea"));
  // 600 taps, 0.05 s apart, make 30 s of play.
  for (int i = 0; i < 600; ++i) {
    game.scene->GetInput().Tap(GameHarness::CanvasCentre(*game.Find("Canvas2d/3_Game/Game/TapArea")));
    game.Run(0.05);
  }
  EXPECT_GT(game.PlayCount("MonHit"), 0) << "shots landed";
  ASSERT_NE(NetManager::Registered(), nullptr);
  ASSERT_NE(AssetPackManager::Registered(), nullptr);
  game.scene->ApplicationPause(true);
  game.scene->ApplicationQuit();

  EXPECT_EQ(http.StartedCount(), 0u);
  EXPECT_FALSE(cacheFolder.Exists()) << "the cache folder is not even made";
  const ProcessUse after = ProcessUse::Now();
  EXPECT_EQ(after.threads, before.threads);
  EXPECT_EQ(after.sockets, before.sockets);
}

}  // namespace
