#pragma once
#include <string>

namespace platform {

/// The per-user folder of the saved game on a desktop that follows the XDG convention:
/// $XDG_DATA_HOME/Quillory/Orvalith/, or ~/.local/share/Quillory/Orvalith/ when XDG_DATA_HOME
/// is unset, empty or not an absolute path (the convention ignores such a value). The game and
/// the save tool both ask here, so they always mean the same folder. Nothing is made here.
struct SaveFolder {
  /// The folder, ending in a separator; empty when there is none.
  std::string folder;
  /// Why there is none; empty with a folder.
  std::string problem;

  /// From the two variables' values (null when unset).
  static SaveFolder Resolve(const char* dataHome, const char* home);
  /// From this process's environment.
  static SaveFolder FromEnvironment();
};

}  // namespace platform
