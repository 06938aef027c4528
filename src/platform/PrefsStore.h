#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// Why the store does not save at the moment.
enum class SaveProblem : uint8_t {
  None,
  /// The folder or the file may not be written (permission, a read-only disk).
  ReadOnly,
  /// No space left (or over quota).
  DiskFull,
  /// Another error of the system's, such as an I/O error or too many open files.
  IoError,
  /// The saved file could not be read (not damaged: the system refused it). Nothing is written
  /// for the rest of the run, so the file the player cannot see is never replaced.
  Unreadable,
  /// Another copy of the game holds the store's folder.
  SecondCopy,
  /// There is no folder to save in: the system names none (no home folder), or it cannot be
  /// made. The game plays on without saving.
  NoFolder,
};

/// The key-value preference store for text values. Setting a value changes what the store
/// returns at once; when the value reaches the disk is the store's business: Commit() hands
/// the frame's changes on, Flush() waits until they are written.
class PrefsStore {
 public:
  /// The generation of the game an import replaced (see KeepCopy).
  static constexpr const char* BeforeImport = "before-import";

  virtual ~PrefsStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  /// The stored text, or nothing when the key is absent.
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  /// Keeps a text that is about to be dropped (an unreadable saved value) where a person can
  /// recover it. The default keeps nothing.
  virtual void KeepAside(const std::string& key, const std::string& value) { (void)key; (void)value; }

  /// Hands the changes made since the last call to be written, all in one write; returns at
  /// once. The engine calls it at the end of every frame.
  virtual void Commit() {}
  /// Commits, then waits until everything committed is on the disk or has failed. Pausing,
  /// quitting and closing the store wait this way.
  virtual void Flush() {}
  /// A number naming the write that will hold every change made so far; IsSaved(it) tells,
  /// cheaply, once that write (or a later one) is on the disk. A store that keeps nothing on a
  /// disk has every ticket saved.
  virtual uint64_t SaveTicket() const { return 0; }
  virtual bool IsSaved(uint64_t ticket) const {
    (void)ticket;
    return true;
  }
  /// What keeps the store from saving now; cheap enough to ask every frame.
  virtual SaveProblem Problem() const { return SaveProblem::None; }
  /// The system's words for the current problem ("No space left on device"); empty with none.
  virtual std::string ProblemDetail() const { return {}; }
  /// Whether the values came, at start, from an older copy because the newest was damaged.
  virtual bool Restored() const { return false; }
  /// Where the damaged files were kept when, at start, every copy of the saved game was damaged
  /// and the store started empty; empty otherwise.
  virtual std::string LostKeptIn() const { return {}; }
  /// Keeps the values as they stand as a generation of their own beside the store, named
  /// `generation` (an import keeps the game it replaces as "before-import"), and waits for it.
  /// True with where it is kept in `where`; false with the reason there.
  virtual bool KeepCopy(const std::string& generation, std::string& where) {
    (void)generation;
    where = "this store keeps no files";
    return false;
  }
  /// Writes a whole file of this name beside the store and waits for it. True with the file's
  /// path in `where`; false with the reason there.
  virtual bool WriteBesideStore(const std::string& name, const std::string& text, std::string& where) {
    (void)name;
    (void)text;
    where = "this store keeps no files";
    return false;
  }
};

}  // namespace platform
