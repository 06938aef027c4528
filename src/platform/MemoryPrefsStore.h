#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrefsStore.h"

namespace platform {

/// A preference store in memory, for tests: it also keeps what was set aside. It is also the
/// store of a game that has nowhere to save; made with that problem, it reports it like any
/// store that cannot save, so the player is told.
class MemoryPrefsStore : public PrefsStore {
 public:
  MemoryPrefsStore() = default;
  MemoryPrefsStore(SaveProblem problem, std::string detail) : problem(problem), detail(std::move(detail)) {}

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void KeepAside(const std::string& key, const std::string& value) override;
  /// Keeps the copy in memory (see Copies()).
  bool KeepCopy(const std::string& generation, std::string& where) override;
  SaveProblem Problem() const override { return problem; }
  std::string ProblemDetail() const override { return detail; }

  const std::map<std::string, std::string>& Values() const { return values; }
  /// Key and text of every KeepAside call, in order.
  const std::vector<std::pair<std::string, std::string>>& KeptAside() const { return keptAside; }
  /// The copies kept by KeepCopy, by generation.
  const std::map<std::string, std::map<std::string, std::string>>& Copies() const { return copies; }
  /// Counts SetString and DeleteKey calls.
  int Writes() const { return writes; }

 private:
  std::map<std::string, std::string> values;
  std::vector<std::pair<std::string, std::string>> keptAside;
  std::map<std::string, std::map<std::string, std::string>> copies;
  int writes = 0;
  SaveProblem problem = SaveProblem::None;
  std::string detail;
};

}  // namespace platform
