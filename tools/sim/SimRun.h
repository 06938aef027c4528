#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sim {

class SimGame;
class Strategy;

/// One row of a run's record: what the player holds at a moment of game time.
struct Sample {
  double seconds = 0;
  int stage = 0;
  /// Exact, as the game keeps it.
  std::string gold;
  double goldValue = 0;
  int levels[12] = {};
  int heroes = 0;
  int powerStones = 0;
  int heroStones = 0;
  int crystals = 0;
  int rubies = 0;
  uint64_t taps = 0;
  uint64_t shots = 0;

  static Sample Read(const SimGame& game);
  static std::string CsvHeader();
  std::string CsvRow() const;
  /// Reads back a row CsvRow wrote; false when it does not parse.
  static bool ParseCsvRow(const std::string& line, Sample& sample);
};

/// Settings of one run.
struct RunSetup {
  std::string assetDir;
  std::string strategy = "balanced";
  double hours = 1;
  double tapsPerSecond = 5;
  uint64_t seed = 1;
  /// Game seconds between two samples.
  double sampleSeconds = 60;
  double frameSeconds = 1.0 / 60.0;
  /// Store contents to start from; empty for a new player.
  std::map<std::string, std::string> store;
};

/// What a run produced.
struct RunResult {
  std::vector<Sample> samples;
  /// Game seconds at which each stage of `Milestones` was first reached (negative: never).
  std::vector<double> milestoneSeconds;
  double wallSeconds = 0;
  /// Upgrade-button presses by kind, and the stored levels gained by kind (the stage row,
  /// kind 11, moves the stage instead, which hunts move too).
  std::vector<uint64_t> presses;
  std::vector<int> levelsGained;
  /// The store as the game left it.
  std::map<std::string, std::string> store;
  std::string error;
};

/// Stages whose first arrival the summary times.
inline const std::vector<int> Milestones = {10, 25, 50, 100, 150};

/// Boots the game and plays it with the strategy for the given game time. `progress`, when
/// set, is called now and then with the share done (0-1).
RunResult Run(const RunSetup& setup, const std::function<void(double)>& progress = {});

}  // namespace sim
