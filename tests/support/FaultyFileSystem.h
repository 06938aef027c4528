#pragma once
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Threads.h"

/// The real files with faults on cue, as a player's machine meets them, and a record of every
/// change to the disk with the thread that made it.
///
///   FaultyFileSystem files;
///   files.FailTemporaryFiles(-EACCES);       // writes fail as in a read-only folder
///   files.FailWritesAfter(100, -ENOSPC);    // or after 100 bytes of a temporary file
///   files.Heal();                           // and the cause goes away
class FaultyFileSystem : public platform::FileSystem {
 public:
  /// One change to the disk: "create", "write", "sync", "rename", "remove".
  struct Change {
    std::string what;
    std::string path;
    platform::ThreadId thread;
  };

  /// Opens of this very path fail with `error` (-errno): those that write (create, write,
  /// append) or, with `reading`, those that only read.
  void FailOpen(std::string path, int error, bool reading = false) {
    platform::Lock hold(mutex);
    openFaults.push_back({std::move(path), error, reading});
  }
  /// Temporary files (every write of the store goes through one) cannot be made: `error`.
  void FailTemporaryFiles(int error) { FailOpen(TemporaryPart, error); }
  /// A temporary file (".tmp-") takes `bytes` at most; the write past them fails with `error`.
  void FailWritesAfter(size_t bytes, int error) {
    platform::Lock hold(mutex);
    writeLimit = bytes;
    writeError = error;
  }
  /// No more faults.
  void Heal() {
    platform::Lock hold(mutex);
    openFaults.clear();
    writeError = 0;
  }
  /// Every flush to the disk takes this long, so a caller that does not wait for a write shows.
  void SlowSyncs(std::chrono::milliseconds delay) { syncDelay = delay; }

  std::vector<Change> Changes() const {
    platform::Lock hold(mutex);
    return changes;
  }
  void ForgetChanges() {
    platform::Lock hold(mutex);
    changes.clear();
  }
  /// Renames onto a path ending in `suffix`: each is one finished write of that file.
  int RenamesOnto(std::string_view suffix) const {
    platform::Lock hold(mutex);
    int n = 0;
    for (const Change& c : changes)
      if (c.what == "rename" && std::string_view(c.path).ends_with(suffix)) ++n;
    return n;
  }

  int Open(const std::string& path, int flags, int mode) override {
    const bool writes = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
    {
      platform::Lock hold(mutex);
      for (const OpenFault& f : openFaults)
        if ((f.path == TemporaryPart ? path.find(TemporaryPart) != std::string::npos : path == f.path) &&
            (writes || f.reading))
          return f.error;
    }
    const int fd = real.Open(path, flags, mode);
    platform::Lock hold(mutex);
    if (fd >= 0) {
      open[fd] = {path, 0};
      // Taking the lock creates its file once; it is not a save.
      if ((flags & O_CREAT) && !path.ends_with(".lock")) Record("create", path);
    }
    return fd;
  }
  long Read(int fd, char* buffer, size_t size) override { return real.Read(fd, buffer, size); }
  long Write(int fd, const char* data, size_t size) override {
    {
      platform::Lock hold(mutex);
      OpenFile& file = open[fd];
      Record("write", file.path);
      if (writeError != 0 && file.path.find(TemporaryPart) != std::string::npos) {
        if (file.written >= writeLimit) return writeError;
        size = std::min(size, writeLimit - file.written);
      }
      file.written += size;
    }
    return real.Write(fd, data, size);
  }
  int Sync(int fd) override {
    {
      platform::Lock hold(mutex);
      Record("sync", open[fd].path);
    }
    platform::SleepFor(syncDelay.load());
    return real.Sync(fd);
  }
  int Close(int fd) override {
    {
      platform::Lock hold(mutex);
      open.erase(fd);
    }
    return real.Close(fd);
  }
  int Rename(const std::string& from, const std::string& to) override {
    {
      platform::Lock hold(mutex);
      Record("rename", to);
    }
    return real.Rename(from, to);
  }
  int Remove(const std::string& path) override {
    {
      platform::Lock hold(mutex);
      Record("remove", path);
    }
    return real.Remove(path);
  }
  int Lock(int fd) override { return real.Lock(fd); }
  int MakeFolders(const std::string& path) override { return real.MakeFolders(path); }
  int List(const std::string& folder, std::vector<std::string>& names) override { return real.List(folder, names); }

 private:
  static constexpr const char* TemporaryPart = ".tmp-";

  struct OpenFault {
    std::string path;
    int error;
    bool reading;
  };
  struct OpenFile {
    std::string path;
    size_t written;
  };

  void Record(const char* what, const std::string& path) { changes.push_back({what, path, platform::ThisThread()}); }

  platform::FileSystem& real = platform::FileSystem::Native();
  mutable platform::Mutex mutex;
  std::vector<OpenFault> openFaults;
  size_t writeLimit = 0;
  int writeError = 0;
  std::atomic<std::chrono::milliseconds> syncDelay{std::chrono::milliseconds(0)};
  std::map<int, OpenFile> open;
  std::vector<Change> changes;
};
