#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Resources.h"
#include "framework/SoundManager.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  // The scene and the runner are members, so they exist before this body asks for the
  // SoundManager.
  SoundManagerTest() {
    engine::Resources::Get().AddClip("Sounds/MonHit", 1.0f);
    engine::Resources::Get().AddClip("Sounds/BGGame", 12.0f);
    engine::Resources::Get().AddClip("Sounds/BGLobby", 10.0f);
    sound = SoundManager::Instance();
  }
  // The clip table is shared by the whole process and must not leak into other tests.
  ~SoundManagerTest() override { engine::Resources::Get().Clear(); }
  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, SixteenthOverlappingEffectTakesTheFirstsChannel) {
  // No time passes between the calls, so no clip ends and each effect needs a channel of its own.
  for (int i = 0; i < 15; ++i) sound->PlayLocal("MonHit", false);
  for (int i = 0; i < SoundManager::numberOfChannels; ++i) EXPECT_TRUE(sound->Channel(i)->IsPlaying());
  EXPECT_EQ(sound->ChannelIndex(), 0) << "all busy: the search ends right after the last used";
  sound->PlayLocal("MonHit", false);
  EXPECT_EQ(sound->Channel(0)->PlayCount(), 2);
  EXPECT_EQ(runner.audio.PlayCount("MonHit"), 16);
}

TEST_F(SoundManagerTest, PrefersASilentChannel) {
  sound->PlayLocal("MonHit", false);  // channel 0
  runner.Run(0.5, 0.1);
  sound->PlayLocal("MonHit", false);  // channel 1
  runner.Run(0.6, 0.1);               // channel 0 has ended, 1 still plays
  sound->PlayLocal("MonHit", false);  // channel 2
  // At 1.1 s the one-second clip on channel 0 is over, but the search goes on from the index after
  // the last used channel, finds 2 silent and leaves the index at 3.
  EXPECT_EQ(sound->ChannelIndex(), 3);
  EXPECT_FALSE(sound->Channel(0)->IsPlaying());
}

TEST_F(SoundManagerTest, EffectsOffPlayNothingAndUnknownNamesDoNotAdvance) {
  sound->SetIsEffectSoundOn(false);
  sound->PlayLocal("MonHit", false);
  EXPECT_EQ(runner.audio.PlayCount("MonHit"), 0);
  sound->SetIsEffectSoundOn(true);
  sound->PlayLocal("NoSuchSound", false);
  EXPECT_EQ(sound->ChannelIndex(), 0);
  // Covers both calls: neither the muted effect nor the unknown name reached the backend.
  EXPECT_TRUE(runner.audio.events.empty());
}

TEST_F(SoundManagerTest, MusicOffSetsTheClipButDoesNotStartIt) {
  sound->SetIsBgmSoundOn(false);
  sound->PlayLocalBGM("BGGame", 0.5f, true);
  EXPECT_EQ(sound->BgmChannel()->clip->name, "BGGame");
  EXPECT_FALSE(sound->BgmChannel()->IsPlaying());
  // Switching music on starts the clip that was set while it was off, with the volume and loop
  // flag given then.
  sound->SetIsBgmSoundOn(true);
  EXPECT_TRUE(sound->BgmChannel()->IsPlaying());
  EXPECT_FLOAT_EQ(sound->BgmChannel()->Volume(), 0.5f);
  EXPECT_TRUE(sound->BgmChannel()->Loop());
}

TEST_F(SoundManagerTest, SameMusicAgainStartsAgainAndUnknownMusicKeepsPlaying) {
  sound->PlayLocalBGM("BGLobby", 0.5f, true);
  sound->PlayLocalBGM("BGLobby", 0.5f, true);
  EXPECT_EQ(runner.audio.PlayCount("BGLobby"), 2);
  sound->PlayLocalBGM("Missing", 0.5f, true);
  EXPECT_EQ(sound->BgmSoundName(), "BGLobby");
  EXPECT_TRUE(sound->BgmChannel()->IsPlaying());
}

// Effects played again and again are found among the last ones played without the maps; every
// name still gets its own clip, whatever its length, however many names take turns, and a
// local name never answers for a package one.
TEST_F(SoundManagerTest, EveryNamePlaysItsOwnClipAsNamesTakeTurns) {
  const std::vector<std::string> names = {"HitA", "HitB", "HitC", "HitD", "HitE", "HitF", "HitG", "HitH", "HitI",
                                          "HitJ", "AVeryLongEffectNameOverTwentyThreeChars", "H"};
  for (size_t i = 0; i < names.size(); ++i)
    engine::Resources::Get().AddClip("Sounds/" + names[i], 0.1f * static_cast<float>(i + 1));
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < names.size(); ++i) {
      sound->PlayLocal(names[i], false);
      const engine::AudioChannel* played = sound->Channel((sound->ChannelIndex() + SoundManager::numberOfChannels - 1) %
                                                          SoundManager::numberOfChannels);
      ASSERT_NE(played->clip, nullptr) << names[i];
      EXPECT_FLOAT_EQ(played->clip->length, 0.1f * static_cast<float>(i + 1)) << names[i] << ", round " << round;
      runner.Run(0.2, 0.1);  // every channel free again
    }
  }
  for (const std::string& name : names) EXPECT_EQ(runner.audio.PlayCount(name), 3) << name;
  const size_t events = runner.audio.events.size();
  sound->Play("HitA", false);  // a package sound: there is no package
  EXPECT_EQ(runner.audio.events.size(), events);
}

}  // namespace
