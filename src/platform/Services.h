#pragma once

namespace platform {

class AdsService;
class DownloadCache;
class HttpClient;
class PrefsStore;
class SystemService;
class RandomSource;

/// The platform services the game reaches. The application wires the real ones at start-up;
/// tests install fakes. A pointer is null only before wiring.
struct Services {
  PrefsStore* prefs = nullptr;
  SystemService* system = nullptr;
  RandomSource* random = nullptr;
  /// Null where the platform has no rewarded videos; the offers then only close.
  AdsService* ads = nullptr;
  /// Null where there is no network; the engine polls it once per frame.
  HttpClient* http = nullptr;
  /// Null where downloads are not kept.
  DownloadCache* downloadCache = nullptr;
};

/// The process-wide set of services.
Services& GetServices();

}  // namespace platform
