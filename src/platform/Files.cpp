#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Paths.h"

namespace platform {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Makes a rename inside the folder durable.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Creates a temporary file beside `path` under a name no other writer uses: the process id and a
// counter shared by the process's threads, the file made exclusively (a name left behind by a
// crashed writer is skipped). The open file, or nullptr with the reason.
std::FILE* CreateTemporary(const std::string& path, std::string& temp, std::string& error) {
  static std::atomic<unsigned long> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      if (std::FILE* file = ::fdopen(fd, "wb")) return file;
      error = "cannot open " + temp + ": " + ErrnoText();
      ::close(fd);
      std::remove(temp.c_str());
      return nullptr;
    }
    if (errno != EEXIST) break;
  }
  error = "cannot create " + temp + ": " + ErrnoText();
  return nullptr;
}

// Writes and flushes `bytes` to the open file and closes it.
bool WriteAndClose(std::FILE* file, const std::string& path, std::string_view bytes, std::string& error) {
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  if (!ok) error = "cannot write " + path + ": " + ErrnoText();
  if (std::fclose(file) != 0 && ok) {
    error = "cannot close " + path + ": " + ErrnoText();
    ok = false;
  }
  return ok;
}

}  // namespace

bool WriteFileDurably(const std::string& path, std::string_view bytes, bool append, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!file) {
    error = "cannot open " + path + ": " + ErrnoText();
    return false;
  }
  return WriteAndClose(file, path, bytes, error);
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  std::string temp;
  std::FILE* file = CreateTemporary(path, temp, error);
  if (!file) return false;
  bool ok = WriteAndClose(file, temp, bytes, error);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + ErrnoText();
    ok = false;
  }
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  SyncFolder(ParentPath(path));
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error, size_t maxBytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot open " + path + ": " + ErrnoText();
    return false;
  }
  bytes.clear();
  char buffer[65536];
  size_t got = 0;
  bool tooLong = false;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (got > maxBytes - bytes.size()) {
      tooLong = true;
      break;
    }
    bytes.append(buffer, got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || tooLong) {
    error = (tooLong ? "longer than " + std::to_string(maxBytes) + " bytes: " : "cannot read ") + path;
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace platform
