// Ten game minutes of the same seeded tapping play end the same way, to the last gold piece: a
// fingerprint of everything the battle decides (shots and their contacts, drops, boosts, the
// boss mode, stages), recorded once and kept while the engine beneath is made faster.
#include <gtest/gtest.h>

#include "support/TappingPlayer.h"

namespace {

TEST(GoldenRun, TenMinutesOfSeededTappingPlayEndTheSameWay) {
  GameHarness game(20240611);
  TappingPlayer player(game, 3);
  ASSERT_TRUE(player.Start()) << game.error;
  player.Play(600);
  const MyInfo& info = player.Info();
  EXPECT_EQ(info.Gold().ToString(), "492750.480");
  EXPECT_EQ(info.Monster(), 25);
  EXPECT_EQ(info.HealthPoint().ToString(), "100062.60");
  EXPECT_EQ(game.PlayCount("DocAttack") + game.PlayCount("DocCretical"), 10092) << "wizard shots";
  EXPECT_EQ(game.PlayCount("HeroAttack"), 2814) << "hero shots";
  EXPECT_EQ(game.PlayCount("MonHit"), 11616);
  EXPECT_EQ(game.PlayCount("BossHit"), 517);
  EXPECT_EQ(game.PlayCount("ItemDrop"), 260) << "drops";
  EXPECT_EQ(game.PlayCount("ItemTake"), 260);
}

}  // namespace
