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
///   files.FailSyncs(-EIO);                  // flushes of temporary files fail
///   files.FailNextRenameOnto("/prefs.dat", -EIO);  // the last step of a write fails
///   files.Heal();                           // and the cause goes away
class FaultyFileSystem : public platform::FileSystem {
 public:
  /// One change to the disk: "create", "write", "sync", "rename", "link", "remove"; `path` is
  /// the file changed (a rename's or a link's new name), `from` a rename's or a link's old one.
  struct Change {
    std::string what;
    std::string path;
    platform::ThreadId thread;
    std::string from;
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
  /// Flushes of temporary files fail with `error`.
  void FailSyncs(int error) {
    platform::Lock hold(mutex);
    syncError = error;
  }
  /// The next rename onto a path ending in `suffix` fails with `error`, nothing renamed.
  void FailNextRenameOnto(std::string suffix, int error) {
    platform::Lock hold(mutex);
    renameFaults.push_back({std::move(suffix), error, false});
  }
  /// Hard links fail with `error` (-EPERM: a file system without them).
  void FailLinks(int error) {
    platform::Lock hold(mutex);
    linkError = error;
  }
  /// No more faults.
  void Heal() {
    platform::Lock hold(mutex);
    openFaults.clear();
    renameFaults.clear();
    writeError = 0;
    syncError = 0;
    linkError = 0;
  }
  /// Every flush to the disk takes this long, so a caller that does not wait for a write shows.
  void SlowSyncs(std::chrono::milliseconds delay) { syncDelay = delay; }
  /// Flushes wait until ReleaseSyncs(), so what is handed over meanwhile meets a write in flight
  /// whatever the machine's speed.
  void HoldSyncs() {
    platform::Lock hold(gateMutex);
    syncsHeld = true;
  }
  void ReleaseSyncs() {
    {
      platform::Lock hold(gateMutex);
      syncsHeld = false;
    }
    gate.notify_all();
  }
  /// Waits until a flush is held at the gate.
  void WaitForAHeldSync() {
    platform::Lock hold(gateMutex);
    gate.wait(hold, [this] { return syncsWaiting > 0; });
  }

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
  long Read(int fd, char* buffer, size_t size) override {
    const long got = real.Read(fd, buffer, size);
    if (got > 0) bytesRead += static_cast<size_t>(got);
    return got;
  }
  /// Bytes read through this layer so far.
  size_t BytesRead() const { return bytesRead.load(); }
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
      const std::string& path = open[fd].path;
      if (syncError != 0 && path.find(TemporaryPart) != std::string::npos) return syncError;
      Record("sync", path);
    }
    platform::SleepFor(syncDelay.load());
    {
      platform::Lock hold(gateMutex);
      ++syncsWaiting;
      gate.notify_all();
      gate.wait(hold, [this] { return !syncsHeld; });
      --syncsWaiting;
    }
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
      for (auto f = renameFaults.begin(); f != renameFaults.end(); ++f)
        if (std::string_view(to).ends_with(f->path)) {
          const int error = f->error;
          renameFaults.erase(f);
          return error;
        }
      Record("rename", to, from);
    }
    return real.Rename(from, to);
  }
  int Link(const std::string& from, const std::string& to) override {
    {
      platform::Lock hold(mutex);
      if (linkError != 0) return linkError;
      Record("link", to, from);
    }
    return real.Link(from, to);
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

  void Record(const char* what, const std::string& path, const std::string& from = {}) {
    changes.push_back({what, path, platform::ThisThread(), from});
  }

  platform::FileSystem& real = platform::FileSystem::Native();
  mutable platform::Mutex mutex;
  std::vector<OpenFault> openFaults;
  std::vector<OpenFault> renameFaults;
  size_t writeLimit = 0;
  int writeError = 0;
  int syncError = 0;
  int linkError = 0;
  std::atomic<std::chrono::milliseconds> syncDelay{std::chrono::milliseconds(0)};
  std::atomic<size_t> bytesRead{0};
  platform::Mutex gateMutex;
  platform::Condition gate;
  bool syncsHeld = false;
  int syncsWaiting = 0;
  std::map<int, OpenFile> open;
  std::vector<Change> changes;
};
