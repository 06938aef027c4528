#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"
#include "platform/Threads.h"

namespace platform {

class FileSystem;

/// The thread that writes the preference store's file behind the frame. The frame hands over
/// whole sets of values and goes on; the thread writes the newest set (a set replaced before
/// its write began is skipped), each atomically: a new file under a unique temporary name in
/// the same folder, flushed, the current file renamed to the previous generation, the new one
/// renamed over it, the folder flushed. The first write of a day is also kept as that day's
/// backup, and only the newest backups stay. It writes only while it holds the folder's lock;
/// without the lock it tries again at each write and takes over only while the file is still
/// the one this copy read, so it never replaces newer progress of another copy.
///
/// Without threads (ORVALITH_THREADS 0) the same writes happen on the caller's thread: Submit
/// writes the set at once (the store submits at the frame's end), and Wait has nothing to wait for.
class PrefsWriter {
 public:
  using Values = std::map<std::string, std::string>;

  /// Where the store stands when the thread starts.
  struct Start {
    std::string folder;
    std::string fileName;
    /// The lock file's descriptor (-1 when it could not be opened), and 0 when it is locked,
    /// else -errno (-EWOULDBLOCK while another copy holds it).
    int lockFd = -1;
    int lockCode = 0;
    /// The current file's bytes as the store read them; nothing when there was none.
    std::optional<std::string> currentText;
    /// Set when nothing may be written this run, with the error (-errno).
    SaveProblem neverSave = SaveProblem::None;
    int neverSaveCode = 0;
  };

  /// The outcome of the last write: the problem (None after a good write) and its -errno.
  struct Status {
    SaveProblem problem = SaveProblem::None;
    int code = 0;
    /// -errno of the last daily backup that could not be written; 0 when fine.
    int backupCode = 0;
  };

  PrefsWriter(FileSystem& files, Start start);
  /// Writes what was handed over, stops the thread and lets go of the lock.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  /// Copies the values to write, reusing the buffers of an earlier copy; returns at once.
  /// `day` (from 1970-01-01) names the day's backup.
  void Submit(const Values& values, int64_t day);
  /// Waits until everything submitted has been written or has failed.
  void Wait();
  /// Replaces (or appends to) a file on the writer's thread and waits for it. 0 or -errno.
  int WriteBeside(const std::string& path, const std::string& text, bool append);

  SaveProblem Problem() const { return problem.load(std::memory_order_acquire); }
  /// Changes whenever the status does, so a caller can notice news cheaply.
  uint32_t Version() const { return version.load(std::memory_order_acquire); }
  Status GetStatus() const;

  /// -errno to the problem it means for saving.
  static SaveProblem Classify(int code);

 private:
  struct SideJob {
    const std::string* path;
    const std::string* text;
    bool append;
    bool done = false;
    int result = 0;
  };

  void Run();
  // The newest set submitted becomes the one being written; its number. Under `mutex`.
  uint64_t TakeNewest(int64_t& day);
  // The outcome of write `number` becomes the status. Under `mutex`.
  void Publish(const Status& outcome, uint64_t number);
  Status WriteStore(int64_t day);
  Status TakeOver();
  int WriteBackup(int64_t day);
  int DoSide(const SideJob& job);
  std::string TempPath();

  FileSystem& files;
  const std::string folder;
  const std::string fileName;
  const std::string path;
  const std::string previousPath;
  const std::string lockPath;

  // Shared with the caller's thread, under `mutex`.
  mutable Mutex mutex;
  Condition wake;
  Condition done;
  Values pending;
  int64_t pendingDay = 0;
  uint64_t submitted = 0;
  uint64_t taken = 0;
  uint64_t finished = 0;
  std::deque<SideJob*> sideJobs;
  bool stopping = false;
  Status status;
  std::atomic<SaveProblem> problem{SaveProblem::None};
  std::atomic<uint32_t> version{0};

  // The writer thread's own.
  Values writing;
  std::string text;
  int lockFd;
  bool lockHeld;
  std::optional<std::string> currentText;
  SaveProblem neverSave;
  int neverSaveCode;
  uint64_t tempCounter = 0;
  int64_t lastBackupDay = INT64_MIN;

#if ORVALITH_THREADS
  Thread thread;
#endif
};

}  // namespace platform
