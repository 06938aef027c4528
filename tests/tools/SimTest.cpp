/*
 * Plays short simulated runs of the game and checks what they record: repeatable results, rows
 * that survive a round trip, and progress that answers to the upgrade table and the strategy.
 * RunOf builds the setup, sim::Run plays it, and the checks read the samples, often just the last
 * one, or the totals of presses and levels. Runs compared with each other differ in one thing at
 * most, so a difference in the result can be put down to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "SimRun.h"
#include "data/DataManager.h"
#include "front/GameBoot.h"
#include "support/LogCapture.h"

namespace {

sim::RunSetup RunOf(const std::string& strategy, double minutes, uint64_t seed = 7) {
  sim::RunSetup setup;
  setup.assetDir = DefaultAssetDir();
  setup.strategy = strategy;
  // The setup counts in hours: 6 minutes become 0.1.
  setup.hours = minutes / 60;
  setup.seed = seed;
  setup.sampleSeconds = 10;
  return setup;
}

// Joins the rows into one text, so two runs count as equal when they agree to the precision a row
// prints.
std::string Csv(const sim::RunResult& result) {
  std::string text;
  for (const auto& s : result.samples) text += s.CsvRow() + "\n";
  return text;
}

TEST(SimTest, TheSameSeedRecordsTheSameRunAndAnotherSeedAnother) {
  LogCapture log;
  const sim::RunResult first = sim::Run(RunOf("balanced", 6));
  const sim::RunResult again = sim::Run(RunOf("balanced", 6));
  const sim::RunResult other = sim::Run(RunOf("balanced", 6, 8));
  ASSERT_TRUE(first.error.empty()) << first.error;
  // Six minutes sampled every 10 s give about 36 rows, so more than 30 shows that the run did not
  // stop early.
  ASSERT_GT(first.samples.size(), 30u);
  EXPECT_EQ(Csv(first), Csv(again));
  EXPECT_NE(Csv(first), Csv(other));
  EXPECT_GT(first.samples.back().stage, 1);
  EXPECT_GT(first.samples.back().shots, 0u);
}

TEST(SimTest, ACsvRowReadsBackAsItWasWritten) {
  LogCapture log;
  const sim::RunResult result = sim::Run(RunOf("tapper", 2));
  ASSERT_TRUE(result.error.empty()) << result.error;
  const sim::Sample& last = result.samples.back();
  sim::Sample read;
  ASSERT_TRUE(sim::Sample::ParseCsvRow(last.CsvRow(), read));
  // Compared as text, since a value has to survive only as far as the row prints it.
  EXPECT_EQ(read.CsvRow(), last.CsvRow());
  EXPECT_EQ(sim::Sample::CsvHeader().find("game_seconds,stage,gold"), 0u);
}

// The run plays the game's own rules: a table value changed where the game builds its
// upgrades moves the whole curve.
TEST(SimTest, AChangedUpgradeTableMovesTheRun) {
  LogCapture log;
  const sim::RunResult plain = sim::Run(RunOf("tapper", 5));
  DataManager::upgradeTableHookForTest = [](DataManager& data) { data.magicBullet->gold *= 10; };
  const sim::RunResult richer = sim::Run(RunOf("tapper", 5));
  // The hook is static and would act on later runs too. It is cleared before the checks because a
  // failing ASSERT leaves the test at once.
  DataManager::upgradeTableHookForTest = nullptr;
  ASSERT_TRUE(plain.error.empty() && richer.error.empty());
  EXPECT_GT(richer.samples.back().goldValue, 5 * plain.samples.back().goldValue);
  EXPECT_GT(richer.samples.back().stage, plain.samples.back().stage);
}

TEST(SimTest, AnUnknownStrategyIsAnError) {
  LogCapture log;
  EXPECT_NE(sim::Run(RunOf("hoarder", 1)).error.find("hoarder"), std::string::npos);
}

}  // namespace

namespace {

// Every level the run gained came from a press of its row's button, one level a press.
TEST(SimTest, EveryLevelGainedIsOnePressOfItsRow) {
  LogCapture log;
  const sim::RunResult result = sim::Run(RunOf("greedy", 10));
  ASSERT_TRUE(result.error.empty()) << result.error;
  int gained = 0;
  // Rows 0 to 10 raise levels; row 11 is the stage row and is checked on its own below.
  for (size_t kind = 0; kind < 11; ++kind) {
    EXPECT_EQ(result.presses[kind], static_cast<uint64_t>(result.levelsGained[kind])) << "kind " << kind;
    gained += result.levelsGained[kind];
  }
  // Without this a run that bought nothing would pass, as 0 presses match 0 levels.
  EXPECT_GT(gained, 10);
  // The stage row moves the stage, which hunts move too.
  EXPECT_GE(static_cast<uint64_t>(result.samples.back().stage - 1), result.presses[11]);
}

TEST(SimTest, BuyingUpgradesGoesFurtherThanTappingAlone) {
  LogCapture log;
  const sim::RunResult tapper = sim::Run(RunOf("tapper", 10));
  const sim::RunResult greedy = sim::Run(RunOf("greedy", 10));
  const sim::RunResult balanced = sim::Run(RunOf("balanced", 10));
  // Both buyers must beat the tapper; how they compare with each other is left open.
  EXPECT_GT(greedy.samples.back().stage, tapper.samples.back().stage);
  EXPECT_GT(balanced.samples.back().stage, tapper.samples.back().stage);
}

}  // namespace
