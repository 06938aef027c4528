#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The platform's download cache: whole downloads kept as files of one folder. A file's name
/// comes from a hash of the address and the cache version, never from the address's text; the
/// file starts with the address and version it holds, so a name shared by two addresses reads
/// as not cached. The folder is made at the first store, not before.
class DownloadCache {
 public:
  /// `folder` empty: nothing is cached.
  explicit DownloadCache(std::string folder);

  /// Whether the cache can be used (always, once made; a platform may open it later).
  bool IsReady() const { return true; }
  const std::string& Folder() const { return folder; }

  /// The bytes kept for (url, version), or nothing when absent, not what the name says, or
  /// longer than `maxBytes`.
  std::optional<std::string> Read(const std::string& url, int version, size_t maxBytes) const;
  /// Keeps the bytes for (url, version), replacing the file atomically: a failure leaves the
  /// old file or none, never part of one. False with a log line when it cannot be written.
  bool Store(const std::string& url, int version, std::string_view bytes);
  /// Forgets (url, version).
  void Remove(const std::string& url, int version);

  /// The file name of (url, version): 16 hexadecimal digits of a 64-bit FNV-1a hash and ".cache".
  static std::string FileNameFor(const std::string& url, int version);

 private:
  std::string PathFor(const std::string& url, int version) const;
  static std::string Header(const std::string& url, int version);

  std::string folder;
};

}  // namespace platform
