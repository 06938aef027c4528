#pragma once

namespace platform {

class AdsService;
class DownloadCache;
class GameService;
class HttpClient;
class PrefsStore;
class StoreService;
class SystemService;
class RandomSource;

/// The platform services the game reaches. The application wires the real ones at start-up;
/// tests install fakes. A pointer is null only before wiring.
struct Services {
  PrefsStore* prefs = nullptr;
  SystemService* system = nullptr;
  RandomSource* random = nullptr;
  /// The next three are null where the platform has none; the game then plays without them
  /// (no videos, no purchases, no sign-in).
  AdsService* ads = nullptr;
  StoreService* store = nullptr;
  GameService* gameService = nullptr;
  /// Null where there is no network; the engine polls it once per frame.
  HttpClient* http = nullptr;
  /// Null where downloads are not kept.
  DownloadCache* downloadCache = nullptr;
};

/// The process-wide set of services.
Services& GetServices();

/// Delivers the answers of every service wired (HTTP, store, videos, game service) that are
/// due; the engine calls it once per frame, before input.
void PollServices();

}  // namespace platform
