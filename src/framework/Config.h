#pragma once
#include <string>

/// The settings of the server layer, read at first use from the built-in text resource
/// "SettingData", a JSON object: {"API_URL": "https://...", "ASSET_URL": "https://..."}.
/// An empty address leaves its layer idle; without the resource the settings are empty.
class Config {
 public:
  /// The settings, loaded at the first call.
  static const Config& config();
  /// The game server's base address.
  static const std::string& API_URL() { return config().apiUrl; }
  /// The asset packages' base address.
  static const std::string& ASSET_URL() { return config().assetUrl; }
  static constexpr const char* API_PATH = "/";

  /// Forgets the loaded settings; the next access reads the resource again.
  static void Reset();

  std::string apiUrl;
  std::string assetUrl;
};
