#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The game-service identifiers by the consoles' constant names, in table order: the 17
/// achievements, then the three leaderboards.
#define ORVALITH_GAME_SERVICE_IDS(X)                                                                          \
  X(achievement_magic_upgrade) X(achievement_magic_power) X(achievement_magic_critical)                       \
  X(achievement_power_stone) X(achievement_magic_auto_fire) X(achievement_wizard_arousal)                     \
  X(achievement_wizard_arousal_upgrade) X(achievement_heroes_power) X(achievement_heroes_auto_fire)           \
  X(achievement_heros_stone) X(achievement_monster_hunting) X(achievement_hero_creating)                      \
  X(achievement_arousal_crystal) X(achievement_space_monster_hunting) X(achievement_auto_fire_item)           \
  X(achievement_first_monster_hunting) X(achievement_first_magic_upgrade) X(leaderboard_monster_ranking)      \
  X(leaderboard_magic_ranking) X(leaderboard_gold_ranking)

/// One service's table of identifiers. The values are settings: the sections "GPGSIds"
/// (Google Play Games) and "GCIds" (Game Center) of the service settings.
struct GameServiceIds {
#define ORVALITH_ID_FIELD(name) std::string name;
  ORVALITH_GAME_SERVICE_IDS(ORVALITH_ID_FIELD)
#undef ORVALITH_ID_FIELD

  static constexpr int AchievementCount = 17;

  /// Every constant name with its value, in table order.
  std::vector<std::pair<std::string_view, const std::string*>> Entries() const;
  /// The value of a constant name; nullptr for a name the table does not have.
  const std::string* Find(std::string_view constantName) const;
};

/// Google Play Games' table.
const GameServiceIds& GPGSIds();
/// Game Center's table.
const GameServiceIds& GCIds();
/// The table of the platform the game runs on: Game Center on iOS, Google Play Games elsewhere
/// (the desktop's local service takes the Android ids).
const GameServiceIds& PlatformIds();
/// Reads both tables from the service settings; a missing or empty constant is logged.
void ReloadGameServiceIds();
