#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrefsStore.h"

namespace platform {

/// A preference store in memory, for tests: it also keeps what was set aside.
class MemoryPrefsStore : public PrefsStore {
 public:
  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void KeepAside(const std::string& key, const std::string& value) override;

  const std::map<std::string, std::string>& Values() const { return values; }
  /// Key and text of every KeepAside call, in order.
  const std::vector<std::pair<std::string, std::string>>& KeptAside() const { return keptAside; }
  /// Counts SetString and DeleteKey calls.
  int Writes() const { return writes; }

 private:
  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, std::string>> keptAside;
  int writes = 0;
};

}  // namespace platform
