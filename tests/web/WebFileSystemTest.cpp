#include "backend/web/WebFileSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <string>

#include "platform/FilePrefsStore.h"

namespace {

// localStorage as a map: every Set or Remove of one name is whole. A page closed mid-save is
// a storage that stops taking writes after a number of them; a full quota refuses them.
class MapStorage : public backend::KeyValueStorage {
 public:
  bool Get(std::string_view name, std::string& value) override {
    auto it = values.find(std::string(name));
    if (it == values.end()) return false;
    value = it->second;
    return true;
  }
  int Set(std::string_view name, std::string_view value) override {
    if (refusal != 0) return refusal;
    if (Closed()) return 0;  // the page is gone: nothing more arrives
    values[std::string(name)] = std::string(value);
    return 0;
  }
  int Remove(std::string_view name) override {
    if (Closed()) return 0;
    values.erase(std::string(name));
    return 0;
  }
  void Names(std::string_view prefix, std::vector<std::string>& names) override {
    for (const auto& [name, value] : values)
      if (std::string_view(name).starts_with(prefix)) names.push_back(name);
  }
  bool Closed() { return writesLeft >= 0 && writesLeft-- == 0 ? (closed = true) : closed; }

  std::map<std::string, std::string> values;
  int writesLeft = -1;  // -1: never closes
  bool closed = false;
  int refusal = 0;
};

constexpr const char* Folder = "/save";

std::unique_ptr<platform::FilePrefsStore> OpenStore(backend::WebFileSystem& files) {
  platform::FilePrefsStore::Options options;
  options.files = &files;
  options.clock = [] { return 1766457600.0; };
  return std::make_unique<platform::FilePrefsStore>(Folder, std::move(options));
}

std::optional<std::string> ValueAfterRestart(MapStorage& storage) {
  storage.writesLeft = -1;
  storage.closed = false;
  backend::WebFileSystem files(storage, "orvalith:", true);
  return OpenStore(files)->GetString("n");
}

}  // namespace

TEST(WebFileSystemTest, TheStoreKeepsItsGenerationsUnderPrefixedNames) {
  MapStorage storage;
  {
    backend::WebFileSystem files(storage, "orvalith:", true);
    auto store = OpenStore(files);
    store->SetString("n", "1");
    store->Flush();
    store->SetString("n", "2");
    store->Flush();
  }
  EXPECT_TRUE(storage.values.count("orvalith:/save/prefs.dat"));
  EXPECT_TRUE(storage.values.count("orvalith:/save/prefs.dat.prev")) << "the replaced file is kept";
  for (const auto& [name, value] : storage.values) EXPECT_TRUE(name.starts_with("orvalith:/save/")) << name;
  EXPECT_EQ(ValueAfterRestart(storage), "2");
}

TEST(WebFileSystemTest, APageClosedAtAnyMomentOfASaveKeepsTheLastSaveOrTheNewOne) {
  // The page goes away after every possible number of storage writes of the second save.
  for (int writes = 0; writes < 40; ++writes) {
    MapStorage storage;
    {
      backend::WebFileSystem files(storage, "orvalith:", true);
      auto store = OpenStore(files);
      store->SetString("n", "1");
      store->Flush();
      storage.writesLeft = writes;
      store->SetString("n", "2");
      store->Flush();
      store.reset();
    }
    const bool finished = !storage.closed;
    const std::optional<std::string> n = ValueAfterRestart(storage);
    ASSERT_TRUE(n.has_value()) << "closed after " << writes << " writes";
    EXPECT_TRUE(*n == "1" || *n == "2") << *n;
    if (finished) {
      EXPECT_EQ(*n, "2");
    }
  }
}

TEST(WebFileSystemTest, AFullQuotaIsTheSaveProblemOfAFullDisk) {
  MapStorage storage;
  backend::WebFileSystem files(storage, "orvalith:", true);
  auto store = OpenStore(files);
  store->SetString("n", "1");
  store->Flush();
  storage.refusal = -ENOSPC;
  store->SetString("n", "2");
  store->Flush();
  EXPECT_EQ(store->Problem(), platform::SaveProblem::DiskFull);
  storage.refusal = 0;
  store->SetString("n", "3");
  store->Flush();
  EXPECT_EQ(store->Problem(), platform::SaveProblem::None) << "saving resumes once there is room";
  store.reset();
  EXPECT_EQ(ValueAfterRestart(storage), "3");
}

TEST(WebFileSystemTest, WithoutTheLockATabReadsTheSaveButNeverWritesIt) {
  MapStorage storage;
  {
    backend::WebFileSystem files(storage, "orvalith:", true);
    auto store = OpenStore(files);
    store->SetString("n", "1");
    store->Flush();
  }
  const auto before = storage.values;
  {
    backend::WebFileSystem files(storage, "orvalith:", false);
    auto second = OpenStore(files);
    EXPECT_EQ(second->GetString("n"), "1");
    EXPECT_EQ(second->Problem(), platform::SaveProblem::SecondCopy);
    second->SetString("n", "2");
    second->Flush();
  }
  EXPECT_EQ(storage.values, before);
}

TEST(WebFileSystemTest, FilesReadBackWhatWasWrittenAndListTheirFolder) {
  MapStorage storage;
  backend::WebFileSystem files(storage, "p:", true);
  EXPECT_EQ(platform::FileSystem::WriteNew(files, "/a/x", std::string("b\0c", 3)), 0);
  EXPECT_EQ(platform::FileSystem::WriteNew(files, "/a/x", "again"), -EEXIST);
  EXPECT_EQ(platform::FileSystem::Append(files, "/a/x", "d"), 0);
  std::string text;
  EXPECT_EQ(platform::FileSystem::ReadWhole(files, "/a/x", text), 0);
  EXPECT_EQ(text, std::string("b\0cd", 4));
  EXPECT_EQ(platform::FileSystem::ReadWhole(files, "/a/none", text), -ENOENT);
  EXPECT_EQ(files.Rename("/a/x", "/a/y"), 0);
  EXPECT_EQ(files.Rename("/a/x", "/a/z"), -ENOENT);
  platform::FileSystem::WriteNew(files, "/a/sub/deeper", "e");
  std::vector<std::string> names;
  files.List("/a", names);
  EXPECT_EQ(names, std::vector<std::string>{"y"});
  EXPECT_EQ(files.Remove("/a/y"), 0);
  EXPECT_FALSE(files.Exists("/a/y"));
}
