#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Paths.h"

namespace platform {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Makes a rename inside the folder durable.
void SyncFolder(const std::string& folder) {
  // A bare file name such as "prefs.dat" has an empty parent path, which means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileDurably(const std::string& path, std::string_view bytes, bool append, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!file) {
    error = "cannot open " + path + ": " + ErrnoText();
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Flushing moves stdio's buffer to the system, so it must come before fsync. The call stands
  // left of "&& ok" so that it runs even after a short write.
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  if (!ok) error = "cannot write " + path + ": " + ErrnoText();
  if (std::fclose(file) != 0 && ok) {
    error = "cannot close " + path + ": " + ErrnoText();
    ok = false;
  }
  return ok;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temp = path + ".tmp";
  bool ok = WriteFileDurably(temp, bytes, false, error);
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
    // Subtracting avoids overflow, as bytes never grows past maxBytes. With a limit of 100000, a
    // first chunk of 65536 leaves room for 34464; a larger second chunk is refused.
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
