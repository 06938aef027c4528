#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// The file operations the preference store is made of, as thin as the system's own. Each
/// returns 0 (or a count, or a descriptor) on success and a negative errno value on failure, so
/// a caller tells a full disk from a denied permission. Calls may come from any thread. Tests
/// put a layer in between that fails on cue or records which thread calls.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  /// A descriptor opened with the system's O_* flags (close-on-exec added), or -errno.
  virtual int Open(const std::string& path, int flags, int mode) = 0;
  /// Bytes read (0 at the end) or -errno.
  virtual long Read(int fd, char* buffer, size_t size) = 0;
  /// Bytes written (perhaps fewer than asked) or -errno.
  virtual long Write(int fd, const char* data, size_t size) = 0;
  /// Flushes the file (or folder) to the disk.
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  /// Renames `from` over `to` atomically.
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  /// Gives the file `from` a second name `to` (a hard link; `to` must not exist). A file
  /// system without hard links answers -EOPNOTSUPP (or -EPERM), and callers do without.
  virtual int Link(const std::string& from, const std::string& to) {
    (void)from;
    (void)to;
    return -EOPNOTSUPP;
  }
  virtual int Remove(const std::string& path) = 0;
  /// An exclusive advisory lock held until the descriptor closes, taken without waiting:
  /// -EWOULDBLOCK while another descriptor holds it, in this process or another.
  virtual int Lock(int fd) = 0;
  virtual int MakeFolders(const std::string& path) = 0;
  /// The names in a folder, without "." and "..".
  virtual int List(const std::string& folder, std::vector<std::string>& names) = 0;

  /// The operating system's files.
  static FileSystem& Native();
  /// The system's words for an error value, given as errno or -errno ("No space left on device").
  static std::string ErrorText(int error);

  /// The whole file into `text`: 0, or -errno (-ENOENT when there is none). A file of more
  /// than `limit` bytes is not read past them: -EFBIG.
  static int ReadWhole(FileSystem& files, const std::string& path, std::string& text, size_t limit = SIZE_MAX);
  /// Creates `path` (failing if it exists), writes `text` and flushes it to the disk; on failure
  /// the file is removed again. 0 or -errno.
  static int WriteNew(FileSystem& files, const std::string& path, const std::string& text);
  /// Appends `text` to `path` (made if absent) and flushes it. 0 or -errno.
  static int Append(FileSystem& files, const std::string& path, const std::string& text);
  /// Makes the renames inside a folder durable. 0 or -errno.
  static int SyncFolder(FileSystem& files, const std::string& folder);
};

}  // namespace platform
