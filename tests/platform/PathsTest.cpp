#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

namespace {

using namespace platform;

// The answers the standard library's paths gave for the same texts, which the game relied on.
TEST(Paths, TextOperationsAnswerAsTheStandardLibrariesPathsDid) {
  const struct {
    const char* folder;
    const char* name;
    const char* joined;
  } joins[] = {{"a", "b", "a/b"}, {"a/", "b", "a/b"}, {"", "b", "b"}, {"a", "/b", "/b"}, {"/", "b", "/b"}};
  for (const auto& c : joins) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;

  const struct {
    const char* path;
    const char* parent;
    const char* name;
    const char* extension;
  } parts[] = {{"a/b/c.json", "a/b", "c.json", ".json"}, {"c", "", "c", ""},       {"/c", "/", "c", ""},
               {"a/.hidden", "a", ".hidden", ""},         {"a/b.tar.gz", "a", "b.tar.gz", ".gz"}};
  for (const auto& c : parts) {
    EXPECT_EQ(ParentPath(c.path), c.parent) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(ExtensionOf(c.path), c.extension) << c.path;
  }

  const struct {
    const char* path;
    const char* normal;
  } normals[] = {{"a/./b/../c/", "a/c"}, {"/work//x/build/../assets", "/work/x/assets"}, {"../assets", "../assets"},
                 {"./assets", "assets"},  {"/..", "/"},                                {"a/..", "."},
                 {"", "."}};
  for (const auto& c : normals) EXPECT_EQ(NormalPath(c.path), c.normal) << c.path;
}

TEST(Paths, FoldersAreMadeListedAndRemovedWhole) {
  TempFolder folder;
  EXPECT_FALSE(PathExists(folder.path));
  ASSERT_EQ(MakeFolders(folder.Path("one/two/three")), 0);
  EXPECT_EQ(MakeFolders(folder.Path("one/two")), 0) << "a folder that is there already";
  EXPECT_TRUE(IsFolder(folder.Path("one/two/three")));
  std::string error;
  ASSERT_TRUE(platform::WriteFileDurably(folder.Path("one/file.txt"), "12345", false, error)) << error;
  EXPECT_TRUE(IsRegularFile(folder.Path("one/file.txt")));
  EXPECT_FALSE(IsFolder(folder.Path("one/file.txt")));
  EXPECT_EQ(FileSize(folder.Path("one/file.txt")), 5);
  EXPECT_EQ(FileSize(folder.Path("one/none.txt")), -ENOENT);
  EXPECT_EQ(MakeFolders(folder.Path("one/file.txt/below")), -ENOTDIR) << "a file stands in the way";
  int64_t modified = 0;
  EXPECT_TRUE(ModifiedTime(folder.Path("one/file.txt"), modified));
  EXPECT_GT(modified, 1600000000);
  EXPECT_EQ(ResizeFile(folder.Path("one/file.txt"), 2), 0);
  EXPECT_EQ(FileSize(folder.Path("one/file.txt")), 2);

  std::vector<std::string> names;
  ASSERT_EQ(ListFolder(folder.Path("one"), names), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"file.txt", "two"}));
  EXPECT_EQ(ListFolder(folder.Path("none"), names), -ENOENT);

  EXPECT_EQ(RenamePath(folder.Path("one/file.txt"), folder.Path("one/two/moved.txt")), 0);
  EXPECT_TRUE(PathExists(folder.Path("one/two/moved.txt")));
  EXPECT_EQ(RemoveFile(folder.Path("one/file.txt")), -ENOENT);
  EXPECT_EQ(RemoveTree(folder.Path("one")), 0);
  EXPECT_FALSE(PathExists(folder.Path("one")));
  EXPECT_EQ(RemoveTree(folder.Path("one")), 0) << "nothing to remove is no error";
}

}  // namespace
