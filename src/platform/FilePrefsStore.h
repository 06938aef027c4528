#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/PrefsStore.h"

namespace platform {

/// The preference store kept in one file of a folder. The file is read once, at construction;
/// every change rewrites it whole through a temporary file that is flushed to disk and then
/// renamed over the old one, so a crash at any moment leaves either the old or the new store.
/// The file carries a header line and a checksum: a damaged file is logged, moved aside as
/// "<file>.bad-<n>" and the store starts empty. Texts kept aside are appended to
/// "<file>.recovered".
class FilePrefsStore : public PrefsStore {
 public:
  static constexpr const char* DefaultFileName = "prefs.dat";

  explicit FilePrefsStore(std::string folder, std::string fileName = DefaultFileName);

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void KeepAside(const std::string& key, const std::string& value) override;
  /// Sets several values in one write: they reach the disk together or not at all.
  void SetStrings(const std::map<std::string, std::string>& changes);

  /// Whether the last write reached the disk.
  bool LastSaveOk() const { return lastSaveOk; }
  const std::string& FilePath() const { return path; }
  std::string RecoveryPath() const { return path + ".recovered"; }

  /// The file's text for these values, and back (nothing, with the reason, if damaged).
  static std::string Encode(const std::map<std::string, std::string>& values);
  static std::optional<std::map<std::string, std::string>> Decode(const std::string& text, std::string& error);
  /// Reads a store file without changing anything on disk (nothing if absent or damaged).
  static std::optional<std::map<std::string, std::string>> ReadFile(const std::string& path, std::string& error);

 private:
  void Load();
  void Save();

  std::string folder;
  std::string path;
  std::map<std::string, std::string> values;
  bool lastSaveOk = true;
};

}  // namespace platform
