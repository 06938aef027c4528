#pragma once
#include <map>
#include <string>
#include <vector>

#include "backend/web/KeyValueStorage.h"
#include "platform/FileSystem.h"
#include "platform/Threads.h"

namespace backend {

/// The file layer of the preference store over a storage of atomically written names (the
/// browser's localStorage), so the store's own generations, temporary files, flushes and
/// renames run unchanged in the browser. A file is one name ("<prefix><path>"): what is
/// written to it reaches the storage when it is flushed (or closed), a rename copies the value
/// under the new name before the old one goes, so a page closed at any moment leaves the last
/// flushed file or the one before it whole. Folders exist as soon as anything is asked of them.
///
/// One page writes at a time: `lockHeld` says whether this page holds the browser's lock of
/// the game (taken before the module starts); without it every lock is refused, as a second
/// copy of the game on the desktop is.
///
/// Several stores may share it (the save, the test store's and the game service's records):
/// where the build has threads (its checks on the desktop), their writer threads take turns.
class WebFileSystem final : public platform::FileSystem {
 public:
  WebFileSystem(KeyValueStorage& storage, std::string prefix, bool lockHeld);

  int Open(const std::string& path, int flags, int mode) override;
  long Read(int fd, char* buffer, size_t size) override;
  long Write(int fd, const char* data, size_t size) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int Lock(int fd) override;
  int MakeFolders(const std::string& path) override;
  int List(const std::string& folder, std::vector<std::string>& names) override;

  /// Whether a file of this path exists (in the storage).
  bool Exists(const std::string& path);

 private:
  struct OpenFile {
    std::string path;
    std::string content;
    size_t position = 0;
    bool writable = false, changed = false, folder = false;
  };
  std::string Key(const std::string& path) const { return prefix + path; }
  OpenFile* Find(int fd);
  int Store(OpenFile& file);

  KeyValueStorage& storage;
  std::string prefix;
  bool lockHeld;
  int nextFd = 3;
  std::map<int, OpenFile> open;
  std::vector<std::string> names;  // working list
  platform::Mutex guard;  // held through every call
};

}  // namespace backend
