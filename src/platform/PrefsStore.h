#pragma once
#include <optional>
#include <string>

namespace platform {

/// The key-value preference store for text values.
class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  /// The stored text, or nothing when the key is absent.
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  /// Keeps a text that is about to be dropped (an unreadable saved value) where a person can
  /// recover it. The default keeps nothing.
  virtual void KeepAside(const std::string& key, const std::string& value) { (void)key; (void)value; }
};

}  // namespace platform
