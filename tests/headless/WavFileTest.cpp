/*
 * Decodes generated WAV bytes into mono float samples, checks that unusable bytes are refused with
 * an error text, and checks that loading a clip sets its length from such bytes.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessAudio.h"
#include "backend/headless/WavFile.h"
#include "engine/AudioClip.h"
#include "support/TestFiles.h"

namespace {

TEST(WavFile, ReadsPcmMixedToOneChannel) {
  backend::WavSound sound;
  std::string error;
  ASSERT_TRUE(backend::DecodeWav(test_files::MakeWav(4000, 8000, 2), sound, &error)) << error;
  EXPECT_EQ(sound.sampleRate, 8000);
  // 4000 frames of two channels become 4000 samples, not 8000, so the length is 4000 / 8000 = 0.5
  // s.
  EXPECT_EQ(sound.samples.size(), 4000u);
  EXPECT_FLOAT_EQ(sound.Length(), 0.5f);
  // (-3000 + -2900) / 2 = -2950, then divided by 32768 gives about -0.09.
  EXPECT_FLOAT_EQ(sound.samples[1], (200.0f - 3200.0f + 300.0f - 3200.0f) / 2 / 32768.0f) << "channels averaged";
}

TEST(WavFile, RefusesWhatIsNoPcmSound) {
  std::string adpcm = test_files::MakeWav(10);
  adpcm[20] = 2;
  const std::string cases[] = {"", "RIFF\x04\0\0\0WAVE", "RIFF....AVI LIST", adpcm, test_files::MakeWav(10).substr(0, 30)};
  for (const std::string& bytes : cases) {
    backend::WavSound sound;
    std::string error;
    EXPECT_FALSE(backend::DecodeWav(bytes, sound, &error)) << bytes.size();
    EXPECT_NE(error, "");
  }
}

TEST(HeadlessAudio, LoadsClipsForTheirLength) {
  backend::HeadlessAudio audio;
  engine::AudioClip clip{"Button", 0, "package1/Sounds/Button.wav"};
  std::string error;
  ASSERT_TRUE(audio.LoadClip(clip, test_files::MakeWav(2000), &error)) << error;
  // 2000 frames at 8000 per second.
  EXPECT_FLOAT_EQ(clip.length, 0.25f);
  EXPECT_EQ(audio.loadedClips.count(clip.source), 1u);
  audio.UnloadClip(clip);
  EXPECT_TRUE(audio.loadedClips.empty());
  EXPECT_FALSE(audio.LoadClip(clip, "not a sound", &error));
}

}  // namespace
