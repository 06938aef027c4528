#include "platform/FilePrefsStore.h"

#include <fcntl.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "core/Log.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PrefsFile.h"
#include "platform/PrefsWriter.h"

namespace platform {
namespace {

// Problems that may pass, so Flush tries again after them. A second copy or an unreadable file is
// not among them.
bool IsWriteProblem(SaveProblem problem) {
  return problem == SaveProblem::ReadOnly || problem == SaveProblem::DiskFull || problem == SaveProblem::IoError;
}

}  // namespace

// What Load learns for the writer. currentText stays empty when the current file is absent or
// unreadable; neverSave and its code come from the first generation that could not be read.
struct FilePrefsStore::Loaded {
  std::optional<std::string> currentText;
  SaveProblem neverSave = SaveProblem::None;
  int neverSaveCode = 0;
};

FilePrefsStore::FilePrefsStore(std::string folderPath) : FilePrefsStore(std::move(folderPath), Options()) {}

FilePrefsStore::FilePrefsStore(std::string folderPath, Options options)
    : files(options.files ? *options.files : FileSystem::Native()),
      clock(std::move(options.clock)),
      folder(std::move(folderPath)),
      fileName(std::move(options.fileName)),
      path(JoinPath(folder, fileName)) {
  files.MakeFolders(folder);
  const std::string lockPath = path + ".lock";
  int lockFd = files.Open(lockPath, O_RDWR | O_CREAT, 0644);
  // A lock file that exists in a folder that may not be written still locks when read only.
  if (lockFd < 0) lockFd = files.Open(lockPath, O_RDONLY, 0);
  const int lockCode = lockFd >= 0 ? files.Lock(lockFd) : lockFd;
  if (lockCode == -EWOULDBLOCK) {
    core::LogWarning("FilePrefsStore::FilePrefsStore():: " + folder +
                     " is in use by another copy of the game; this copy does not save");
  } else if (lockCode < 0) {
    core::LogWarning("FilePrefsStore::FilePrefsStore():: cannot lock " + lockPath + ": " +
                     FileSystem::ErrorText(lockCode) + "; saving starts once it can");
  }
  Loaded loaded;
  Load(lockCode == 0, loaded);
  if (lockCode == 0) PrefsFile::RemoveLeftovers(files, folder, fileName);
  PrefsWriter::Start start;
  start.folder = folder;
  start.fileName = fileName;
  start.lockFd = lockFd;
  start.lockCode = lockCode;
  start.currentText = std::move(loaded.currentText);
  start.neverSave = loaded.neverSave;
  start.neverSaveCode = loaded.neverSaveCode;
  writer = std::make_unique<PrefsWriter>(files, std::move(start));
  seenVersion = writer->Version();
  reportedProblem = writer->Problem();
}

// Flush needs the writer, so it runs first and gives unsaved changes their last try.
FilePrefsStore::~FilePrefsStore() {
  Flush();
  writer.reset();
}

// Takes the first good generation and reads no further. If the current file is damaged and the
// previous one good, the damaged text goes to currentText, the file is moved aside when the lock
// is held, the values come from the previous file and restored becomes true. If the current file
// is only missing, restored stays false.
void FilePrefsStore::Load(bool lockHeld, Loaded& loaded) {
  // The order the store falls back through: current, previous, backups newest first.
  std::vector<PrefsFile::Generation> order = {{PrefsFile::Kind::Current, "current", path},
                                              {PrefsFile::Kind::Previous, "previous", path + ".prev"}};
  for (PrefsFile::Generation& g : PrefsFile::List(files, folder, fileName))
    if (g.kind == PrefsFile::Kind::Backup) order.push_back(std::move(g));
  bool damagedSeen = false;
  bool currentMissing = false;
  for (size_t i = 0; i < order.size(); ++i) {
    const PrefsFile::Generation& g = order[i];
    PrefsFile::Read read = PrefsFile::ReadFile(files, g.path);
    if (i == 0 && (read.outcome == PrefsFile::Read::Outcome::Good || read.outcome == PrefsFile::Read::Outcome::Damaged))
      loaded.currentText = read.text;
    switch (read.outcome) {
      case PrefsFile::Read::Outcome::Absent:
        if (i == 0) currentMissing = true;
        break;
      case PrefsFile::Read::Outcome::Good:
        values = std::move(read.values);
        loadedFrom = g.name;
        restored = damagedSeen;
        if (damagedSeen) {
          core::LogWarning("FilePrefsStore::Load():: restored the " + g.name + " generation " + g.path);
        } else if (i > 0 && currentMissing && loaded.neverSave == SaveProblem::None) {
          // The moment between the two renames of a write, or a file removed by hand.
          core::Log("FilePrefsStore::Load():: " + path + " is missing; using the " + g.name + " generation " + g.path);
        }
        return;
      case PrefsFile::Read::Outcome::Damaged: {
        damagedSeen = true;
        if (!lockHeld) {
          core::LogWarning("FilePrefsStore::Load():: Unreadable store " + g.path + " (" + read.error +
                           "), left in place for the copy of the game that holds the folder");
          break;
        }
        int code = 0;
        const std::string aside = PrefsFile::MoveAside(files, folder, fileName, g.path, code);
        if (aside.empty()) {
          core::LogError("FilePrefsStore::Load():: Unreadable store " + g.path + " (" + read.error +
                         ") cannot be moved aside: " + FileSystem::ErrorText(code));
        } else {
          core::LogWarning("FilePrefsStore::Load():: Unreadable store " + g.path + " (" + read.error + "), moved to " +
                           aside);
        }
        break;
      }
      case PrefsFile::Read::Outcome::Unreadable:
        // Not damage: the file stays as it is, and nothing is written over what cannot be seen.
        core::LogError("FilePrefsStore::Load():: cannot read " + g.path + ": " + read.error +
                       "; it is left as it is and nothing is saved until the game starts again");
        // The first unreadable file sets the code. The loop still goes on, so older values can be
        // loaded while saving stays off.
        if (loaded.neverSave == SaveProblem::None) {
          loaded.neverSave = SaveProblem::Unreadable;
          loaded.neverSaveCode = read.code;
        }
        break;
    }
  }
  // Reached only when no generation was good. If all were absent, this is a plain first start and
  // nothing is logged.
  if (damagedSeen) core::LogWarning("FilePrefsStore::Load():: no good copy of " + path + " is left; starting empty");
}

bool FilePrefsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

std::optional<std::string> FilePrefsStore::GetString(const std::string& key) const {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// Marks the store dirty even when the value is the same; nothing goes to the writer before Commit.
void FilePrefsStore::SetString(const std::string& key, const std::string& value) {
  values[key] = value;
  dirty = true;
}

void FilePrefsStore::SetStrings(const Values& changes) {
  for (const auto& [key, value] : changes) values[key] = value;
  dirty = true;
}

// Unlike SetStrings, this drops the keys that the replacement lacks.
void FilePrefsStore::ReplaceAll(const Values& replacement) {
  values = replacement;
  dirty = true;
}

void FilePrefsStore::DeleteKey(const std::string& key) {
  if (values.erase(key) != 0) dirty = true;
}

void FilePrefsStore::KeepAside(const std::string& key, const std::string& value) {
  // The two lengths let a reader split key and value whatever characters they hold: key "gold"
  // with value "12" ends the first line with "4 2", and the next line is "gold12".
  const std::string entry = "KEPT " + std::to_string(static_cast<long long>(std::time(nullptr))) + " " +
                            std::to_string(key.size()) + " " + std::to_string(value.size()) + "\n" + key + value + "\n";
  const int result = writer->WriteBeside(RecoveryPath(), entry, true);
  if (result < 0)
    core::LogError("FilePrefsStore::KeepAside():: cannot write " + RecoveryPath() + ": " + FileSystem::ErrorText(result));
}

void FilePrefsStore::Commit() {
  if (writer->Version() != seenVersion) ReportNews();
  if (!dirty) return;
  // Cleared at the hand-over, not after a successful write; Flush sets it again when the write has
  // failed.
  dirty = false;
  const double now = clock ? clock() : static_cast<double>(std::time(nullptr));
  writer->Submit(values, PrefsFile::DayOf(now));
}

void FilePrefsStore::Flush() {
  // A write that failed is tried again even without new changes: the cause may have gone.
  if (IsWriteProblem(writer->Problem())) dirty = true;
  Commit();
  writer->Wait();
  // Commit looked for news before this write had ended, so its outcome is reported here.
  ReportNews();
}

SaveProblem FilePrefsStore::Problem() const { return writer->Problem(); }

std::string FilePrefsStore::ProblemDetail() const {
  // One status read gives a problem and a code that belong together.
  const PrefsWriter::Status status = writer->GetStatus();
  switch (status.problem) {
    case SaveProblem::None: return {};
    case SaveProblem::SecondCopy: return "another copy of the game is using " + folder;
    default: return FileSystem::ErrorText(status.code);
  }
}

bool FilePrefsStore::WriteBesideStore(const std::string& name, const std::string& text, std::string& where) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    where = "not a file name: " + name;
    return false;
  }
  const std::string target = JoinPath(folder, name);
  const int result = writer->WriteBeside(target, text, false);
  if (result < 0) {
    where = FileSystem::ErrorText(result);
    return false;
  }
  where = target;
  return true;
}

void FilePrefsStore::ReportNews() {
  // The version is read before the status: a change that falls in between leaves the writer's
  // version ahead of seenVersion, so the next Commit looks again instead of missing it.
  seenVersion = writer->Version();
  const PrefsWriter::Status status = writer->GetStatus();
  if (status.problem != reportedProblem) {
    if (status.problem == SaveProblem::None) {
      core::Log("FilePrefsStore::Save():: saving works again: " + path);
    } else {
      core::LogError("FilePrefsStore::Save():: cannot save " + path + ": " + ProblemDetail() +
                     "; the game goes on without saving");
    }
    reportedProblem = status.problem;
  }
  // A failed backup is logged on its own and leaves reportedProblem alone.
  if (status.backupCode != 0)
    core::LogWarning("FilePrefsStore::Save():: cannot write the day's backup beside " + path + ": " +
                     FileSystem::ErrorText(status.backupCode));
}

}  // namespace platform
