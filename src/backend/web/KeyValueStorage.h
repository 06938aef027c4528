#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace backend {

/// A store of named byte strings where writing one name is atomic: the browser's
/// localStorage in the page, a map in tests. Writes answer 0 or a negative errno value
/// (-ENOSPC for a full quota, -EACCES where storage is denied).
class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;
  /// False when there is no such name.
  virtual bool Get(std::string_view name, std::string& value) = 0;
  virtual int Set(std::string_view name, std::string_view value) = 0;
  virtual int Remove(std::string_view name) = 0;
  /// Every name starting with `prefix`.
  virtual void Names(std::string_view prefix, std::vector<std::string>& names) = 0;
};

}  // namespace backend
