#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

/// The game's sounds as listed in sounds.json: each entry a name, its length in seconds and
/// the recipe the SDL backend synthesises it from. Headless runs need only the lengths.
class SoundCatalog {
 public:
  struct Entry {
    std::string name;
    float length = 0;
    bool loop = false;
    nlohmann::json recipe;
  };

  /// Reads the file; false with a reason when it cannot be read or is not a sound list.
  /// Entries without a usable length are skipped with a log line.
  bool Load(const std::string& path, std::string* error = nullptr);
  bool Parse(std::string_view text, std::string* error = nullptr);

  const std::vector<Entry>& Entries() const { return entries; }
  const Entry* Find(std::string_view name) const;
  /// Registers every entry as the clip "Sounds/<name>" with its length; returns how many.
  int RegisterClips() const;

  static std::string PathIn(const std::string& assetDir) { return assetDir + "/sounds.json"; }

 private:
  std::vector<Entry> entries;
};

/// Registers the clips of `assetDir`/sounds.json; returns how many (0 with a log line when the
/// file is missing or unreadable).
int RegisterSoundClips(const std::string& assetDir);

}  // namespace backend
