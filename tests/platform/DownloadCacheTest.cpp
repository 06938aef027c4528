#include <gtest/gtest.h>

#if !defined(__wasi__)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>

#include "platform/DownloadCache.h"
#include "platform/Paths.h"
#include "platform/Threads.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using platform::DownloadCache;

TEST(DownloadCache, KeepsBytesUnderAHashedNameMadeAtTheFirstStore) {
  TempFolder folder;
  DownloadCache cache(folder.String());
  const std::string url = "https://assets.example/android/main/main_7.zip?x=../../etc";
  EXPECT_FALSE(cache.Read(url, 1, 1000));
  EXPECT_FALSE(folder.Exists()) << "reading makes nothing";

  const std::string bytes("PK\x03\x04\0binary\n", 13);
  ASSERT_TRUE(cache.Store(url, 1, bytes));
  EXPECT_EQ(cache.Read(url, 1, 1000), bytes);
  EXPECT_FALSE(cache.Read(url, 2, 1000)) << "another cache version";
  EXPECT_FALSE(cache.Read(url, 1, 5)) << "longer than asked for";

  const auto files = folder.Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], DownloadCache::FileNameFor(url, 1));
  EXPECT_EQ(files[0].size(), 16u + 6u);
  EXPECT_EQ(files[0].find_first_not_of("0123456789abcdef"), 16u);

  cache.Remove(url, 1);
  EXPECT_TRUE(folder.Files().empty());
}

TEST(DownloadCache, AFileHoldingAnotherAddressIsNotAHit) {
  TempFolder folder;
  DownloadCache cache(folder.String());
  ASSERT_TRUE(cache.Store("http://a/1", 1, "first"));
  // Another address whose hash named the same file would find the first one's header.
  ASSERT_EQ(platform::RenamePath(folder.Path(DownloadCache::FileNameFor("http://a/1", 1)),
                                 folder.Path(DownloadCache::FileNameFor("http://b/2", 1))),
            0);
  EXPECT_FALSE(cache.Read("http://b/2", 1, 1000));
}

TEST(DownloadCache, AFailedStoreLeavesNothing) {
  TempFolder folder;
  ASSERT_EQ(platform::MakeFolders(folder.path), 0);
  LogCapture log;
  // The cache file's place is taken by a folder: the rename fails.
  ASSERT_EQ(platform::MakeFolders(folder.Path(DownloadCache::FileNameFor("http://a/1", 1) + "/x")), 0);
  DownloadCache cache(folder.String());
  EXPECT_FALSE(cache.Store("http://a/1", 1, "bytes"));
  EXPECT_TRUE(log.Contains("DownloadCache::Store():: cannot replace"));
  EXPECT_EQ(folder.Files().size(), 1u) << "no temporary file left";

  DownloadCache none("");
  EXPECT_FALSE(none.Store("http://a/1", 1, "bytes"));
  EXPECT_FALSE(none.Read("http://a/1", 1, 1000));
}

}  // namespace

namespace {

#if ORVALITH_THREADS && !defined(__wasi__)
// Two writers storing the same address over and over, one of them another process, while this
// one reads it back: every read finds one whole store or none, never a mix or a cut.
TEST(DownloadCacheThreads, WritersOfTheSameAddressNeverTearAReader) {
  TempFolder folder;
  const std::string url = "https://assets.example/android/main/main_7.zip";
  const std::string first(200000, 'a'), second(150000, 'b'), third(120000, 'c');
  constexpr int Stores = 150;
  ASSERT_TRUE(DownloadCache(folder.String()).Store(url, 1, first));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DownloadCache cache(folder.String());
    bool ok = true;
    for (int i = 0; i < Stores; ++i) ok = cache.Store(url, 1, i % 2 ? first : second) && ok;
    ::_exit(ok ? 0 : 1);
  }
  std::atomic<bool> writing = true;
  std::atomic<int> failedStores = 0;
  platform::Thread writer([&] {
    DownloadCache cache(folder.String());
    for (int i = 0; i < Stores; ++i)
      if (!cache.Store(url, 1, i % 2 ? second : third)) ++failedStores;
    writing = false;
  });
  DownloadCache reader(folder.String());
  int reads = 0, torn = 0;
  while (writing || reads < 300) {
    const auto bytes = reader.Read(url, 1, 1 << 20);
    ++reads;
    if (!bytes || (*bytes != first && *bytes != second && *bytes != third)) ++torn;
  }
  writer.join();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every store of the other process went through";
  EXPECT_EQ(failedStores, 0);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{DownloadCache::FileNameFor(url, 1)})) << "no temporary file left";
}
#endif

}  // namespace
