#include <gtest/gtest.h>
#if !defined(__wasi__)
#include <signal.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/FilePrefsStore.h"
#include "platform/Files.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Paths.h"
#include "platform/PrefsFile.h"
#include "platform/Threads.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"

namespace {

using platform::FilePrefsStore;
using platform::PrefsFile;
using platform::SaveProblem;

constexpr double Day = 86400;

class FilePrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    folder = platform::JoinPath(platform::TemporaryFolder(),
                                "orvalith-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    platform::RemoveTree(folder);
  }
  void TearDown() override { platform::RemoveTree(folder); }

  // A store on the test's folder through the faulty files, with the test's clock.
  std::unique_ptr<FilePrefsStore> Open() {
    FilePrefsStore::Options options;
    options.files = &files;
    options.clock = [this] { return now; };
    return std::make_unique<FilePrefsStore>(folder, std::move(options));
  }
  std::string StorePath(const std::string& suffix = "") const {
    return platform::JoinPath(folder, FilePrefsStore::DefaultFileName) + suffix;
  }
  // The value of a key in a store file on disk, read without any store.
  std::string OnDisk(const std::string& key, const std::string& suffix = "") const {
    const PrefsFile::Read read = PrefsFile::ReadFile(platform::FileSystem::Native(), StorePath(suffix));
    if (read.outcome != PrefsFile::Read::Outcome::Good) return "<" + read.error + ">";
    auto found = read.values.find(key);
    return found == read.values.end() ? "<absent>" : found->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    platform::ListFolder(folder, names);
    std::sort(names.begin(), names.end());
    return names;
  }
  bool AnyTemporaryFile() const {
    const auto names = Names();
    return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.find(".tmp") != std::string::npos; });
  }
  static std::string ReadText(const std::string& p) {
    std::string text, error;
    platform::ReadWholeFile(p, text, error);
    return text;
  }
  static void WriteText(const std::string& p, const std::string& text) {
    std::string error;
    EXPECT_TRUE(platform::WriteFileDurably(p, text, false, error)) << error;
  }
  // Flips one bit inside the stored value of `key`, as a failing disk would.
  void FlipBitIn(const std::string& suffix, const std::string& value) {
    std::string text = ReadText(StorePath(suffix));
    const size_t at = text.find(value);
    ASSERT_NE(at, std::string::npos);
    text[at] ^= 0x01;
    WriteText(StorePath(suffix), text);
  }
  static int Errors(const LogCapture& log) {
    return static_cast<int>(std::count(log.levels.begin(), log.levels.end(), core::LogLevel::Error));
  }

  std::string folder;
  FaultyFileSystem files;
  double now = 1766484000.0;  // 2025-12-23 10:00 UTC
};

// The writer thread itself: coalescing behind the frame, and no write on the frame's thread.
using FilePrefsStoreThreads = FilePrefsStoreTest;

TEST_F(FilePrefsStoreTest, ValuesOfAnyBytesSurviveReopening) {
  // Holds a NUL, line ends and text shaped like the file's own checksum line, none of which may be
  // taken for structure when it is read back. The length is given because the string would
  // otherwise end at its first byte.
  const std::string binary("\0\xff\n\r CRC 00000000\n", 19);
  const std::string big(200000, 'x');
  {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    store->SetString("a", "first");
    store->Commit();
    store->SetString("a", "second");
    store->SetString("empty", "");
    store->SetString("key with\nnewline and 3 4\n", binary);
    store->SetString("big", big);
    store->SetString("gone", "soon");
    store->DeleteKey("gone");
    store->DeleteKey("never there");
    EXPECT_EQ(store->GetString("a"), "second") << "a value reads back at once, before any write";
  }
  LogCapture log;
  // What was set after the one Commit() was neither committed nor flushed, so finding it here
  // shows that closing a store writes what is pending.
  auto store = Open();
  EXPECT_EQ(store->GetString("a"), "second");
  EXPECT_EQ(store->GetString("empty"), "");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("key with\nnewline and 3 4\n"), binary);
  EXPECT_EQ(store->GetString("big"), big);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetString("gone"), std::nullopt);
  EXPECT_EQ(store->Problem(), SaveProblem::None);
  EXPECT_EQ(store->LoadedFrom(), "current");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_FALSE(AnyTemporaryFile());
}

TEST_F(FilePrefsStoreThreads, AFramesChangesGoOutInOneWriteOnTheWriterThreadAndFlushWaitsForIt) {
  auto store = Open();
  files.ForgetChanges();
  store->SetString("com.quillory.orvalith.myinfo", "first record");
  store->SetString("com.quillory.orvalith.myinfoex", "second record");
  EXPECT_TRUE(files.Changes().empty()) << "nothing reaches the disk before the frame hands it over";

  // A slow disk: were Flush not to wait, the file would not be there yet.
  files.SlowSyncs(std::chrono::milliseconds(20));
  store->Flush();
  EXPECT_EQ(files.RenamesOnto("/prefs.dat"), 1) << "both records in one write";
  EXPECT_EQ(OnDisk("com.quillory.orvalith.myinfo"), "first record");
  EXPECT_EQ(OnDisk("com.quillory.orvalith.myinfoex"), "second record");

  // Frames that save faster than the disk writes are coalesced; the newest values win.
  for (int frame = 1; frame <= 10; ++frame) {
    store->SetString("n", std::to_string(frame));
    store->Commit();
  }
  store->Flush();
  EXPECT_LT(files.RenamesOnto("/prefs.dat"), 1 + 10);
  EXPECT_EQ(OnDisk("n"), "10");
  for (const FaultyFileSystem::Change& change : files.Changes())
    EXPECT_NE(change.thread, platform::ThisThread()) << change.what << " " << change.path;
}

// Without a writer thread the frame's end writes: each commit is on the disk when it returns,
// with the same generations and the same atomic replace.
TEST_F(FilePrefsStoreTest, WithoutThreadsEachCommitIsOnTheDiskWhenItReturns) {
  if constexpr (platform::HasThreads) GTEST_SKIP() << "this build writes on the writer thread";
  auto store = Open();
  files.ForgetChanges();
  store->SetString("n", "1");
  EXPECT_TRUE(files.Changes().empty()) << "nothing reaches the disk before the frame's end";
  store->Commit();
  EXPECT_EQ(OnDisk("n"), "1");
  EXPECT_EQ(files.RenamesOnto("/prefs.dat"), 1);
  store->Commit();
  EXPECT_EQ(files.RenamesOnto("/prefs.dat"), 1) << "a frame without changes writes nothing";
  store->SetString("n", "2");
  store->Commit();
  EXPECT_EQ(OnDisk("n"), "2");
  EXPECT_EQ(OnDisk("n", ".prev"), "1") << "the generation before it is kept";
  EXPECT_FALSE(AnyTemporaryFile());
  for (const FaultyFileSystem::Change& change : files.Changes()) EXPECT_EQ(change.thread, platform::ThisThread());
}

#if !defined(__wasi__)  // WASI has no processes to start and kill
TEST_F(FilePrefsStoreTest, KillingTheGameAtAnyMomentLeavesTheOldOrANewerStore) {
  std::mt19937 random(12345);
  int newer = 0;
  int last = 0;
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A game saving both records every frame, as fast as it can.
      FilePrefsStore store(folder);
      const int start = std::stoi(store.GetString("n").value_or("0"));
      for (int n = start + 1;; ++n) {
        store.SetString("n", std::to_string(n));
        store.SetString("m", std::string(20000 + n % 5000, static_cast<char>('a' + n % 26)) + std::to_string(n));
        store.Commit();
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    LogCapture log;
    FilePrefsStore store(folder);
    for (size_t i = 0; i < log.lines.size(); ++i)
      EXPECT_EQ(log.levels[i], core::LogLevel::Info) << log.lines[i];
    const auto n = store.GetString("n");
    const auto m = store.GetString("m");
    if (!n) continue;  // killed before the first write
    ASSERT_TRUE(m);
    const int value = std::stoi(*n);
    EXPECT_GE(value, last) << "never an older store than one that was read before";
    if (value > last) ++newer;
    last = value;
    // "m" is the one set in the same frame as n: never a torn file, never half of a frame.
    const bool sameFrame = m->size() == 20000 + static_cast<size_t>(value % 5000) + n->size() && m->ends_with(*n);
    EXPECT_TRUE(sameFrame) << "round " << round << " n=" << *n;
  }
  EXPECT_GT(newer, 0);
  EXPECT_FALSE(platform::PathExists(StorePath(".bad-1")));
  EXPECT_FALSE(AnyTemporaryFile()) << "a killed write's temporary file is removed at start";
}
#endif

TEST_F(FilePrefsStoreTest, AFlippedBitInTheCurrentFileRestoresThePreviousGeneration) {
  {
    auto store = Open();
    store->SetString("k", "first value");
    store->Flush();
    store->SetString("k", "second value");
  }
  FlipBitIn("", "second value");
  const std::string damaged = ReadText(StorePath());
  {
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetString("k"), "first value");
    EXPECT_TRUE(store->Restored());
    EXPECT_EQ(store->LoadedFrom(), "previous");
    EXPECT_EQ(store->Problem(), SaveProblem::None);
    EXPECT_TRUE(log.Contains("FilePrefsStore::Load():: Unreadable store " + StorePath() + " (checksum"));
    EXPECT_TRUE(log.Contains("restored the previous generation"));
    EXPECT_EQ(ReadText(StorePath(".bad-1")), damaged) << "the damaged file is kept aside";
    EXPECT_FALSE(platform::PathExists(StorePath()));
    store->SetString("k", "third value");
  }
  EXPECT_EQ(OnDisk("k"), "third value");
  EXPECT_EQ(OnDisk("k", ".prev"), "first value") << "the good generation stays until a newer good one replaces it";
  EXPECT_FALSE(Open()->Restored());
}

TEST_F(FilePrefsStoreTest, DamageFallsBackThroughTheBackupsAndOnlyStartsEmptyWhenNoGoodCopyIsLeft) {
  {
    auto store = Open();
    store->SetString("k", "monday");
    store->Flush();  // also the day's backup
    store->SetString("k", "monday later");
    store->Flush();
    store->SetString("k", "monday evening");
  }
  FlipBitIn("", "monday evening");
  FlipBitIn(".prev", "monday later");
  {
    auto store = Open();
    EXPECT_EQ(store->GetString("k"), "monday");
    EXPECT_EQ(store->LoadedFrom(), "backup-2025-12-23");
    EXPECT_TRUE(store->Restored());
  }
  FlipBitIn(".backup-2025-12-23", "monday");
  LogCapture log;
  auto store = Open();
  EXPECT_FALSE(store->HasKey("k"));
  EXPECT_FALSE(store->Restored());
  EXPECT_TRUE(log.Contains("no good copy"));
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(platform::PathExists(StorePath(".bad-" + std::to_string(n)))) << n;
  EXPECT_EQ(store->Problem(), SaveProblem::None) << "damage is no reason to stop saving";
}

TEST_F(FilePrefsStoreTest, PermissionDeniedOnOpenKeepsTheFileAndRunsWithoutSaving) {
  {
    auto store = Open();
    store->SetString("k", "older");
    store->Flush();
    store->SetString("k", "newest");
  }
  const std::string before = ReadText(StorePath());
  const auto namesBefore = Names();
  // A file that cannot be opened may still be whole, unlike one with a wrong checksum. It is
  // therefore not renamed to ".bad-1", and saving stops so that the older values cannot replace
  // it.
  files.FailOpen(StorePath(), -EACCES, true);
  LogCapture log;
  {
    auto store = Open();
    EXPECT_EQ(store->Problem(), SaveProblem::Unreadable);
    EXPECT_EQ(store->ProblemDetail(), "Permission denied");
    EXPECT_FALSE(store->Restored()) << "nothing is damaged";
    EXPECT_EQ(store->GetString("k"), "older") << "the older generation is shown, never saved over the newest";
    store->SetString("k", "played without saving");
    store->Flush();
    files.Heal();  // readable again: the store still holds older values, so it goes on not saving
    store->SetString("k", "still not saved");
    store->Flush();
    EXPECT_EQ(store->Problem(), SaveProblem::Unreadable);
  }
  EXPECT_EQ(ReadText(StorePath()), before);
  EXPECT_EQ(Names(), namesBefore) << "nothing moved aside, nothing written";
  EXPECT_EQ(Errors(log), 1) << "said once";
  // A fresh store can read the file again and finds the last value saved before the trouble.
  EXPECT_EQ(Open()->GetString("k"), "newest");
}

TEST_F(FilePrefsStoreTest, AWriteThatFailsLeavesTheOldFileAndSavingResumesWhenTheCauseIsGone) {
  struct Case {
    const char* name;
    void (*inject)(FaultyFileSystem&);
    SaveProblem problem;
    const char* detail;
  };
  const Case cases[] = {
      {"read-only folder", [](FaultyFileSystem& f) { f.FailTemporaryFiles(-EACCES); }, SaveProblem::ReadOnly,
       "Permission denied"},
      {"read-only disk", [](FaultyFileSystem& f) { f.FailTemporaryFiles(-EROFS); }, SaveProblem::ReadOnly,
       "Read-only file system"},
      {"disk full in the middle of a write", [](FaultyFileSystem& f) { f.FailWritesAfter(40, -ENOSPC); },
       SaveProblem::DiskFull, "No space left on device"},
      {"I/O error", [](FaultyFileSystem& f) { f.FailTemporaryFiles(-EIO); }, SaveProblem::IoError,
       "Input/output error"},
      {"too many open files", [](FaultyFileSystem& f) { f.FailTemporaryFiles(-EMFILE); }, SaveProblem::IoError,
       "Too many open files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RemoveTree(folder);
    auto store = Open();
    store->SetString("k", "saved");
    store->Flush();
    const std::string before = ReadText(StorePath());
    LogCapture log;
    c.inject(files);
    store->SetString("k", "not yet saved");
    store->Flush();
    EXPECT_EQ(store->Problem(), c.problem);
    EXPECT_EQ(store->ProblemDetail(), c.detail);
    EXPECT_EQ(store->GetString("k"), "not yet saved") << "the game goes on with its values";
    store->SetString("k", "not saved either");
    store->Flush();
    EXPECT_EQ(ReadText(StorePath()), before);
    EXPECT_FALSE(AnyTemporaryFile());
    EXPECT_EQ(Errors(log), 1) << "told once per cause";

    files.Heal();
    store->Flush();  // tried again without a new change
    EXPECT_EQ(store->Problem(), SaveProblem::None);
    EXPECT_EQ(OnDisk("k"), "not saved either");
    EXPECT_TRUE(log.Contains("saving works again"));
  }
}

TEST_F(FilePrefsStoreTest, ASecondStoreOnTheSameFolderIsRefusedByTheLock) {
  auto first = Open();
  first->SetString("k", "first");
  first->Flush();
  LogCapture log;
  auto second = Open();
  EXPECT_EQ(second->Problem(), SaveProblem::SecondCopy);
  EXPECT_TRUE(log.Contains("in use by another copy of the game"));
  EXPECT_EQ(second->GetString("k"), "first") << "it reads what the first one saved";
  second->SetString("k", "second");
  second->Flush();
  EXPECT_EQ(OnDisk("k"), "first");
  first->SetString("k", "newer");
  first->Flush();
  EXPECT_EQ(OnDisk("k"), "newer");

  // The first copy saved after the second one read: the second never writes over that.
  first.reset();
  // The lock is free by now, but this copy loaded "first" while the disk holds "newer". Saving
  // would lose that, so it stays refused.
  second->SetString("k", "second again");
  second->Flush();
  EXPECT_EQ(second->Problem(), SaveProblem::SecondCopy);
  EXPECT_EQ(OnDisk("k"), "newer");
  second.reset();

  // One that read the very file the other left behind takes over once the other is gone.
  auto a = Open();
  auto b = Open();
  EXPECT_EQ(b->Problem(), SaveProblem::SecondCopy);
  a.reset();
  b->SetString("k", "taken over");
  // Here the file is still the one b loaded, so nothing is lost when b starts saving.
  b->Flush();
  EXPECT_EQ(b->Problem(), SaveProblem::None);
  EXPECT_EQ(OnDisk("k"), "taken over");
}

TEST_F(FilePrefsStoreTest, TheFirstWriteOfADayIsItsBackupAndTheNewestThreeAreKept) {
  auto store = Open();
  store->SetString("k", "day 0 morning");
  store->Flush();
  store->SetString("k", "day 0 evening");
  store->Flush();
  EXPECT_EQ(OnDisk("k", ".backup-2025-12-23"), "day 0 morning");
  for (int day = 1; day <= 4; ++day) {
    now += Day;
    store->SetString("k", "day " + std::to_string(day));
    store->Flush();
  }
  std::vector<std::string> backups;
  for (const auto& g : PrefsFile::List(platform::FileSystem::Native(), folder, "prefs.dat"))
    if (g.kind == PrefsFile::Kind::Backup) backups.push_back(g.name);
  EXPECT_EQ(backups, (std::vector<std::string>{"backup-2025-12-27", "backup-2025-12-26", "backup-2025-12-25"}));
  EXPECT_EQ(OnDisk("k", ".backup-2025-12-27"), "day 4");
  EXPECT_EQ(OnDisk("k", ".prev"), "day 3");
}

TEST_F(FilePrefsStoreTest, FilesBesideTheStoreAreWrittenWholeOnTheWriterThread) {
  auto store = Open();
  files.ForgetChanges();
  std::string where;
  ASSERT_TRUE(store->WriteBesideStore("orvalith-save.txt", "ORV1:x\n", where)) << where;
  EXPECT_EQ(where, platform::JoinPath(folder, "orvalith-save.txt"));
  EXPECT_EQ(ReadText(where), "ORV1:x\n");
  ASSERT_TRUE(store->WriteBesideStore("orvalith-save.txt", "ORV1:y\n", where));
  EXPECT_EQ(ReadText(where), "ORV1:y\n");
  for (const char* name : {"../elsewhere.txt", "", "a/b"}) EXPECT_FALSE(store->WriteBesideStore(name, "x", where)) << name;
  files.FailTemporaryFiles(-ENOSPC);
  EXPECT_FALSE(store->WriteBesideStore("orvalith-save.txt", "ORV1:z\n", where));
  EXPECT_EQ(where, "No space left on device");
  EXPECT_EQ(ReadText(platform::JoinPath(folder, "orvalith-save.txt")), "ORV1:y\n");
  // On the writer's thread where there is one (the portable build writes on the caller's).
  if constexpr (platform::HasThreads) {
    for (const FaultyFileSystem::Change& change : files.Changes()) EXPECT_NE(change.thread, platform::ThisThread());
  }
}

TEST_F(FilePrefsStoreTest, KeepAsideAppendsToTheRecoveryFileAndLeavesTheStore) {
  auto store = Open();
  store->SetString("k", "v");
  store->KeepAside("com.quillory.orvalith.myinfo", "not base64 !");
  store->KeepAside("second", std::string("\0\n", 2));
  // Read with the store still open and no flush, so KeepAside() must have written before it
  // returned.
  const std::string kept = ReadText(store->RecoveryPath());
  EXPECT_NE(kept.find("com.quillory.orvalith.myinfonot base64 !\n"), std::string::npos) << kept;
  // The heading line ends with the sizes of key and value, here 6 and 2. They are needed because
  // the two follow each other without a separator and may themselves contain newlines.
  EXPECT_NE(kept.find(std::string(" 6 2\nsecond\0\n\n", 14)), std::string::npos);
  EXPECT_EQ(kept.rfind("KEPT ", 0), 0u);
  store.reset();
  EXPECT_EQ(Open()->GetString("k"), "v");
}

TEST(MemoryPrefsStore, KeepsValuesAndWhatWasSetAside) {
  platform::MemoryPrefsStore store;
  store.SetString("a", "1");
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_EQ(store.GetString("a"), "1");
  store.DeleteKey("a");
  EXPECT_FALSE(store.GetString("a"));
  store.KeepAside("a", "x");
  ASSERT_EQ(store.KeptAside().size(), 1u);
  EXPECT_EQ(store.KeptAside()[0].second, "x");
  // One set and one delete; reading and keeping aside are not counted.
  EXPECT_EQ(store.Writes(), 2);
}

}  // namespace
