#include <gtest/gtest.h>


#include "platform/DownloadCache.h"
#include "platform/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using platform::DownloadCache;

TEST(DownloadCache, KeepsBytesUnderAHashedNameMadeAtTheFirstStore) {
  TempFolder folder;
  DownloadCache cache(folder.String());
  // The slashes and dots of the query would matter if the address itself became a path; the hashed
  // name contains none of it.
  const std::string url = "https://assets.example/android/main/main_7.zip?x=../../etc";
  EXPECT_FALSE(cache.Read(url, 1, 1000));
  EXPECT_FALSE(folder.Exists()) << "reading makes nothing";

  // The explicit length keeps the embedded NUL; without it the string would end after four bytes.
  const std::string bytes("PK\x03\x04\0binary\n", 13);
  ASSERT_TRUE(cache.Store(url, 1, bytes));
  EXPECT_EQ(cache.Read(url, 1, 1000), bytes);
  EXPECT_FALSE(cache.Read(url, 2, 1000)) << "another cache version";
  EXPECT_FALSE(cache.Read(url, 1, 5)) << "longer than asked for";

  const auto files = folder.Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], DownloadCache::FileNameFor(url, 1));
  EXPECT_EQ(files[0].size(), 16u + 6u);
  // 16 hex digits come first, and the six-character suffix starts with something that is no hex
  // digit.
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
