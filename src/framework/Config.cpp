/*
 * Reads the settings resource once, on first demand, and keeps the result in a function-local
 * static until Reset.
 */
#include "framework/Config.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/Resources.h"

namespace {

std::unique_ptr<Config>& Loaded() {
  static std::unique_ptr<Config> loaded;
  return loaded;
}

Config Read() {
  Config settings;
  const std::string* text = engine::Resources::Get().FindText("SettingData");
  if (!text) {
    core::Log("Create SettingData");
    return settings;
  }
  // With exceptions turned off, malformed text yields a discarded value, which the is_object test
  // below rejects along with arrays and plain values.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    core::LogError("Config.config():: SettingData is not a JSON object; the settings are empty");
    return settings;
  }
  // A missing key and a non-string value both become an empty string.
  auto text_of = [&json](const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  settings.apiUrl = text_of("API_URL");
  settings.assetUrl = text_of("ASSET_URL");
  return settings;
}

}  // namespace

const Config& Config::config() {
  auto& loaded = Loaded();
  if (!loaded) loaded = std::make_unique<Config>(Read());
  return *loaded;
}

// References obtained earlier from config(), API_URL() or ASSET_URL() dangle after this call.
void Config::Reset() { Loaded().reset(); }
