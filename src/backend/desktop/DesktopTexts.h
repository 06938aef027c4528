#pragma once
#include "platform/SystemService.h"

namespace backend {

/// The texts of the desktop services' own screens (the store's dialog, the test video, the
/// local game service), in the system's language: Korean on a Korean system, English otherwise.
struct DesktopTexts {
  const char* storeTitle;
  const char* buy;
  const char* cancel;
  const char* decline;
  /// The store's name of a ruby product, with its number of rubies.
  const char* rubies;
  const char* testPurchase;
  /// What the store's sheet says after Decline, and the label of its one button then.
  const char* declined;
  const char* close;
  const char* videoTitle;
  const char* videoHint;
  const char* achievements;
  const char* leaderboards;
  /// "{0} of {1} unlocked" with the player's name before it.
  const char* unlockedSummary;
  const char* unlocked;
  const char* noScore;
  const char* rank;
  const char* player;
  const char* score;

  static const DesktopTexts& For(platform::SystemLanguage language);
};

}  // namespace backend
