#pragma once

namespace platform {

class AdsService;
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
};

/// The process-wide set of services.
Services& GetServices();

}  // namespace platform
