#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <string>

#include "data/DataManager.h"
#include "data/SaveTransfer.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PrefsFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/GameOnDisk.h"

namespace {

constexpr const char* Notice = "Canvas2d/4_Popup/Popups/Notice";
constexpr const char* NoticeButton = "Canvas2d/4_Popup/Popups/Notice/Button1";

std::string NoticeText(const GameHarness& game) { return game.TextAt("Canvas2d/4_Popup/Popups/Notice/Text_Desc"); }

MyInfo& Player() { return *DataManager::Instance()->myInfo; }

// Gives -1 both when nothing is stored and when the stored text does not parse, so neither can
// pass for a real count.
int RubyOnDisk(const GameOnDisk& disk) {
  const auto stored = disk.OnDisk(MyInfo::LocalDataKey);
  const auto record = stored ? SaveTransfer::ReadMyInfo(*stored) : std::nullopt;
  return record ? record->Ruby : -1;
}

TEST(SaveMonitor, AFullDiskIsToldOnceInTheGamesLanguageAndSavingResumesByItself) {
  struct Case {
    platform::SystemLanguage language;
    const char* text;
  };
  const Case cases[] = {
      {platform::SystemLanguage::English,
       "Your progress cannot be saved: the disk is full.\nFree some space; the game saves again by itself."},
      {platform::SystemLanguage::Korean,
       "진행 상황을 저장할 수 없습니다: 디스크 공간이 부족합니다.\n공간을 확보하면 게임이 저절로 다시 저장합니다."},
  };
  for (const Case& c : cases) {
    GameOnDisk disk;
    ASSERT_TRUE(disk.Boot(c.language)) << disk.game->error;
    GameHarness& game = *disk.game;
    game.Frame();
    disk.store->Flush();
    // A new game starts with 3 rubies; the figures below build on that.
    ASSERT_EQ(RubyOnDisk(disk), 3);
    EXPECT_FALSE(game.IsShown(Notice));

    disk.files.FailWritesAfter(40, -ENOSPC);
    Player().AddRuby(5);
    game.Frame();
    disk.store->Flush();  // the write fails on the writer thread; the next frame sees it
    game.Frame();
    ASSERT_TRUE(game.IsShown(Notice));
    EXPECT_EQ(NoticeText(game), c.text);
    ASSERT_TRUE(game.Tap(NoticeButton));
    EXPECT_FALSE(game.IsShown(Notice));

    // The second change fails for the same reason as the first, after the player has already
    // closed the notice.
    Player().AddRuby(5);
    game.Frame();
    disk.store->Flush();
    game.Run(1);
    EXPECT_FALSE(game.IsShown(Notice)) << "once per cause";
    EXPECT_EQ(RubyOnDisk(disk), 3) << "the old file stays";

    disk.files.Heal();
    Player().AddRuby(1);
    game.Frame();
    disk.store->Flush();
    EXPECT_EQ(disk.store->Problem(), platform::SaveProblem::None);
    // 3 + 5 + 5 + 1 = 14: the rubies won while the disk was full stayed in memory and went out
    // with the first write that succeeded.
    EXPECT_EQ(RubyOnDisk(disk), 14);
    game.Run(1);
    EXPECT_FALSE(game.IsShown(Notice));
  }
}

TEST(SaveMonitor, ASecondCopyADamagedFileAndAFileThatCannotBeReadAreToldAtStart) {
  // A game saved twice: the previous generation holds 10 rubies, the current one 11.
  auto savedTwice = [](GameOnDisk& disk) {
    ASSERT_TRUE(disk.Boot());
    disk.game->Frame();
    Player().AddRuby(7);
    disk.store->Flush();
    Player().AddRuby(1);
    disk.Close();
  };
  const std::string current = std::string("/").append(platform::FilePrefsStore::DefaultFileName);

  {
    GameOnDisk disk;
    platform::FilePrefsStore first(disk.folder);  // the copy that was started first
    ASSERT_TRUE(disk.Boot());
    disk.game->Frame();
    ASSERT_TRUE(disk.game->IsShown(Notice));
    EXPECT_EQ(NoticeText(*disk.game),
              "Your progress cannot be saved: Orvalith is already running.\nThis copy plays without saving.");
    Player().AddRuby(5);
    disk.game->scene->ApplicationQuit();
    EXPECT_EQ(disk.OnDisk(MyInfo::LocalDataKey), std::nullopt) << "this copy wrote nothing";
  }
  {
    GameOnDisk disk;
    savedTwice(disk);
    const std::string path = disk.folder + current;
    std::string text, error;
    ASSERT_TRUE(platform::ReadWholeFile(path, text, error)) << error;
    text[text.size() / 2] ^= 0x04;
    ASSERT_TRUE(platform::WriteFileDurably(path, text, false, error)) << error;
    ASSERT_TRUE(disk.Boot());
    disk.game->Frame();
    ASSERT_TRUE(disk.game->IsShown(Notice));
    EXPECT_EQ(NoticeText(*disk.game), "Your saved game was damaged.\nThe last good copy has been restored.");
    EXPECT_EQ(Player().Ruby(), 10);
  }
  {
    GameOnDisk disk;
    savedTwice(disk);
    disk.files.FailOpen(disk.folder + current, -EACCES, true);
    ASSERT_TRUE(disk.Boot());
    disk.game->Frame();
    ASSERT_TRUE(disk.game->IsShown(Notice));
    EXPECT_EQ(NoticeText(*disk.game),
              "Your progress cannot be saved: the saved game cannot be read (Permission denied).\n"
              "This run is not saved, so the file stays as it is.");
    disk.files.Heal();
    disk.game->scene->ApplicationQuit();
    EXPECT_EQ(RubyOnDisk(disk), 11) << "the file that could not be read is left as it was";
  }
}

TEST(SaveMonitor, AGameLostToDamageAReadOnlyFolderAndNoFolderAtAllAreToldInBothLanguages) {
  struct Case {
    platform::SystemLanguage language;
    const char* lost;
    const char* readOnly;
    const char* noFolder;
  };
  const Case cases[] = {
      {platform::SystemLanguage::English,
       "Your saved game was damaged, and no good copy was left.\nThe game starts anew. The damaged files are kept in:\n",
       "Your progress cannot be saved: the save folder is read-only.\nThe game goes on and saves again when it can.",
       "Your progress cannot be saved: there is no folder to save it in (neither XDG_DATA_HOME nor HOME names a "
       "folder).\nThe game goes on without saving."},
      {platform::SystemLanguage::Korean,
       "저장된 게임이 손상되었고, 정상 사본이 남아 있지 않습니다.\n게임을 처음부터 시작합니다. 손상된 파일은 다음 위치에 보관됩니다:\n",
       "진행 상황을 저장할 수 없습니다: 저장 폴더가 읽기 전용입니다.\n게임은 계속되며, 가능해지면 다시 저장합니다.",
       "진행 상황을 저장할 수 없습니다: 저장할 폴더가 없습니다 (neither XDG_DATA_HOME nor HOME names a folder).\n"
       "게임은 저장하지 않고 계속됩니다."},
  };
  // Appended rather than "/" + string: g++ 12 warns a false overflow on the inlined copy.
  std::string current = "/";
  current += platform::FilePrefsStore::DefaultFileName;
  for (const Case& c : cases) {
    {
      SCOPED_TRACE("every copy damaged");
      GameOnDisk disk;
      ASSERT_TRUE(disk.Boot(c.language));
      disk.game->Frame();
      Player().AddRuby(7);
      disk.Close();
      std::string error;
      for (const auto& g : platform::PrefsFile::List(platform::FileSystem::Native(), disk.folder, "prefs.dat"))
        ASSERT_TRUE(platform::WriteFileDurably(g.path, "not a store", false, error)) << error;
      ASSERT_TRUE(disk.Boot(c.language));
      disk.game->Frame();
      ASSERT_TRUE(disk.game->IsShown(Notice));
      EXPECT_EQ(NoticeText(*disk.game), c.lost + disk.folder);
      EXPECT_TRUE(platform::PathExists(disk.folder + current + ".bad-1"));
      EXPECT_EQ(Player().Ruby(), 3) << "a new player's";
      ASSERT_TRUE(disk.game->Tap(NoticeButton));
      disk.game->Run(1);
      EXPECT_FALSE(disk.game->IsShown(Notice)) << "told once";
    }
    {
      SCOPED_TRACE("a read-only folder that never held the game");
      GameOnDisk disk;
      platform::MakeFolders(disk.folder);
      disk.files.FailOpen(disk.folder + current + ".lock", -EACCES);
      disk.files.FailTemporaryFiles(-EACCES);
      ASSERT_TRUE(disk.Boot(c.language));
      disk.game->Frame();
      ASSERT_TRUE(disk.game->IsShown(Notice));
      EXPECT_EQ(NoticeText(*disk.game), c.readOnly);
    }
    {
      SCOPED_TRACE("no folder to save in");
      GameHarness game;
      game.system.language = c.language;
      platform::MemoryPrefsStore nowhere(platform::SaveProblem::NoFolder, "neither XDG_DATA_HOME nor HOME names a folder");
      platform::GetServices().prefs = &nowhere;
      ASSERT_TRUE(game.Boot()) << game.error;
      game.Frame();
      ASSERT_TRUE(game.IsShown(Notice));
      EXPECT_EQ(NoticeText(game), c.noFolder);
      ASSERT_TRUE(game.Tap(NoticeButton));
      ASSERT_TRUE(game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start")) << "the game is played all the same";
      game.Run(1);
      EXPECT_FALSE(game.IsShown(Notice));
    }
  }
}

}  // namespace
