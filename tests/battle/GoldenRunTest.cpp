// Ten game minutes of the same seeded tapping play end the same way, to the last gold piece: a
// fingerprint of everything the battle decides (shots and their contacts, drops, boosts, the
// boss mode, stages), recorded once and kept while the engine beneath is made faster. Recorded
// again when the time stopper began to hold the other boosts' clocks (the run presses it twice).
#include <gtest/gtest.h>

#include "support/TappingPlayer.h"

namespace {

TEST(GoldenRun, TenMinutesOfSeededTappingPlayEndTheSameWay) {
  GameHarness game(20240611);
  TappingPlayer player(game, 3);
  ASSERT_TRUE(player.Start()) << game.error;
  player.Play(600);
  const MyInfo& info = player.Info();
  EXPECT_EQ(info.Gold().ToString(), "497595.080");
  EXPECT_EQ(info.Monster(), 25);
  EXPECT_EQ(info.HealthPoint().ToString(), "97168.06");
  EXPECT_EQ(game.PlayCount("DocAttack") + game.PlayCount("DocCretical"), 9964) << "wizard shots";
  EXPECT_EQ(game.PlayCount("HeroAttack"), 3111) << "hero shots";
  EXPECT_EQ(game.PlayCount("MonHit"), 11798);
  EXPECT_EQ(game.PlayCount("BossHit"), 517);
  EXPECT_EQ(game.PlayCount("ItemDrop"), 270) << "drops";
  EXPECT_EQ(game.PlayCount("ItemTake"), 268);
}

}  // namespace
