// orvalith_save: looks at, moves and restores the player's saved game.
//
//   orvalith_save list [STORE]                        every generation kept, and whether it reads
//   orvalith_save print [--generation NAME] [STORE]   both records of a generation as JSON
//   orvalith_save export [--generation NAME] [STORE]  one line of text carrying both records and a checksum
//   orvalith_save import [--wait SECONDS] TEXT [STORE]    checks such a line and writes both records
//   orvalith_save restore [--wait SECONDS] NAME [STORE]   makes a generation the current store again
//
// STORE is the store file or its folder; by default the game's per-user folder
// ($XDG_DATA_HOME or ~/.local/share, then Quillory/Orvalith). A generation is named "current",
// "previous", "backup-YYYY-MM-DD" or "bad-N" (a damaged file kept aside, read as far as it
// goes). import and restore write through the store's lock: while the game runs they wait up
// to SECONDS (5 by default) for it to close, then refuse. What they replace becomes the
// previous generation, so a restore can be undone with "restore previous".
#include <fcntl.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Format.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"
#include "data/SaveTransfer.h"
#include "platform/FilePrefsStore.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PrefsFile.h"

namespace {

using Json = nlohmann::ordered_json;
using platform::FilePrefsStore;
using platform::PrefsFile;

struct StoreLocation {
  std::string folder;
  std::string fileName = FilePrefsStore::DefaultFileName;
  std::string Path() const { return platform::JoinPath(folder, fileName); }
};

StoreLocation Locate(const std::string* argument) {
  StoreLocation location;
  if (argument) {
    const std::string& given = *argument;
    if (platform::IsFolder(given)) {
      location.folder = given;
    } else {
      const std::string parent = platform::ParentPath(given);
      location.folder = parent.empty() ? "." : parent;
      location.fileName = platform::FileNameOf(given);
    }
    return location;
  }
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = data && *data ? std::string(data) : platform::JoinPath(home ? home : ".", ".local/share");
  location.folder = platform::JoinPath(base, "Quillory/Orvalith");
  return location;
}

// One generation as read: its values, whether it is whole, and why not.
struct Reading {
  std::string path;
  // Stays empty when a damaged file yields nothing even without the checksum, so callers must test
  // this as well as the Reading itself.
  std::optional<PrefsFile::Values> values;
  /// Empty when the file is whole; else what is wrong with it.
  std::string damage;
};

// Reads a generation; a damaged one is read as far as its structure allows (the checksum is
// not compared), so what a kept-aside file still holds can be seen and restored.
std::optional<Reading> ReadGeneration(const StoreLocation& location, const std::string& name) {
  // An unknown name, an absent file and an unreadable one are reported here and give nullopt. A
  // damaged file still gives a Reading, with its path and damage filled in, and the caller decides
  // whether that is enough.
  Reading reading;
  reading.path = PrefsFile::PathOf(location.folder, location.fileName, name);
  if (reading.path.empty()) {
    std::cerr << "orvalith_save: \"" << name
              << "\" names no generation; use current, previous, backup-YYYY-MM-DD or bad-N (see list)\n";
    return std::nullopt;
  }
  const PrefsFile::Read read = PrefsFile::ReadFile(platform::FileSystem::Native(), reading.path);
  switch (read.outcome) {
    case PrefsFile::Read::Outcome::Good: reading.values = read.values; return reading;
    case PrefsFile::Read::Outcome::Absent: std::cerr << "orvalith_save: there is no " << reading.path << "\n"; return std::nullopt;
    case PrefsFile::Read::Outcome::Unreadable:
      std::cerr << "orvalith_save: cannot read " << reading.path << ": " << read.error << "\n";
      return std::nullopt;
    case PrefsFile::Read::Outcome::Damaged: break;
  }
  reading.damage = read.error;
  std::string salvage;
  // The first error stays in `damage` even when decoding now succeeds, so a salvaged generation
  // can still be told from a whole one.
  reading.values = PrefsFile::Decode(read.text, salvage, false);
  if (!reading.values) reading.damage += "; nothing can be salvaged: " + salvage;
  return reading;
}

// Flags stay true or false in the JSON; other elements are cast to int, so that an enum or a
// narrow integer prints as a number.
template <class T>
Json ListJson(const core::NetList<T>& list) {
  Json out = Json::array();
  for (T value : list) {
    if constexpr (std::is_same_v<T, bool>) {
      out.push_back(value);
    } else {
      out.push_back(static_cast<int>(value));
    }
  }
  return out;
}

// The JSON type is the ordered one, so fields print in the order written here. Gold goes out as
// text, which keeps every digit that ToString gives instead of passing through a floating-point
// number.
Json RecordJson(const LocalData& d) {
  Json items = Json::object();
  // JSON object names must be strings, hence to_string: key 3 with value 5 becomes "3": 5.
  for (const auto& entry : d.Items) items[std::to_string(entry.key)] = entry.value;
  return Json{{"Id", d.Id},
              {"CertKey", d.CertKey},
              {"BgmSound", d.BgmSound},
              {"EffectSound", d.EffectSound},
              {"Story", d.Story},
              {"Gold", d.Gold.ToString()},
              {"Touch", d.Touch},
              {"PowerStone", d.PowerStone},
              {"HeroStone", d.HeroStone},
              {"Crystal", d.Crystal},
              {"Ruby", d.Ruby},
              {"Levels", ListJson(d.Levels)},
              {"Heroes", ListJson(d.Heroes)},
              {"Items", items},
              {"Monster", d.Monster}};
}

Json RecordJson(const LocalDataEx& e) {
  return Json{{"AutoFire", e.AutoFire}, {"Flags", ListJson(e.Flags)}, {"Achievements", ListJson(e.Achievements)}};
}

// The pointer leads into the map itself, so it is valid only while `values` lives and the entry
// stays. Null means the key is missing, which differs from a key stored with empty text.
const std::string* Find(const PrefsFile::Values& values, const char* key) {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

// A record that is missing or refused becomes an object with an "error" field, so one bad record
// does not hide the other. `second` picks the reader and has to match `key`.
Json StoredJson(const PrefsFile::Values& values, const char* key, bool second) {
  const std::string* stored = Find(values, key);
  // The double braces matter: the inner pair is one name and value, which makes an object. Single
  // braces would make an array of two strings.
  if (!stored) return Json{{"error", "not stored"}};
  std::string why;
  if (second) {
    if (auto record = SaveTransfer::ReadMyInfoEx(*stored, &why)) return RecordJson(*record);
  } else {
    if (auto record = SaveTransfer::ReadMyInfo(*stored, &why)) return RecordJson(*record);
  }
  return Json{{"error", why}};
}

// "stage 12, gold 3,400" of a generation's first record, or why it does not read.
std::string Summary(const PrefsFile::Values& values) {
  // Every way out returns text and none fails, so callers can put the result straight into a line
  // of output, for salvaged values as well as whole ones.
  const std::string* stored = Find(values, SaveTransfer::MyInfoKey);
  if (!stored) return "no player record";
  std::string why;
  const auto record = SaveTransfer::ReadMyInfo(*stored, &why);
  if (!record) return "player record " + why;
  return core::Format("stage {0}, gold {1:N0}", record->Monster, record->Gold);
}

std::string ModifiedAt(const std::string& path) {
  int64_t modified = 0;
  if (!platform::ModifiedTime(path, modified)) return "?";
  const std::time_t seconds = static_cast<std::time_t>(modified);
  char buffer[32];
  std::tm parts{};
  localtime_r(&seconds, &parts);
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
  return buffer;
}

// Each file is read again on its own, and whatever is wrong with it only changes its state text.
// The exit code is 1 only when there is no generation at all; damaged ones still give 0.
int List(const StoreLocation& location) {
  const auto generations = PrefsFile::List(platform::FileSystem::Native(), location.folder, location.fileName);
  if (generations.empty()) {
    std::cout << "No saved game in " << location.folder << "\n";
    return 1;
  }
  for (const PrefsFile::Generation& g : generations) {
    const PrefsFile::Read read = PrefsFile::ReadFile(platform::FileSystem::Native(), g.path);
    std::string state;
    switch (read.outcome) {
      case PrefsFile::Read::Outcome::Good: state = "good, " + Summary(read.values); break;
      case PrefsFile::Read::Outcome::Damaged: {
        std::string salvage;
        // Null when nothing can be decoded; the row then shows the damage alone, without a
        // salvaged part.
        const auto values = PrefsFile::Decode(read.text, salvage, false);
        state = "damaged (" + read.error + ")" + (values ? ", salvaged: " + Summary(*values) : "");
        break;
      }
      case PrefsFile::Read::Outcome::Unreadable: state = "cannot be read: " + read.error; break;
      // The file was there when the folder was listed but had vanished by the time it was read.
      case PrefsFile::Read::Outcome::Absent: state = "gone"; break;
    }
    // The longest dated name, "backup-YYYY-MM-DD", has 17 characters and so fits the column of 18.
    // The temporary string from ModifiedAt lives until the end of this statement, which keeps its
    // c_str() valid for printf.
    std::printf("%-18s %s  %s\n    %s\n", g.name.c_str(), ModifiedAt(g.path).c_str(), g.path.c_str(), state.c_str());
  }
  return 0;
}

int Print(const StoreLocation& location, const std::string& generation) {
  const auto reading = ReadGeneration(location, generation);
  if (!reading) return 1;
  Json out{{"store", reading->path}, {"generation", generation}};
  if (!reading->damage.empty()) out["damaged"] = reading->damage;
  if (reading->values) {
    out[SaveTransfer::MyInfoKey] = StoredJson(*reading->values, SaveTransfer::MyInfoKey, false);
    out[SaveTransfer::MyInfoExKey] = StoredJson(*reading->values, SaveTransfer::MyInfoExKey, true);
  }
  // A damaged record may hold bytes that are not UTF-8: they print as U+FFFD.
  std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  return reading->values ? 0 : 1;
}

// Only the exported line goes to standard output; refusals and the note about damage go to
// standard error, so the output can be redirected to a file and used as it is.
int Export(const StoreLocation& location, const std::string& generation) {
  const auto reading = ReadGeneration(location, generation);
  if (!reading || !reading->values) return 1;
  SaveTransfer::Values stored;
  // A missing record leaves its field as it was constructed; SaveTransfer::Export then decides
  // whether the pair can be exported.
  if (const std::string* v = Find(*reading->values, SaveTransfer::MyInfoKey)) stored.myInfo = *v;
  if (const std::string* v = Find(*reading->values, SaveTransfer::MyInfoExKey)) stored.myInfoEx = *v;
  const auto exported = SaveTransfer::Export(stored);
  if (!exported.Ok()) {
    std::cerr << "orvalith_save: nothing exported. " << exported.error << "\n";
    return 1;
  }
  if (!reading->damage.empty()) std::cerr << "orvalith_save: exported from a damaged file (" << reading->damage << ")\n";
  std::cout << exported.text << "\n";
  return 0;
}

// Whether the store's lock is free now (taken and let go again at once).
bool LockIsFree(const StoreLocation& location) {
  // The answer holds only for the moment of the probe, since the lock is not kept. OpenForWriting
  // therefore still has to look at the store's own Problem() after opening it.
  platform::FileSystem& files = platform::FileSystem::Native();
  // Opened without O_CREAT, so merely asking does not leave a lock file behind.
  const int fd = files.Open(location.Path() + ".lock", O_RDONLY, 0);
  if (fd < 0) return true;  // never made: no game has run here
  const bool free = files.Lock(fd) == 0;
  files.Close(fd);
  return free;
}

// The store, locked for writing; waits up to `waitSeconds` for a running game to let go.
std::unique_ptr<FilePrefsStore> OpenForWriting(const StoreLocation& location, double waitSeconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  FilePrefsStore::Options options;
  options.fileName = location.fileName;
  for (;;) {
    std::unique_ptr<FilePrefsStore> store;
    if (LockIsFree(location)) {
      store = std::make_unique<FilePrefsStore>(location.folder, options);
      if (store->Problem() == platform::SaveProblem::None) return store;
      if (store->Problem() != platform::SaveProblem::SecondCopy) {
        std::cerr << "orvalith_save: the store " << location.Path() << " cannot be written: " << store->ProblemDetail()
                  << ". Nothing was changed.\n";
        return nullptr;
      }
      store.reset();  // the game started in between
    }
    if (std::chrono::steady_clock::now() >= until) break;
    const timespec pause{0, 200'000'000};
    nanosleep(&pause, nullptr);
  }
  std::cerr << "orvalith_save: the store " << location.Path()
            << " is in use: the game (or another orvalith_save) is running and holds its lock. Close the game and "
               "try again, or wait longer with --wait SECONDS. Nothing was changed.\n";
  return nullptr;
}

// Writes the values as the whole store and waits for the disk.
int Write(FilePrefsStore& store, const PrefsFile::Values& values, const std::string& done) {
  // The map passed in becomes the whole content: a key it lacks is gone afterwards. Import
  // therefore starts from the values already stored, while Restore passes the old generation just
  // as it was.
  store.ReplaceAll(values);
  store.Flush();
  // Asked only after Flush, because before that the outcome of the write is not yet known.
  if (store.Problem() != platform::SaveProblem::None) {
    std::cerr << "orvalith_save: could not write " << store.FilePath() << ": " << store.ProblemDetail()
              << ". The store on disk is unchanged.\n";
    return 1;
  }
  std::cout << done << "\n";
  return 0;
}

// The text is checked before the store is opened, so a bad line is refused at once, without
// waiting for a running game or touching its lock.
int Import(const std::string& text, const StoreLocation& location, double waitSeconds) {
  const auto imported = SaveTransfer::Import(text);
  if (!imported.Ok()) {
    std::cerr << "orvalith_save: import refused, the store is unchanged. " << imported.error << "\n";
    return 1;
  }
  auto store = OpenForWriting(location, waitSeconds);
  if (!store) return 1;
  // Starting from the present values keeps every other key in the store; only the two records are
  // overwritten.
  PrefsFile::Values values = store->AllValues();
  values[SaveTransfer::MyInfoKey] = imported.values.myInfo;
  values[SaveTransfer::MyInfoExKey] = imported.values.myInfoEx;
  return Write(*store, values,
               "Imported into " + store->FilePath() + " (" + Summary(values) +
                   "); the file it replaced is kept beside it (see list).");
}

// Naming the current generation is a mistake in the command, so it gives 2 as Usage does; failures
// met while working give 1.
int Restore(const std::string& generation, const StoreLocation& location, double waitSeconds) {
  if (generation == "current") {
    std::cerr << "orvalith_save: the current generation is already the store\n";
    return 2;
  }
  // The generation is held in memory before the store is opened for writing. Restoring "previous"
  // depends on this, since the write makes the replaced file the new previous generation.
  const auto reading = ReadGeneration(location, generation);
  if (!reading || !reading->values) return 1;
  // Both records must be stored and pass their check before anything is written. One bad record
  // refuses the whole restore, also for a salvaged file, so the store never receives half a save.
  for (const char* key : {SaveTransfer::MyInfoKey, SaveTransfer::MyInfoExKey}) {
    const std::string* stored = Find(*reading->values, key);
    // An empty `why` means the record passed. The key is compared as a string_view because
    // comparing two const char* would compare addresses, not text.
    const std::string why = !stored ? "is not stored"
                            : std::string_view(key) == SaveTransfer::MyInfoKey ? SaveTransfer::CheckMyInfo(*stored)
                                                             : SaveTransfer::CheckMyInfoEx(*stored);
    if (!why.empty()) {
      std::cerr << "orvalith_save: restore refused, the store is unchanged: " << key << " in " << reading->path << " "
                << why << "\n";
      return 1;
    }
  }
  if (!reading->damage.empty()) std::cerr << "orvalith_save: restoring what the damaged file still holds\n";
  auto store = OpenForWriting(location, waitSeconds);
  if (!store) return 1;
  return Write(*store, *reading->values,
               "Restored " + generation + " (" + Summary(*reading->values) + ") into " + store->FilePath() +
                   "; the file it replaced is kept beside it (see list).");
}

// Returns the exit code for a wrong command line, so main can end with "return Usage()".
int Usage() {
  std::cerr << "usage: orvalith_save list [STORE]\n"
               "       orvalith_save print [--generation NAME] [STORE]\n"
               "       orvalith_save export [--generation NAME] [STORE]\n"
               "       orvalith_save import [--wait SECONDS] TEXT [STORE]\n"
               "       orvalith_save restore [--wait SECONDS] NAME [STORE]\n"
               "STORE is the store file or its folder (default: the game's per-user folder).\n"
               "NAME is a generation as list shows it: current, previous, backup-YYYY-MM-DD, bad-N.\n"
               "import and restore wait up to SECONDS (default 5) for a running game to close.\n";
  return 2;
}

}  // namespace

// An option counts only for the commands that use it and only with a value after it; otherwise it
// lands among the plain arguments. "list --wait 5" thus has two arguments where list takes at most
// one, and ends in Usage.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::string generation = "current";
  double waitSeconds = 5;
  std::vector<std::string> arguments;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--generation" && i + 1 < argc && (command == "print" || command == "export")) {
      generation = argv[++i];
    } else if (argument == "--wait" && i + 1 < argc && (command == "import" || command == "restore")) {
      char* end = nullptr;
      waitSeconds = std::strtod(argv[++i], &end);
      // `end` must have reached the end of the text, so "5s" is refused while "0.5" is accepted;
      // negative waits are refused too.
      if (!end || *end != '\0' || waitSeconds < 0) return Usage();
    } else {
      arguments.push_back(argument);
    }
  }
  // Reading commands have STORE at index 0; import and restore have it at 1, after the text or
  // name. A missing argument becomes null, which Locate turns into the default folder.
  const auto store = [&](size_t index) { return Locate(arguments.size() > index ? &arguments[index] : nullptr); };
  if (command == "list" && arguments.size() <= 1) return List(store(0));
  if (command == "print" && arguments.size() <= 1) return Print(store(0), generation);
  if (command == "export" && arguments.size() <= 1) return Export(store(0), generation);
  if (command == "import" && (arguments.size() == 1 || arguments.size() == 2))
    return Import(arguments[0], store(1), waitSeconds);
  if (command == "restore" && (arguments.size() == 1 || arguments.size() == 2))
    return Restore(arguments[0], store(1), waitSeconds);
  return Usage();
}
