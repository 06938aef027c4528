#include "platform/PrefsWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PrefsFile.h"

namespace platform {
namespace {

std::string Join(const std::string& folder, const std::string& name) {
  return JoinPath(folder, name);
}

// Assigns value by value when both hold the same keys, so the strings keep their buffers and
// a warm store copies without allocating.
void CopyValues(const PrefsWriter::Values& from, PrefsWriter::Values& to) {
  // The sizes are compared first because this form of std::equal would run past the end of a
  // shorter `to`.
  const bool sameKeys = from.size() == to.size() &&
                        std::equal(from.begin(), from.end(), to.begin(), [](const auto& a, const auto& b) {
                          return a.first == b.first;
                        });
  if (!sameKeys) {
    to = from;
    return;
  }
  // Both maps iterate in key order, so equal keys stand at equal positions and one walk pairs
  // them.
  auto out = to.begin();
  for (const auto& entry : from) (out++)->second.assign(entry.second);
}

}  // namespace

PrefsWriter::PrefsWriter(FileSystem& fileSystem, Start start)
    : files(fileSystem),
      folder(std::move(start.folder)),
      fileName(std::move(start.fileName)),
      path(Join(folder, fileName)),
      previousPath(path + ".prev"),
      lockPath(path + ".lock"),
      lockFd(start.lockFd),
      lockHeld(start.lockCode == 0),
      currentText(std::move(start.currentText)),
      neverSave(start.neverSave),
      neverSaveCode(start.neverSaveCode) {
  if (neverSave != SaveProblem::None) status = {neverSave, neverSaveCode, 0};
  else if (!lockHeld) status = {Classify(start.lockCode), start.lockCode, 0};
  problem.store(status.problem, std::memory_order_release);
#if ORVALITH_THREADS
  thread = Thread([this] { Run(); });
#endif
}

PrefsWriter::~PrefsWriter() {
  {
    Lock hold(mutex);
    stopping = true;
  }
  wake.notify_one();
#if ORVALITH_THREADS
  thread.join();
#endif
  if (lockFd >= 0) files.Close(lockFd);
}

void PrefsWriter::Submit(const Values& values, int64_t day) {
  {
    Lock hold(mutex);
    CopyValues(values, pending);
    pendingDay = day;
    ++submitted;
  }
#if ORVALITH_THREADS
  wake.notify_one();
#else
  // No writer thread: the write is made now, at the frame's end, the same write the thread makes.
  int64_t writingDay = 0;
  const uint64_t number = TakeNewest(writingDay);
  Publish(WriteStore(writingDay), number);
#endif
}

void PrefsWriter::Wait() {
  Lock hold(mutex);
  done.wait(hold, [this] { return finished == submitted; });
}

int PrefsWriter::WriteBeside(const std::string& target, const std::string& contents, bool append) {
  SideJob job{&target, &contents, append};
#if ORVALITH_THREADS
  Lock hold(mutex);
  sideJobs.push_back(&job);
  wake.notify_one();
  done.wait(hold, [&job] { return job.done; });
  return job.result;
#else
  return DoSide(job);
#endif
}

PrefsWriter::Status PrefsWriter::GetStatus() const {
  Lock hold(mutex);
  return status;
}

// Expects a negative errno, such as -ENOSPC for DiskFull. Zero would fall through to IoError, so
// it is asked only after a failure.
SaveProblem PrefsWriter::Classify(int code) {
  switch (-code) {
    case EACCES:
    case EPERM:
    case EROFS: return SaveProblem::ReadOnly;
    case ENOSPC:
    case EDQUOT: return SaveProblem::DiskFull;
    case EWOULDBLOCK: return SaveProblem::SecondCopy;
    default: return SaveProblem::IoError;
  }
}

uint64_t PrefsWriter::TakeNewest(int64_t& day) {
  // The newest set only: whatever was submitted before it is replaced by it.
  std::swap(pending, writing);
  day = pendingDay;
  taken = submitted;
  return taken;
}

void PrefsWriter::Publish(const Status& outcome, uint64_t number) {
  if (outcome.problem != status.problem || outcome.code != status.code || outcome.backupCode != status.backupCode) {
    status = outcome;
    problem.store(outcome.problem, std::memory_order_release);
    version.fetch_add(1, std::memory_order_acq_rel);
  }
  finished = number;
}

void PrefsWriter::Run() {
  Lock hold(mutex);
  for (;;) {
    wake.wait(hold, [this] { return stopping || !sideJobs.empty() || taken != submitted; });
    if (!sideJobs.empty()) {
      SideJob* job = sideJobs.front();
      sideJobs.pop_front();
      hold.unlock();
      const int result = DoSide(*job);
      hold.lock();
      job->result = result;
      job->done = true;
      done.notify_all();
      continue;
    }
    if (taken != submitted) {
      int64_t day = 0;
      const uint64_t writingNumber = TakeNewest(day);
      hold.unlock();
      const Status outcome = WriteStore(day);
      hold.lock();
      Publish(outcome, writingNumber);
      done.notify_all();
      continue;
    }
    if (stopping) return;
  }
}

// The process id separates running copies and the counter separates writes of one copy, giving for
// example NAME.tmp-4312-1, then NAME.tmp-4312-2.
std::string PrefsWriter::TempPath() {
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter);
}

// The new file is complete under its temporary name before the current one is touched. If the
// process dies between the two renames, NAME is missing but NAME.prev holds the last file.
PrefsWriter::Status PrefsWriter::WriteStore(int64_t day) {
  if (neverSave != SaveProblem::None) return {neverSave, neverSaveCode, 0};
  if (!lockHeld) {
    const Status lock = TakeOver();
    if (lock.problem != SaveProblem::None) return lock;
  }
  PrefsFile::EncodeInto(writing, text);
  const std::string temp = TempPath();
  int result = FileSystem::WriteNew(files, temp, text);
  if (result < 0) return {Classify(result), result, status.backupCode};
  result = files.Rename(path, previousPath);
  const bool rotated = result == 0;
  // -ENOENT only means that there is no current file yet, as at a first save.
  if (result < 0 && result != -ENOENT) {
    files.Remove(temp);
    return {Classify(result), result, status.backupCode};
  }
  result = files.Rename(temp, path);
  if (result < 0) {
    files.Remove(temp);
    // Puts the old file back under its name, so a failed save still leaves a current file.
    if (rotated) files.Rename(previousPath, path);
    return {Classify(result), result, status.backupCode};
  }
  FileSystem::SyncFolder(files, folder);
  // A failed backup does not fail the save. It leaves lastBackupDay unchanged, so the next write
  // tries again.
  const int backupCode = day != lastBackupDay ? WriteBackup(day) : 0;
  return {SaveProblem::None, 0, backupCode};
}

PrefsWriter::Status PrefsWriter::TakeOver() {
  if (lockFd < 0) {
    int fd = files.Open(lockPath, O_RDWR | O_CREAT, 0644);
    // An existing lock file that may not be written can still be opened for reading, which gives a
    // descriptor to lock.
    if (fd < 0) fd = files.Open(lockPath, O_RDONLY, 0);
    if (fd < 0) return {Classify(fd), fd, status.backupCode};
    lockFd = fd;
  }
  const int locked = files.Lock(lockFd);
  if (locked < 0) return {Classify(locked), locked, status.backupCode};
  // The other copy has gone. Its last file is newer than what this copy holds unless it is
  // the very file this copy read; then this copy goes on saving, otherwise it never will.
  std::string now;
  const int read = FileSystem::ReadWhole(files, path, now);
  const bool unchanged = (read == -ENOENT && !currentText) || (read == 0 && currentText && now == *currentText);
  // Letting go of the lock and setting neverSave makes each later WriteStore stop at its first
  // test.
  if (!unchanged) {
    files.Close(lockFd);
    lockFd = -1;
    neverSave = SaveProblem::SecondCopy;
    neverSaveCode = -EWOULDBLOCK;
    return {neverSave, neverSaveCode, status.backupCode};
  }
  lockHeld = true;
  std::string error;
  // A damaged file must be gone before WriteStore rotates, or it would replace the good NAME.prev.
  if (read == 0 && !PrefsFile::Decode(now, error)) {
    int code = 0;
    PrefsFile::MoveAside(files, folder, fileName, path, code);
  }
  PrefsFile::RemoveLeftovers(files, folder, fileName);
  return {};
}

// Stores the text just encoded by WriteStore, unless a backup of that day exists, perhaps from an
// earlier run. With 12-20, 12-21 and 12-22 present, adding 12-23 makes four, and index 3, 12-20,
// is removed.
int PrefsWriter::WriteBackup(int64_t day) {
  const std::string name = PrefsFile::BackupName(day);
  std::vector<PrefsFile::Generation> backups = PrefsFile::List(files, folder, fileName);
  std::erase_if(backups, [](const PrefsFile::Generation& g) { return g.kind != PrefsFile::Kind::Backup; });
  const bool exists = std::any_of(backups.begin(), backups.end(), [&](const auto& g) { return g.name == name; });
  if (!exists) {
    const std::string temp = TempPath();
    int result = FileSystem::WriteNew(files, temp, text);
    if (result == 0) result = files.Rename(temp, Join(folder, fileName + "." + name));
    if (result < 0) {
      files.Remove(temp);
      return result;
    }
    backups.insert(backups.begin(), {PrefsFile::Kind::Backup, name, {}});
    // Newest first; a clock set back leaves a newer-named backup in front, which is kept.
    std::sort(backups.begin(), backups.end(), [](const auto& a, const auto& b) { return a.name > b.name; });
    for (size_t i = PrefsFile::BackupsKept; i < backups.size(); ++i)
      files.Remove(Join(folder, fileName + "." + backups[i].name));
    FileSystem::SyncFolder(files, folder);
  }
  lastBackupDay = day;
  return 0;
}

// The temporary file lies beside the store and the store's folder is the one synced, so a replaced
// target is expected in that folder. Appending skips the temporary file and adds to the target
// directly.
int PrefsWriter::DoSide(const SideJob& job) {
  if (job.append) return FileSystem::Append(files, *job.path, *job.text);
  const std::string temp = TempPath();
  int result = FileSystem::WriteNew(files, temp, *job.text);
  if (result == 0) result = files.Rename(temp, *job.path);
  if (result < 0) {
    files.Remove(temp);
    return result;
  }
  FileSystem::SyncFolder(files, folder);
  return 0;
}

}  // namespace platform
