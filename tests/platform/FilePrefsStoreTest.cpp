#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/Crc32.h"
#include "platform/FilePrefsStore.h"
#include "platform/MemoryPrefsStore.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using platform::FilePrefsStore;

class FilePrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    folder = fs::temp_directory_path() / ("orvalith-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string StorePath() const { return (folder / FilePrefsStore::DefaultFileName).string(); }
  static std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
  }

  fs::path folder;
};

TEST_F(FilePrefsStoreTest, ValuesOfAnyBytesSurviveReopening) {
  const std::string binary("\0\xff\n\r CRC 00000000\n", 19);
  const std::string big(200000, 'x');
  {
    FilePrefsStore store(folder.string());
    EXPECT_FALSE(store.HasKey("a"));
    store.SetString("a", "first");
    store.SetString("a", "second");
    store.SetString("empty", "");
    store.SetString("key with\nnewline and 3 4\n", binary);
    store.SetString("big", big);
    store.SetString("gone", "soon");
    store.DeleteKey("gone");
    store.DeleteKey("never there");
    EXPECT_TRUE(store.LastSaveOk());
  }
  LogCapture log;
  FilePrefsStore store(folder.string());
  EXPECT_EQ(store.GetString("a"), "second");
  EXPECT_EQ(store.GetString("empty"), "");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("key with\nnewline and 3 4\n"), binary);
  EXPECT_EQ(store.GetString("big"), big);
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetString("gone"), std::nullopt);
  store.SetStrings({{"a", "third"}, {"both", "together"}});
  EXPECT_EQ(FilePrefsStore(folder.string()).GetString("both"), "together");
  EXPECT_EQ(FilePrefsStore(folder.string()).GetString("a"), "third");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(fs::exists(StorePath() + ".tmp"));
}

TEST_F(FilePrefsStoreTest, LeftoverTemporaryFileIsIgnoredAndReplaced) {
  {
    FilePrefsStore store(folder.string());
    store.SetString("k", "old");
  }
  WriteText(StorePath() + ".tmp", "ORVALITH-PREFS 1\n1\n1 3\nknew\nCRC deadbeef");  // a write cut short
  LogCapture log;
  FilePrefsStore store(folder.string());
  EXPECT_EQ(store.GetString("k"), "old");
  EXPECT_TRUE(log.lines.empty());
  store.SetString("k", "new");
  EXPECT_FALSE(fs::exists(StorePath() + ".tmp"));
  EXPECT_EQ(FilePrefsStore(folder.string()).GetString("k"), "new");
}

TEST_F(FilePrefsStoreTest, KillingTheWriterAtAnyMomentLeavesTheOldOrTheNewStore) {
  std::mt19937 random(12345);
  for (int round = 0; round < 25; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FilePrefsStore store(folder.string());
      const int start = std::stoi(store.GetString("n").value_or("0"));
      for (int n = start + 1;; ++n) {
        // Both keys change together in one write, so a mix of two states would show.
        store.SetStrings({{"n", std::to_string(n)},
                          {"m", std::string(20000 + n % 5000, static_cast<char>('a' + n % 26)) + std::to_string(n)}});
      }
    }
    ::usleep(static_cast<useconds_t>(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    LogCapture log;
    FilePrefsStore store(folder.string());
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    const auto n = store.GetString("n");
    const auto m = store.GetString("m");
    if (!n) continue;  // killed before the first write
    ASSERT_TRUE(m);
    const int value = std::stoi(*n);
    // "m" is the one written together with n: never a torn file, never half of a write.
    const bool sameWrite = m->size() == 20000 + static_cast<size_t>(value % 5000) + n->size() && m->ends_with(*n);
    EXPECT_TRUE(sameWrite) << "round " << round << " n=" << *n;
  }
  EXPECT_FALSE(fs::exists(StorePath() + ".bad-1"));
}

TEST_F(FilePrefsStoreTest, DamagedFileIsLoggedKeptAsideAndTreatedAsEmpty) {
  {
    FilePrefsStore store(folder.string());
    store.SetString("com.quillory.orvalith.myinfo", "AAEAAAD/////");
  }
  std::string text = ReadText(StorePath());
  text[text.size() / 2] ^= 0x20;
  WriteText(StorePath(), text);
  {
    LogCapture log;
    FilePrefsStore store(folder.string());
    EXPECT_FALSE(store.HasKey("com.quillory.orvalith.myinfo"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.levels[0], core::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].rfind("FilePrefsStore::Load():: Unreadable store", 0), 0u) << log.lines[0];
    EXPECT_EQ(ReadText(StorePath() + ".bad-1"), text);
    EXPECT_FALSE(fs::exists(StorePath()));
    store.SetString("k", "v");
  }
  WriteText(StorePath(), "garbage");
  LogCapture log;
  FilePrefsStore store(folder.string());
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(ReadText(StorePath() + ".bad-1"), text);
  EXPECT_EQ(ReadText(StorePath() + ".bad-2"), "garbage");
}

TEST(FilePrefsStoreFormat, DecodeRefusesEveryDamagedText) {
  const std::map<std::string, std::string> values = {{"a", "1"}, {"b\n", std::string("\0x", 2)}, {"c", ""}};
  const std::string good = FilePrefsStore::Encode(values);
  std::string error;
  ASSERT_EQ(FilePrefsStore::Decode(good, error), values) << error;
  ASSERT_EQ(FilePrefsStore::Decode(FilePrefsStore::Encode({}), error), (std::map<std::string, std::string>{}));
  for (size_t length = 0; length < good.size(); ++length)
    EXPECT_FALSE(FilePrefsStore::Decode(good.substr(0, length), error)) << length;

  auto withCrc = [](std::string body) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", core::Crc32(body));
    return body + "CRC " + hex + "\n";
  };
  const std::string damaged[] = {
      good + "x",
      "ORVALITH-PREFS 2" + good.substr(16),
      withCrc("ORVALITH-PREFS 1\n2\n1 1\na1\n1 1\na2\n"),  // key twice
      withCrc("ORVALITH-PREFS 1\n1\n1 1\na1\n1 1\nb2\n"),  // more entries than counted
      withCrc("ORVALITH-PREFS 1\n2\n1 1\na1\n"),           // fewer
      withCrc("ORVALITH-PREFS 1\n1\n1 5\na1\n"),           // length beyond the body
      withCrc("ORVALITH-PREFS 1\n1\n01 1\na1\n"),          // leading zero
      withCrc("ORVALITH-PREFS 1\n1\n-1 1\na1\n"),
      withCrc("ORVALITH-PREFS 1\n99999999999999\n"),
      withCrc("ORVALITH-PREFS 1\n1\n1 1\na1x"),           // entry not ended by a newline
  };
  for (const auto& text : damaged) EXPECT_FALSE(FilePrefsStore::Decode(text, error)) << text;
}

TEST_F(FilePrefsStoreTest, KeepAsideAppendsToTheRecoveryFileAndLeavesTheStore) {
  FilePrefsStore store(folder.string());
  store.SetString("k", "v");
  store.KeepAside("com.quillory.orvalith.myinfo", "not base64 !");
  store.KeepAside("second", std::string("\0\n", 2));
  const std::string kept = ReadText(store.RecoveryPath());
  EXPECT_NE(kept.find("com.quillory.orvalith.myinfonot base64 !\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find(std::string(" 6 2\nsecond\0\n\n", 14)), std::string::npos);
  EXPECT_EQ(kept.rfind("KEPT ", 0), 0u);
  EXPECT_EQ(FilePrefsStore(folder.string()).GetString("k"), "v");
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
  EXPECT_EQ(store.Writes(), 2);
}

}  // namespace
