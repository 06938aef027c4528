#include <gtest/gtest.h>

#include "engine/AssetBundle.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace {

using engine::AssetBundle;

std::vector<std::pair<std::string, std::string>> Entries(int count, size_t bytes) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < count; ++i) {
    std::string content(bytes, '\0');
    for (size_t b = 0; b < bytes; ++b) content[b] = static_cast<char>((b * 7919 + static_cast<size_t>(i) * 31) % 251);
    entries.emplace_back("Data/e" + std::to_string(i) + ".bin", std::move(content));
  }
  return entries;
}

TEST(AssetBundle, AnArchiveOfMoreEntriesThanTheLimitIsRefusedUnread) {
  LogCapture log;
  const std::string archive = test_files::MakeZip(Entries(21, 0));
  EXPECT_EQ(AssetBundle::DeclaredEntryCount(archive), 21);
  EXPECT_EQ(AssetBundle::DeclaredEntryCount("not an archive"), -1);

  auto refused = AssetBundle::BeginOpen("many", archive, 1 << 20, 20);
  EXPECT_TRUE(refused->IsDone()) << "refused before a step";
  std::string error;
  EXPECT_EQ(refused->Take(&error), nullptr);
  EXPECT_EQ(error, "Package data damaged: more entries than a package may hold");
  EXPECT_EQ(error.find_first_of("0123456789"), std::string::npos) << "no number for the error table to take for a status";
  EXPECT_TRUE(log.Contains("AssetBundle.Open():: many declares 21 entries; a package holds at most 20"));

  auto bundle = AssetBundle::Open("enough", archive, 1 << 20, &error, 21);
  ASSERT_NE(bundle, nullptr) << error;
  EXPECT_EQ(bundle->EntryCount(), 21u);
}

TEST(AssetBundle, OpeningGoesASliceAtATime) {
  const auto entries = Entries(10, 40 * 1024);
  const std::string archive = test_files::MakeZip(entries);
  auto opening = AssetBundle::BeginOpen("slices", archive, 1 << 20);
  ASSERT_FALSE(opening->IsDone());
  // Three looks a step: ten declared sizes, then ten entries unpacked, in seven steps.
  int steps = 1;
  while (!opening->Step(static_cast<size_t>(-1), 3)) ++steps;
  EXPECT_EQ(steps, 7);
  std::string error;
  auto bundle = opening->Take(&error);
  ASSERT_NE(bundle, nullptr) << error;
  EXPECT_EQ(bundle->EntryCount(), 10u);
  EXPECT_EQ(bundle->UnpackedBytes(), 10u * 40 * 1024);
  EXPECT_EQ(*bundle->LoadBytes("e7"), entries[7].second);

  // A byte budget stops a step inside an entry, and the next one goes on where it stopped.
  auto byBytes = AssetBundle::BeginOpen("bytes", archive, 1 << 20);
  while (!byBytes->Step(1, 1000)) {}
  ASSERT_NE(byBytes->Take(&error), nullptr) << error;

  const std::string large = test_files::MakeZip(Entries(1, 200 * 1024));
  auto counting = AssetBundle::BeginOpen("counting", large, 1 << 20);
  steps = 0;
  while (!counting->Step(1, 1000)) ++steps;
  EXPECT_GE(steps, 3) << "a 200 KiB entry read in pieces of at most 64 KiB";
  auto one = counting->Take(&error);
  ASSERT_NE(one, nullptr) << error;
  EXPECT_EQ(*one->LoadBytes("e0"), Entries(1, 200 * 1024)[0].second);
}

TEST(AssetBundle, TheUnpackedLimitHoldsAcrossSlices) {
  const std::string archive = test_files::MakeZip(Entries(4, 3000));
  auto opening = AssetBundle::BeginOpen("limit", archive, 10000);
  while (!opening->Step(1, 1)) {}
  std::string error;
  EXPECT_EQ(opening->Take(&error), nullptr);
  EXPECT_EQ(error, "Package data unpacks past the limit of 10000 bytes");
}

}  // namespace
