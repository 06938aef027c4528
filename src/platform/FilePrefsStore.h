#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PrefsStore.h"

namespace platform {

class FileSystem;
class PrefsWriter;

/// The preference store kept in one file of a folder (PrefsFile tells the format and the
/// generations kept beside it). The file is read once, at construction; changes stay in memory
/// until Commit() hands them to the writer thread (PrefsWriter), which writes them atomically
/// behind the frame, so no caller waits on the disk except through Flush().
///
/// One writer per folder: the store takes the folder's advisory lock; a second store on the
/// same folder reads the values but does not save (SecondCopy). A current file that is damaged
/// is moved aside and the newest good generation is used instead (Restored()); a file the
/// system will not let it read is never moved, and nothing is saved that run (Unreadable). A
/// write that fails (ReadOnly, DiskFull, IoError) leaves the old file; the next write tries
/// again, so saving resumes by itself once the cause is gone.
class FilePrefsStore : public PrefsStore {
 public:
  static constexpr const char* DefaultFileName = "prefs.dat";
  using Values = std::map<std::string, std::string>;

  struct Options {
    /// The files to use; the operating system's when null.
    FileSystem* files = nullptr;
    /// Unix time in seconds, read when changes are committed, for naming the day's backup;
    /// the system clock when empty.
    std::function<double()> clock;
    std::string fileName = DefaultFileName;
  };

  explicit FilePrefsStore(std::string folder);
  FilePrefsStore(std::string folder, Options options);
  /// Writes what is pending and stops the writer thread.
  ~FilePrefsStore() override;
  FilePrefsStore(const FilePrefsStore&) = delete;
  FilePrefsStore& operator=(const FilePrefsStore&) = delete;

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  /// Appends the text to RecoveryPath(), on the writer thread, and waits.
  void KeepAside(const std::string& key, const std::string& value) override;
  /// Sets several values; like any changes of one frame, they reach the disk together.
  void SetStrings(const Values& changes);
  /// Replaces every value (keys absent from `values` are deleted).
  void ReplaceAll(const Values& values);
  const Values& AllValues() const { return values; }

  void Commit() override;
  void Flush() override;
  /// The commit that will hand the changes made so far to the writer (the last one, when
  /// nothing changed since); saved once the writer has written that commit or a later one.
  uint64_t SaveTicket() const override { return commits + (dirty ? 1 : 0); }
  bool IsSaved(uint64_t ticket) const override;
  SaveProblem Problem() const override;
  std::string ProblemDetail() const override;
  bool Restored() const override { return restored; }
  std::string LostKeptIn() const override { return lostKeptIn; }
  bool WriteBesideStore(const std::string& name, const std::string& text, std::string& where) override;
  /// Writes the values as the file of that generation (PrefsFile::PathOf), on the writer thread.
  bool KeepCopy(const std::string& generation, std::string& where) override;

  /// The generation the values were read from ("current", "previous", "backup-…"); empty when
  /// the store started empty.
  const std::string& LoadedFrom() const { return loadedFrom; }
  const std::string& Folder() const { return folder; }
  const std::string& FilePath() const { return path; }
  std::string RecoveryPath() const { return path + ".recovered"; }

 private:
  struct Loaded;
  void Load(bool lockHeld, Loaded& loaded);
  // Logs what the writer thread reported since the last look (the writer never logs itself).
  void ReportNews();

  FileSystem& files;
  std::function<double()> clock;
  std::string folder;
  std::string fileName;
  std::string path;
  Values values;
  bool dirty = false;
  // Commits handed to the writer: the writer numbers its writes the same way.
  uint64_t commits = 0;
  bool restored = false;
  std::string lostKeptIn;
  std::string loadedFrom;
  uint32_t seenVersion = 0;
  SaveProblem reportedProblem = SaveProblem::None;
  std::unique_ptr<PrefsWriter> writer;
};

}  // namespace platform
