#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// The settings of the game's platform services (the ads game id, the game-service ids of both
/// platforms), read at boot from one file beside the scenes, `services.json`: a JSON object of
/// sections named after their readers ("AdsManager", "GPGSIds", "GCIds", ...).
class ServiceSettings {
 public:
  static constexpr const char* FileName = "services.json";

  static ServiceSettings& Get();

  /// Reads the file. A missing file leaves every section empty (logged); an unreadable or
  /// malformed one is an error, and the sections read before stay.
  bool Load(const std::string& path, std::string* error);
  /// The section of that name, or an empty object.
  const nlohmann::json& Section(std::string_view name) const;
  /// A text of a section; `fallback` when absent or not a text.
  std::string Text(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  void Clear() { root = nlohmann::json::object(); }

 private:
  nlohmann::json root = nlohmann::json::object();
};
