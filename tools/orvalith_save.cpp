// orvalith_save: looks at and moves the player's saved game.
//
//   orvalith_save print  [STORE]        both records as JSON
//   orvalith_save export [STORE]        one line of text carrying both records and a checksum
//   orvalith_save import TEXT [STORE]   checks such a line and writes both records into the store
//
// STORE is the store file or its folder; by default the game's per-user folder
// ($XDG_DATA_HOME or ~/.local/share, then Quillory/Orvalith). Close the game before importing:
// a running game writes its own state back.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Base64.h"
#include "data/LocalData.h"
#include "data/LocalDataEx.h"
#include "data/LocalDataRecord.h"
#include "data/SaveTransfer.h"
#include "platform/FilePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct StoreLocation {
  std::string folder;
  std::string fileName = platform::FilePrefsStore::DefaultFileName;
  std::string Path() const { return (fs::path(folder) / fileName).string(); }
};

StoreLocation Locate(const char* argument) {
  StoreLocation location;
  if (argument) {
    std::error_code ec;
    const fs::path given(argument);
    if (fs::is_directory(given, ec)) {
      location.folder = given.string();
    } else {
      location.folder = given.has_parent_path() ? given.parent_path().string() : ".";
      location.fileName = given.filename().string();
    }
    return location;
  }
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const fs::path base = data && *data ? fs::path(data) : fs::path(home ? home : ".") / ".local" / "share";
  location.folder = (base / "Quillory" / "Orvalith").string();
  return location;
}

std::optional<std::map<std::string, std::string>> ReadStore(const StoreLocation& location) {
  std::string error;
  auto values = platform::FilePrefsStore::ReadFile(location.Path(), error);
  if (!values) std::cerr << "orvalith_save: cannot read the store " << location.Path() << ": " << error << "\n";
  return values;
}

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

Json RecordJson(const LocalData& d) {
  Json items = Json::object();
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

template <class Record>
Json StoredJson(const std::map<std::string, std::string>& values, const char* key) {
  auto found = values.find(key);
  if (found == values.end()) return Json{{"error", "not stored"}};
  const auto decoded = core::Base64Decode(found->second);
  if (!decoded.Ok()) return Json{{"error", "not Base64: " + decoded.error}};
  Record record;
  std::string error;
  if (!LocalDataRecord::Read(decoded.bytes, record, error)) return Json{{"error", "unreadable record: " + error}};
  return RecordJson(record);
}

int Print(const StoreLocation& location) {
  const auto values = ReadStore(location);
  if (!values) return 1;
  Json out{{"store", location.Path()},
           {SaveTransfer::MyInfoKey, StoredJson<LocalData>(*values, SaveTransfer::MyInfoKey)},
           {SaveTransfer::MyInfoExKey, StoredJson<LocalDataEx>(*values, SaveTransfer::MyInfoExKey)}};
  std::cout << out.dump(2) << "\n";
  return 0;
}

int Export(const StoreLocation& location) {
  const auto values = ReadStore(location);
  if (!values) return 1;
  SaveTransfer::Values stored;
  if (auto found = values->find(SaveTransfer::MyInfoKey); found != values->end()) stored.myInfo = found->second;
  if (auto found = values->find(SaveTransfer::MyInfoExKey); found != values->end()) stored.myInfoEx = found->second;
  const auto exported = SaveTransfer::Export(stored);
  if (!exported.Ok()) {
    std::cerr << "orvalith_save: nothing exported. " << exported.error << "\n";
    return 1;
  }
  std::cout << exported.text << "\n";
  return 0;
}

int Import(const std::string& text, const StoreLocation& location) {
  const auto imported = SaveTransfer::Import(text);
  if (!imported.Ok()) {
    std::cerr << "orvalith_save: import refused, the store is unchanged. " << imported.error << "\n";
    return 1;
  }
  platform::FilePrefsStore store(location.folder, location.fileName);
  store.SetStrings({{SaveTransfer::MyInfoKey, imported.values.myInfo}, {SaveTransfer::MyInfoExKey, imported.values.myInfoEx}});
  if (!store.LastSaveOk()) {
    std::cerr << "orvalith_save: could not write " << store.FilePath() << "\n";
    return 1;
  }
  std::cout << "Imported into " << store.FilePath() << "\n";
  return 0;
}

int Usage() {
  std::cerr << "usage: orvalith_save print [STORE]\n"
               "       orvalith_save export [STORE]\n"
               "       orvalith_save import TEXT [STORE]\n"
               "STORE is the store file or its folder (default: the game's per-user folder).\n"
               "Close the game before importing.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "print" && argc <= 3) return Print(Locate(argc == 3 ? argv[2] : nullptr));
  if (command == "export" && argc <= 3) return Export(Locate(argc == 3 ? argv[2] : nullptr));
  if (command == "import" && (argc == 3 || argc == 4)) return Import(argv[2], Locate(argc == 4 ? argv[3] : nullptr));
  return Usage();
}
