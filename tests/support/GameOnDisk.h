#pragma once
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/FilePrefsStore.h"
#include "platform/Paths.h"
#include "platform/PrefsFile.h"
#include "support/FaultyFileSystem.h"
#include "support/GameHarness.h"

/// The whole game (GameHarness) saving to a real store file, in a folder of its own, through
/// a file layer that fails on cue and records which thread writes.
///
///   GameOnDisk disk;
///   ASSERT_TRUE(disk.Boot()) << disk.game->error;
///   disk.files.FailWritesAfter(40, -ENOSPC);
class GameOnDisk {
 public:
  GameOnDisk() {
    static int counter = 0;
    folder = platform::JoinPath(platform::TemporaryFolder(),
                                "orvalith-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    platform::RemoveTree(folder);
  }
  ~GameOnDisk() {
    Close();
    platform::RemoveTree(folder);
  }
  GameOnDisk(const GameOnDisk&) = delete;
  GameOnDisk& operator=(const GameOnDisk&) = delete;

  /// Opens the store on the folder (as the game's start does) and boots the game on it; with
  /// `player`, a new player's record changed by it is stored first.
  bool Boot(platform::SystemLanguage language = platform::SystemLanguage::English,
            const std::function<void(LocalData&)>& player = {}) {
    Close();
    platform::FilePrefsStore::Options options;
    options.files = &files;
    store = std::make_unique<platform::FilePrefsStore>(folder, std::move(options));
    game = std::make_unique<GameHarness>();
    platform::GetServices().prefs = store.get();
    game->system.language = language;
    if (player) game->SetPlayer(player);
    return game->Boot();
  }
  /// The game goes, then the store (which writes what is pending).
  void Close() {
    game.reset();
    store.reset();
  }

  /// The value of a key in the store file on disk, read without any store.
  std::optional<std::string> OnDisk(const std::string& key) const {
    const platform::PrefsFile::Read read =
        platform::PrefsFile::ReadFile(platform::FileSystem::Native(), folder + "/" + platform::FilePrefsStore::DefaultFileName);
    auto found = read.values.find(key);
    if (found == read.values.end()) return std::nullopt;
    return found->second;
  }

  std::string folder;
  FaultyFileSystem files;
  std::unique_ptr<platform::FilePrefsStore> store;
  std::unique_ptr<GameHarness> game;
};
