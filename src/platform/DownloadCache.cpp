#include "platform/DownloadCache.h"

#include <cstdint>
#include <cstdio>

#include "core/Log.h"
#include "platform/FileSystem.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace platform {

DownloadCache::DownloadCache(std::string folderPath) : folder(std::move(folderPath)) {}

std::string DownloadCache::FileNameFor(const std::string& url, int version) {
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](std::string_view bytes) {
    for (unsigned char c : bytes) {
      hash ^= c;
      hash *= 1099511628211ull;
    }
  };
  mix(std::to_string(version));
  // The separator keeps the parts apart: without it, version 1 with address "2x" would hash like
  // version 12 with "x".
  mix(std::string_view("\n", 1));
  mix(url);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.cache", static_cast<unsigned long long>(hash));
  return name;
}

std::string DownloadCache::Header(const std::string& url, int version) {
  return "ORVALITH-CACHE 1\n" + std::to_string(version) + "\n" + std::to_string(url.size()) + "\n" + url + "\n";
}

std::string DownloadCache::PathFor(const std::string& url, int version) const {
  return JoinPath(folder, FileNameFor(url, version));
}

std::optional<std::string> DownloadCache::Read(const std::string& url, int version, size_t maxBytes) const {
  if (folder.empty()) return std::nullopt;
  const std::string path = PathFor(url, version);
  if (!IsRegularFile(path)) return std::nullopt;
  const std::string header = Header(url, version);
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error, maxBytes + header.size())) {
    core::LogWarning("DownloadCache::Read():: " + error);
    return std::nullopt;
  }
  if (bytes.compare(0, header.size(), header) != 0) return std::nullopt;
  bytes.erase(0, header.size());
  return bytes;
}

bool DownloadCache::Store(const std::string& url, int version, std::string_view bytes) {
  if (folder.empty()) return false;
  if (const int made = MakeFolders(folder); made < 0) {
    core::LogError("DownloadCache::Store():: cannot make " + folder + ": " + FileSystem::ErrorText(made));
    return false;
  }
  std::string file = Header(url, version);
  file.append(bytes.data(), bytes.size());
  std::string error;
  if (!ReplaceFileAtomically(PathFor(url, version), file, error)) {
    core::LogError("DownloadCache::Store():: " + error);
    return false;
  }
  return true;
}

void DownloadCache::Remove(const std::string& url, int version) {
  if (folder.empty()) return;
  RemoveFile(PathFor(url, version));
}

}  // namespace platform
