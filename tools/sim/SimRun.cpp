#include "SimRun.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <cstdio>
#include <memory>
#include <sstream>

#include "SimGame.h"
#include "Strategy.h"
#include "data/MyInfo.h"
#include "framework/ObjectPoolManager.h"
#include "framework/PoolType.h"

namespace sim {
namespace {

// A whole cell as a number; false when it is not one or does not fit.
template <class T>
bool ParseNumber(const std::string& cell, T& out) {
  if (cell.empty() || std::isspace(static_cast<unsigned char>(cell[0]))) return false;
  char* end = nullptr;
  errno = 0;
  if constexpr (std::is_floating_point_v<T>) {
    out = std::strtod(cell.c_str(), &end);
  } else if constexpr (std::is_signed_v<T>) {
    const long long v = std::strtoll(cell.c_str(), &end, 10);
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(v);
  } else {
    if (cell[0] == '-') return false;
    out = static_cast<T>(std::strtoull(cell.c_str(), &end, 10));
  }
  return errno == 0 && end == cell.c_str() + cell.size();
}

constexpr const char* LevelNames[12] = {
    "magic_upgrade", "magic_power", "magic_critical", "stone_power", "auto_attack", "magic_arousal",
    "magic_arousal_upgrade", "hero_power", "hero_upgrade", "hero_stone_power", "crystal_arousal", "monster_upgrade"};

// Shots are what the shot pools handed out: the wizard's and every hero's.
uint64_t ShotsFired() {
  uint64_t shots = 0;
  ObjectPoolManager& pools = ObjectPoolManager::Instance();
  // Counting through PoolType needs the values from Magic to Hero10 to stay consecutive, with no
  // other sort of pool between them. A type without a pool adds nothing.
  for (int type = static_cast<int>(PoolType::Magic); type <= static_cast<int>(PoolType::Hero10); ++type)
    if (const ObjectPool* pool = pools.GetPool(static_cast<PoolType>(type))) shots += pool->handedOut;
  return shots;
}

}  // namespace

Sample Sample::Read(const SimGame& game) {
  Sample s;
  s.seconds = game.GameSeconds();
  s.taps = game.Taps();
  s.shots = ShotsFired();
  const MyInfo* info = game.Info();
  if (!info) return s;
  s.stage = info->Monster();
  s.gold = info->Gold().ToString();
  s.goldValue = info->Gold().ToDouble();
  for (int k = 0; k < 12; ++k) s.levels[k] = info->GetLevel(k);
  s.heroes = info->GetHeroes().Count();
  s.powerStones = info->PowerStone();
  s.heroStones = info->HeroStone();
  s.crystals = info->Crystal();
  s.rubies = info->Ruby();
  return s;
}

std::string Sample::CsvHeader() {
  std::string header = "game_seconds,stage,gold";
  for (const char* name : LevelNames) header += std::string(",") + name;
  header += ",heroes,power_stones,hero_stones,crystals,rubies,taps,shots";
  return header;
}

std::string Sample::CsvRow() const {
  char cell[64];
  std::snprintf(cell, sizeof cell, "%.3f,%d,", seconds, stage);
  std::string row = cell;
  // Gold goes in as the game's own text and not from goldValue, since a double would lose digits
  // of a large amount.
  row += gold;
  for (int level : levels) {
    std::snprintf(cell, sizeof cell, ",%d", level);
    row += cell;
  }
  std::snprintf(cell, sizeof cell, ",%d,%d,%d,%d,%d,%llu,%llu", heroes, powerStones, heroStones, crystals, rubies,
                static_cast<unsigned long long>(taps), static_cast<unsigned long long>(shots));
  row += cell;
  return row;
}

bool Sample::ParseCsvRow(const std::string& line, Sample& s) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (cells.size() != 3 + 12 + 7) return false;
  size_t i = 0;
  bool good = ParseNumber(cells[i++], s.seconds) && ParseNumber(cells[i++], s.stage);
  s.gold = cells[i++];
  good = good && ParseNumber(s.gold, s.goldValue);
  for (int& level : s.levels) good = good && ParseNumber(cells[i++], level);
  for (int* v : {&s.heroes, &s.powerStones, &s.heroStones, &s.crystals, &s.rubies}) good = good && ParseNumber(cells[i++], *v);
  return good && ParseNumber(cells[i++], s.taps) && ParseNumber(cells[i++], s.shots);
}

RunResult Run(const RunSetup& setup, const std::function<void(double)>& progress) {
  RunResult result;
  result.milestoneSeconds.assign(Milestones.size(), -1);
  std::unique_ptr<Strategy> strategy = Strategy::Make(setup.strategy, setup.tapsPerSecond, setup.seed);
  if (!strategy) {
    result.error = "unknown strategy '" + setup.strategy + "'";
    return result;
  }
  SimGame::Setup gameSetup;
  gameSetup.assetDir = setup.assetDir;
  gameSetup.seed = setup.seed;
  gameSetup.frameSeconds = setup.frameSeconds;
  gameSetup.store = setup.store;
  SimGame game(gameSetup);
  if (!game.Boot(&result.error)) return result;

  const auto start = std::chrono::steady_clock::now();
  const double end = setup.hours * 3600;
  // Taken before the first frame: the base for the levels gained, and an entry in samples even
  // when the game time is zero.
  const Sample first = Sample::Read(game);
  result.samples.push_back(first);
  double nextSample = setup.sampleSeconds;
  double nextProgress = 0;
  while (game.GameSeconds() < end) {
    strategy->Step(game);
    game.Frame();
    const MyInfo* info = game.Info();
    const int stage = info ? info->Monster() : 0;
    // Testing for a negative time keeps the first arrival if the stage drops later. A jump from 9
    // to 30 sets both 10 and 25.
    for (size_t m = 0; m < Milestones.size(); ++m)
      if (result.milestoneSeconds[m] < 0 && stage >= Milestones[m]) result.milestoneSeconds[m] = game.GameSeconds();
    // The small allowance accepts a clock that rounding left just short of the mark, such as
    // 59.9999999999; otherwise the sample would slip by a frame.
    if (game.GameSeconds() + 1e-9 >= nextSample) {
      result.samples.push_back(Sample::Read(game));
      nextSample += setup.sampleSeconds;
    }
    if (progress && game.GameSeconds() >= nextProgress) {
      progress(game.GameSeconds() / end);
      nextProgress += 60;
    }
  }
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const Sample last = Sample::Read(game);
  result.presses = strategy->UpgradePresses();
  result.levelsGained.resize(12);
  for (int k = 0; k < 12; ++k) result.levelsGained[static_cast<size_t>(k)] = last.levels[k] - first.levels[k];
  result.store = game.Store().Values();
  return result;
}

}  // namespace sim
