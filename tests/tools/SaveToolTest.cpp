#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/Base64.h"
#include "data/LocalDataRecord.h"
#include "data/SaveTransfer.h"
#include "platform/FilePrefsStore.h"
#include "platform/Paths.h"
#include "platform/Threads.h"

namespace {

struct ToolRun {
  int status;
  std::string output;
};

// Starts orvalith_save with the arguments (after `before`: variables, or a shell command ending
// in one that starts the tool); Finish gives what it printed.
std::FILE* StartSaveTool(const std::string& arguments, const std::string& before = "") {
  const std::string command = before + (before.empty() ? "" : " ") + ORVALITH_SAVE_TOOL + " " + arguments + " 2>&1";
  return ::popen(command.c_str(), "r");
}

// Waits for a started orvalith_save: its exit status and what it printed (both streams).
ToolRun FinishSaveTool(std::FILE* pipe) {
  ToolRun run{-1, {}};
  if (!pipe) return run;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs orvalith_save with the arguments; its exit status and what it printed (both streams).
ToolRun SaveTool(const std::string& arguments, const std::string& before = "") {
  return FinishSaveTool(StartSaveTool(arguments, before));
}

// A player's two stored values at a stage.
platform::FilePrefsStore::Values Player(int stage) {
  // The stage goes into the first record only; the second is a plain new player's.
  LocalData data = LocalData::NewPlayer();
  data.Monster = stage;
  return {{SaveTransfer::MyInfoKey, core::Base64Encode(LocalDataRecord::Write(data))},
          {SaveTransfer::MyInfoExKey, core::Base64Encode(LocalDataRecord::Write(LocalDataEx::NewPlayer()))}};
}

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = platform::JoinPath(platform::TemporaryFolder(), "orvalith-tool-" + std::to_string(::getpid()));
    platform::RemoveTree(folder);
  }
  void TearDown() override { platform::RemoveTree(folder); }

  // Gives -1 when nothing is stored or the record does not read. The store it opens is closed
  // again on return, so it does not block the next tool run.
  int StoredStage() {
    platform::FilePrefsStore store(folder);
    const auto stored = store.GetString(SaveTransfer::MyInfoKey);
    const auto record = stored ? SaveTransfer::ReadMyInfo(*stored) : std::nullopt;
    return record ? record->Monster : -1;
  }

  std::string folder;
};

TEST_F(SaveToolTest, ListsPrintsAndRestoresEveryGenerationADamagedOneIncluded) {
  {
    // The Flush between the two calls makes stage 7 a generation of its own, which stage 8 then
    // pushes back to previous. The scope ends before the file is read, so stage 8 is on disk by
    // then.
    platform::FilePrefsStore store(folder);
    store.ReplaceAll(Player(7));
    store.Flush();
    store.ReplaceAll(Player(8));
  }
  const std::string current = folder + "/prefs.dat";
  std::string text;
  {
    std::ifstream in(current, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  text[text.size() - 20] ^= 0x01;  // a flipped bit inside the second record
  // The temporary stream closes at the end of this statement, so the tool sees the whole file.
  std::ofstream(current, std::ios::binary | std::ios::trunc) << text;

  const ToolRun list = SaveTool("list " + folder);
  EXPECT_EQ(list.status, 0) << list.output;
  EXPECT_NE(list.output.find("current"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("damaged (checksum does not match"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("salvaged: stage 8, gold 0"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("previous"), std::string::npos);
  EXPECT_NE(list.output.find("good, stage 7, gold 0"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("backup-"), std::string::npos);

  const ToolRun print = SaveTool("print --generation previous " + folder);
  EXPECT_EQ(print.status, 0) << print.output;
  EXPECT_NE(print.output.find("\"Monster\": 7"), std::string::npos) << print.output;
  EXPECT_NE(SaveTool("print " + folder).output.find("\"damaged\""), std::string::npos);
  EXPECT_NE(SaveTool("print --generation yesterday " + folder).output.find("names no generation"), std::string::npos);

  const ToolRun restore = SaveTool("restore previous " + folder);
  EXPECT_EQ(restore.status, 0) << restore.output;
  EXPECT_EQ(StoredStage(), 7);
  // The damaged file was kept aside by the restore's store, and can still be looked at.
  const ToolRun bad = SaveTool("print --generation bad-1 " + folder);
  EXPECT_NE(bad.output.find("\"Monster\": 8"), std::string::npos) << bad.output;
  EXPECT_NE(SaveTool("restore bad-1 " + folder).status, 0) << "its second record does not read";
}

TEST_F(SaveToolTest, ImportWaitsForTheRunningGamesLockOrRefusesWithAClearMessage) {
  const auto values = Player(12);
  const auto exported = SaveTransfer::Export({values.at(SaveTransfer::MyInfoKey), values.at(SaveTransfer::MyInfoExKey)});
  ASSERT_TRUE(exported.Ok());
  {
    platform::FilePrefsStore game(folder);  // the running game
    const ToolRun refused = SaveTool("import --wait 0.2 " + exported.text + " " + folder);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("is in use: the game"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("Nothing was changed"), std::string::npos);
  }
  EXPECT_EQ(StoredStage(), -1);
  const ToolRun changed = SaveTool("import " + exported.text.substr(0, 30) + "x" + exported.text.substr(31) + " " + folder);
  EXPECT_EQ(changed.status, 1);
  EXPECT_NE(changed.output.find("import refused"), std::string::npos) << changed.output;
  const ToolRun imported = SaveTool("import --wait 0 " + exported.text + " " + folder);
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_EQ(StoredStage(), 12);

  // A game that closes while the tool waits: the import goes ahead once it has gone.
  const auto later = Player(13);
  const auto text = SaveTransfer::Export({later.at(SaveTransfer::MyInfoKey), later.at(SaveTransfer::MyInfoExKey)}).text;
  auto game = std::make_unique<platform::FilePrefsStore>(folder);
  std::FILE* waiting = StartSaveTool("import --wait 10 " + text + " " + folder);
  platform::SleepFor(std::chrono::milliseconds(300));
  game.reset();
  const ToolRun waited = FinishSaveTool(waiting);
  EXPECT_EQ(waited.status, 0) << waited.output;
  EXPECT_EQ(StoredStage(), 13);
}

// An exported text of a player at a stage.
std::string ExportOf(int stage) {
  const auto values = Player(stage);
  return SaveTransfer::Export({values.at(SaveTransfer::MyInfoKey), values.at(SaveTransfer::MyInfoExKey)}).text;
}

TEST_F(SaveToolTest, AnImportReadsStandardInputWithinItsBoundAndKeepsTheGameItReplaced) {
  {
    platform::FilePrefsStore game(folder);
    game.ReplaceAll(Player(15));
  }
  const std::string input = folder + "-input.txt";
  std::ofstream(input) << ExportOf(4) << "\n";
  const ToolRun imported = SaveTool("import - " + folder + " < " + input);
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_NE(imported.output.find("kept as " + folder + "/prefs.dat.before-import"), std::string::npos) << imported.output;
  EXPECT_EQ(StoredStage(), 4);
  // The game plays on (its saves rotate the previous generation) and the stage-15 game is still there.
  {
    platform::FilePrefsStore game(folder);
    game.SetString("played", "on");
  }
  const ToolRun list = SaveTool("list " + folder);
  EXPECT_NE(list.output.find("before-import"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("good, stage 15"), std::string::npos) << list.output;
  const ToolRun restored = SaveTool("restore before-import " + folder);
  EXPECT_EQ(restored.status, 0) << restored.output;
  EXPECT_EQ(StoredStage(), 15);

  // Far more than a saved-game text: refused without reading it all, the store unchanged.
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    const std::string block(1 << 20, 'A');
    out << SaveTransfer::Prefix;
    for (int i = 0; i < 6; ++i) out << block;
  }
  const ToolRun refused = SaveTool("import - " + folder + " < " + input);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("longer than 3145728 bytes"), std::string::npos) << refused.output;
  EXPECT_EQ(StoredStage(), 15);
  platform::RemoveFile(input);
}

TEST_F(SaveToolTest, TheDefaultStoreIsTheGamesOwnFolderAndWithoutOneTheToolRefuses) {
  const std::string home = folder + "/home";
  platform::MakeFolders(home);
  // An empty XDG_DATA_HOME is unset: the saves are under HOME, never at the root.
  const ToolRun imported = SaveTool("import " + ExportOf(9), "XDG_DATA_HOME= HOME=" + home);
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_TRUE(platform::PathExists(home + "/.local/share/Quillory/Orvalith/prefs.dat")) << imported.output;

  // Neither variable: no folder, and nothing is written anywhere else (such as the working folder).
  const std::string work = folder + "/work";
  platform::MakeFolders(work);
  for (const std::string& command : {std::string("list"), "import " + ExportOf(9)}) {
    SCOPED_TRACE(command);
    const ToolRun refused = SaveTool(command, "cd " + work + " && env -u XDG_DATA_HOME -u HOME");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("the game has no save folder here (neither XDG_DATA_HOME nor HOME names a folder)"),
              std::string::npos)
        << refused.output;
    std::vector<std::string> left;
    platform::ListFolder(work, left);
    EXPECT_TRUE(left.empty());
  }
}

TEST_F(SaveToolTest, AFolderThatCannotBeWrittenIsRefusedWithTheRealReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "a folder's permissions do not hold for root";
  platform::MakeFolders(folder);
  ::chmod(folder.c_str(), S_IRUSR | S_IXUSR);
  for (const std::string& command : {"import " + ExportOf(3) + " " + folder, "restore previous " + folder}) {
    const ToolRun refused = SaveTool(command);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output.find("No such file or directory"), std::string::npos) << refused.output;
  }
  const ToolRun import = SaveTool("import " + ExportOf(3) + " " + folder);
  EXPECT_NE(import.output.find("cannot be written: Permission denied"), std::string::npos) << import.output;
  ::chmod(folder.c_str(), S_IRWXU);
}

}  // namespace
