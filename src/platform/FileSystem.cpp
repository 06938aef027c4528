#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/Paths.h"

namespace platform {
namespace {

int Result(long value) { return value < 0 ? -errno : static_cast<int>(value); }

#if defined(__wasi__)
// WASI has no file locks (wasi-libc declares flock() and has none). A WebAssembly program is
// the only one working in the folders it is lent, so its locks are kept here with flock()'s
// rules: a file's lock is held by one descriptor until that closes, and another descriptor of
// the same file is refused.
struct HeldLock {
  dev_t device;
  ino_t inode;
  int fd;
};
std::vector<HeldLock>& HeldLocks() {
  static std::vector<HeldLock> held;
  return held;
}

int LockInProcess(int fd) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return -errno;
  for (const HeldLock& lock : HeldLocks())
    if (lock.device == info.st_dev && lock.inode == info.st_ino) return lock.fd == fd ? 0 : -EWOULDBLOCK;
  HeldLocks().push_back({info.st_dev, info.st_ino, fd});
  return 0;
}

void ReleaseLocksOf(int fd) {
  std::erase_if(HeldLocks(), [fd](const HeldLock& lock) { return lock.fd == fd; });
}
#endif

class NativeFileSystem final : public FileSystem {
 public:
  int Open(const std::string& path, int flags, int mode) override {
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return Result(fd);
  }
  long Read(int fd, char* buffer, size_t size) override {
    ssize_t got;
    do got = ::read(fd, buffer, size);
    while (got < 0 && errno == EINTR);
    return got < 0 ? -errno : got;
  }
  long Write(int fd, const char* data, size_t size) override {
    ssize_t put;
    do put = ::write(fd, data, size);
    while (put < 0 && errno == EINTR);
    return put < 0 ? -errno : put;
  }
  int Sync(int fd) override { return Result(::fsync(fd)); }
  // Not retried on EINTR: on Linux the descriptor is gone whatever close reports.
  int Close(int fd) override {
#if defined(__wasi__)
    ReleaseLocksOf(fd);
#endif
    return Result(::close(fd));
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Result(std::rename(from.c_str(), to.c_str()));
  }
  int Remove(const std::string& path) override { return Result(::unlink(path.c_str())); }
  int Lock(int fd) override {
#if defined(__wasi__)
    return LockInProcess(fd);
#else
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result < 0 && errno == EINTR);
    if (result < 0 && errno == EAGAIN) return -EWOULDBLOCK;
    return Result(result);
#endif
  }
  int MakeFolders(const std::string& path) override {
    return platform::MakeFolders(path);
  }
  int List(const std::string& folder, std::vector<std::string>& names) override { return ListFolder(folder, names); }
};

}  // namespace

FileSystem& FileSystem::Native() {
  static NativeFileSystem files;
  return files;
}

std::string FileSystem::ErrorText(int error) {
  const int code = error < 0 ? -error : error;
  // The causes a player may read in the save notice, in the same words whatever the C library
  // (glibc's; WebAssembly's wasi-libc says "I/O error", "No file descriptors available").
  switch (code) {
    case EPERM: return "Operation not permitted";
    case ENOENT: return "No such file or directory";
    case EIO: return "Input/output error";
    case EACCES: return "Permission denied";
    case EBUSY: return "Device or resource busy";
    case EEXIST: return "File exists";
    case ENOTDIR: return "Not a directory";
    case EISDIR: return "Is a directory";
    case ENFILE: return "Too many open files in system";
    case EMFILE: return "Too many open files";
    case ENOSPC: return "No space left on device";
    case EROFS: return "Read-only file system";
    case ENAMETOOLONG: return "File name too long";
    case EDQUOT: return "Disk quota exceeded";
    case EWOULDBLOCK: return "Resource temporarily unavailable";
    default: return std::system_category().message(code);
  }
}

int FileSystem::ReadWhole(FileSystem& files, const std::string& path, std::string& text) {
  text.clear();
  const int fd = files.Open(path, O_RDONLY, 0);
  if (fd < 0) return fd;
  char buffer[65536];
  long got = 0;
  while ((got = files.Read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  files.Close(fd);
  return got < 0 ? static_cast<int>(got) : 0;
}

namespace {

int WriteAll(FileSystem& files, int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const long put = files.Write(fd, text.data() + done, text.size() - done);
    if (put < 0) return static_cast<int>(put);
    // A write that takes no bytes yet reports no error would repeat this loop forever, so it
    // counts as an I/O error.
    if (put == 0) return -EIO;
    done += static_cast<size_t>(put);
  }
  return files.Sync(fd);
}

}  // namespace

int FileSystem::WriteNew(FileSystem& files, const std::string& path, const std::string& text) {
  const int fd = files.Open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return fd;
  int result = WriteAll(files, fd, text);
  const int closed = files.Close(fd);
  // Closing can still report a write error; it counts only when nothing failed earlier, so the
  // first cause is kept.
  if (result == 0) result = closed;
  // O_EXCL made Open fail, and this function return, if the file already existed, so the file
  // removed here is the one this call created.
  if (result < 0) files.Remove(path);
  return result;
}

int FileSystem::Append(FileSystem& files, const std::string& path, const std::string& text) {
  const int fd = files.Open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return fd;
  // After a failure the file stays, with whatever part was written, because it may hold text from
  // earlier appends.
  const int result = WriteAll(files, fd, text);
  const int closed = files.Close(fd);
  return result < 0 ? result : closed;
}

int FileSystem::SyncFolder(FileSystem& files, const std::string& folder) {
  const int fd = files.Open(folder, O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return fd;
  const int result = files.Sync(fd);
  files.Close(fd);
  return result;
}

}  // namespace platform
