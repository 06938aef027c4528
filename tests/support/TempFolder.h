#pragma once
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/Paths.h"

/// A folder name under the system's temporary folder, unique to this process and object; the
/// folder is not made (code under test makes it), and is removed with everything in it when
/// this goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "orvalith-test") {
    static int counter = 0;
    path = platform::JoinPath(platform::TemporaryFolder(),
                              prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    platform::RemoveTree(path);
  }
  ~TempFolder() { platform::RemoveTree(path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string String() const { return path; }
  /// A name inside the folder.
  std::string Path(const std::string& name) const { return platform::JoinPath(path, name); }
  bool Exists() const { return platform::PathExists(path); }
  /// The names of the files in the folder (none when it does not exist).
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    platform::ListFolder(path, names);
    return names;
  }

  std::string path;
};
