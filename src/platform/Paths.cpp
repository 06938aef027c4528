#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

int Result(int value) { return value < 0 ? -errno : value; }

bool Stat(const std::string& path, struct stat& info) { return !path.empty() && ::stat(path.c_str(), &info) == 0; }

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  std::string joined(folder);
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string ParentPath(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtensionOf(std::string_view path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name == "..") return {};
  return name.substr(dot);
}

std::string NormalPath(std::string_view path) {
  const bool absolute = !path.empty() && path.front() == '/';
  std::vector<std::string_view> parts;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (!absolute) parts.push_back(part);
      continue;
    }
    parts.push_back(part);
  }
  std::string normal = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) normal += '/';
    normal += parts[i];
  }
  return normal.empty() ? "." : normal;
}

bool PathExists(const std::string& path) {
  struct stat info;
  return Stat(path, info);
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return Stat(path, info) && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return Stat(path, info) && S_ISREG(info.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return -errno;
  return static_cast<int64_t>(info.st_size);
}

bool ModifiedTime(const std::string& path, int64_t& seconds) {
  struct stat info;
  if (!Stat(path, info)) return false;
  seconds = static_cast<int64_t>(info.st_mtime);
  return true;
}

int MakeFolders(const std::string& path) {
  if (path.empty()) return -ENOENT;
  if (IsFolder(path)) return 0;
  // Each folder from the top down; one that exists already (perhaps made meanwhile) is fine.
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0755) != 0) {
      const int error = errno;
      if (error != EEXIST) return -error;
      if (!IsFolder(part)) return -ENOTDIR;
    }
    if (at == std::string::npos) return 0;
  }
}

int ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return -errno;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return 0;
}

int RemoveFile(const std::string& path) { return Result(::unlink(path.c_str())); }

int RemoveTree(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : -errno;
  if (!S_ISDIR(info.st_mode)) return RemoveFile(path);
  std::vector<std::string> names;
  if (const int listed = ListFolder(path, names); listed < 0) return listed;
  int result = 0;
  for (const std::string& name : names)
    if (const int removed = RemoveTree(JoinPath(path, name)); removed < 0 && result == 0) result = removed;
  if (::rmdir(path.c_str()) != 0 && result == 0) result = -errno;
  return result;
}

int RenamePath(const std::string& from, const std::string& to) { return Result(std::rename(from.c_str(), to.c_str())); }

int ResizeFile(const std::string& path, int64_t size) {
  return Result(::truncate(path.c_str(), static_cast<off_t>(size)));
}

std::string TemporaryFolder() {
  const char* given = std::getenv("TMPDIR");
  return given && *given ? NormalPath(given) : "/tmp";
}

}  // namespace platform
