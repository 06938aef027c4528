#include "backend/web/WebFileSystem.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace backend {

WebFileSystem::WebFileSystem(KeyValueStorage& s, std::string p, bool held)
    : storage(s), prefix(std::move(p)), lockHeld(held) {}

WebFileSystem::OpenFile* WebFileSystem::Find(int fd) {
  auto it = open.find(fd);
  return it == open.end() ? nullptr : &it->second;
}

bool WebFileSystem::Exists(const std::string& path) {
  platform::Lock hold(guard);
  std::string ignored;
  return storage.Get(Key(path), ignored);
}

int WebFileSystem::Open(const std::string& path, int flags, int) {
  platform::Lock hold(guard);
  OpenFile file;
  file.path = path;
  if (flags & O_DIRECTORY) {
    file.folder = true;
  } else {
    const int access = flags & O_ACCMODE;
    file.writable = access == O_WRONLY || access == O_RDWR;
    const bool exists = storage.Get(Key(path), file.content);
    if (!exists && !(flags & O_CREAT)) return -ENOENT;
    if (exists && (flags & O_CREAT) && (flags & O_EXCL)) return -EEXIST;
    if (flags & O_TRUNC) {
      file.content.clear();
      file.changed = true;
    }
    if (!exists) {
      // A new file exists from its creation on, as on a disk.
      file.changed = true;
      if (const int stored = storage.Set(Key(path), file.content); stored < 0) return stored;
      file.changed = false;
    }
    if (flags & O_APPEND) file.position = file.content.size();
  }
  const int fd = nextFd++;
  open.emplace(fd, std::move(file));
  return fd;
}

long WebFileSystem::Read(int fd, char* buffer, size_t size) {
  platform::Lock hold(guard);
  OpenFile* file = Find(fd);
  if (!file) return -EBADF;
  if (file->folder) return -EISDIR;
  const size_t left = file->content.size() - std::min(file->position, file->content.size());
  const size_t n = std::min(left, size);
  std::memcpy(buffer, file->content.data() + file->position, n);
  file->position += n;
  return static_cast<long>(n);
}

long WebFileSystem::Write(int fd, const char* data, size_t size) {
  platform::Lock hold(guard);
  OpenFile* file = Find(fd);
  if (!file) return -EBADF;
  if (!file->writable) return -EBADF;
  if (file->content.size() < file->position + size) file->content.resize(file->position + size);
  std::memcpy(file->content.data() + file->position, data, size);
  file->position += size;
  file->changed = true;
  return static_cast<long>(size);
}

int WebFileSystem::Store(OpenFile& file) {
  if (!file.changed) return 0;
  const int stored = storage.Set(Key(file.path), file.content);
  if (stored < 0) return stored;
  file.changed = false;
  return 0;
}

int WebFileSystem::Sync(int fd) {
  platform::Lock hold(guard);
  OpenFile* file = Find(fd);
  if (!file) return -EBADF;
  return file->folder ? 0 : Store(*file);
}

int WebFileSystem::Close(int fd) {
  platform::Lock hold(guard);
  OpenFile* file = Find(fd);
  if (!file) return -EBADF;
  const int stored = file->folder ? 0 : Store(*file);
  open.erase(fd);
  return stored;
}

int WebFileSystem::Rename(const std::string& from, const std::string& to) {
  platform::Lock hold(guard);
  std::string value;
  if (!storage.Get(Key(from), value)) return -ENOENT;
  // The new name holds the whole file before the old name goes: a page closed in between
  // leaves a spare copy, never a missing or torn file.
  if (const int stored = storage.Set(Key(to), value); stored < 0) return stored;
  return storage.Remove(Key(from));
}

int WebFileSystem::Remove(const std::string& path) {
  platform::Lock hold(guard);
  std::string ignored;
  if (!storage.Get(Key(path), ignored)) return -ENOENT;
  return storage.Remove(Key(path));
}

int WebFileSystem::Lock(int fd) {
  platform::Lock hold(guard);
  if (!Find(fd)) return -EBADF;
  return lockHeld ? 0 : -EWOULDBLOCK;
}

int WebFileSystem::MakeFolders(const std::string&) { return 0; }

int WebFileSystem::List(const std::string& folder, std::vector<std::string>& out) {
  platform::Lock hold(guard);
  out.clear();
  std::string within = folder;
  if (!within.empty() && within.back() != '/') within += '/';
  names.clear();
  storage.Names(Key(within), names);
  const size_t skip = Key(within).size();
  for (const std::string& name : names) {
    const std::string_view rest = std::string_view(name).substr(skip);
    if (!rest.empty() && rest.find('/') == std::string_view::npos) out.emplace_back(rest);
  }
  std::sort(out.begin(), out.end());
  return 0;
}

}  // namespace backend
