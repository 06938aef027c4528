#include "platform/MemoryPrefsStore.h"

namespace platform {

bool MemoryPrefsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

std::optional<std::string> MemoryPrefsStore::GetString(const std::string& key) const {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

void MemoryPrefsStore::SetString(const std::string& key, const std::string& value) {
  values[key] = value;
  ++writes;
}

void MemoryPrefsStore::DeleteKey(const std::string& key) {
  values.erase(key);
  // Counts the call even when the key was absent, just as SetString counts an unchanged value.
  ++writes;
}

void MemoryPrefsStore::KeepAside(const std::string& key, const std::string& value) { keptAside.emplace_back(key, value); }

bool MemoryPrefsStore::KeepCopy(const std::string& generation, std::string& where) {
  copies[generation] = values;
  where = generation;
  return true;
}

}  // namespace platform
