#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PrefsStore.h"

namespace platform {

class FileSystem;

/// The preference store's file on disk: its text format and the generations kept beside it.
///   NAME                    the current file
///   NAME.prev               the file the current one replaced: the last good file before it
///   NAME.backup-YYYY-MM-DD  the first file written on a day (UTC); the newest three are kept
///   NAME.before-import      the game an import replaced, as it stood just before
///   NAME.bad-N              a file found damaged, moved aside for a person to look at
///   NAME.tmp-*              a write in progress; a leftover one is removed at start
///   NAME.lock               the lock held by the one writer of the folder
class PrefsFile {
 public:
  using Values = std::map<std::string, std::string>;
  static constexpr int BackupsKept = 3;
  /// No store file is larger (a player's records are a few KiB): a bigger one is damaged and
  /// is not read, and a write that would make one is refused.
  static constexpr size_t MaxFileBytes = size_t{8} << 20;

  static std::string Encode(const Values& values);
  /// Encodes into a buffer that keeps its capacity from one write to the next.
  static void EncodeInto(const Values& values, std::string& text);
  /// The values of a file's text; nothing, with the reason, when the text is damaged. Without
  /// `checkSum` the checksum is not compared, to salvage what a damaged file still holds.
  static std::optional<Values> Decode(const std::string& text, std::string& error, bool checkSum = true);

  /// What reading one file gave.
  struct Read {
    enum class Outcome { Good, Absent, Damaged, Unreadable };
    Outcome outcome = Outcome::Absent;
    Values values;
    /// The bytes read (Good and Damaged).
    std::string text;
    /// Damaged: why; Unreadable: the system's words.
    std::string error;
    /// Unreadable: -errno.
    int code = 0;
  };
  /// Reads and decodes a file. Only a file that was read whole and does not decode, or that is
  /// larger than MaxFileBytes (not read, then), is Damaged;
  /// one the system will not give (permission, I/O error, too many open files) is Unreadable.
  static Read ReadFile(FileSystem& files, const std::string& path);

  enum class Kind { Current, Previous, Backup, BeforeImport, Damaged };
  static constexpr const char* BeforeImport = PrefsStore::BeforeImport;
  /// One file of the store, named as a person asks for it: "current", "previous",
  /// "backup-2025-12-23", "before-import", "bad-1".
  struct Generation {
    Kind kind;
    std::string name;
    std::string path;
  };
  /// Every generation present in the folder, in the order the store falls back through them:
  /// current, previous, backups newest first; then the game an import replaced (which the store
  /// never falls back to by itself) and the damaged files, oldest first.
  static std::vector<Generation> List(FileSystem& files, const std::string& folder, const std::string& fileName);
  /// The path of a generation by its name; empty when the name has none of the forms above.
  static std::string PathOf(const std::string& folder, const std::string& fileName, const std::string& name);

  /// Moves a damaged file aside as NAME.bad-N, with the first free N. The new path, or empty
  /// with -errno in `code`.
  static std::string MoveAside(FileSystem& files, const std::string& folder, const std::string& fileName,
                               const std::string& path, int& code);
  /// Opens the lock file, made if absent. A lock file that exists in a folder that may not be
  /// written still locks when opened to read; when neither open works, the error is the first
  /// one's (the reason the folder cannot be written), not the retry's. A descriptor or -errno.
  static int OpenLock(FileSystem& files, const std::string& lockPath);
  /// Removes the temporary files of writes that never finished. Only the lock's holder may.
  static void RemoveLeftovers(FileSystem& files, const std::string& folder, const std::string& fileName);

  /// "backup-YYYY-MM-DD" of a day counted from 1970-01-01.
  static std::string BackupName(int64_t day);
  /// The day (from 1970-01-01, UTC) of a Unix time in seconds.
  static int64_t DayOf(double unixSeconds);
};

}  // namespace platform
