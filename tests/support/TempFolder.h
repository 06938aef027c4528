#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

/// A folder name under the system's temporary folder, unique to this process and object; the
/// folder is not made (code under test makes it), and is removed with everything in it when
/// this goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "orvalith-test") {
    static int counter = 0;
    path = std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string String() const { return path.string(); }
  bool Exists() const { return std::filesystem::exists(path); }
  /// The names of the files in the folder (none when it does not exist).
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) names.push_back(entry.path().filename().string());
    return names;
  }

  std::filesystem::path path;
};
