// The desktop's test video: a countdown that reports Finished when watched to the end and
// Skipped when closed early, and a not-ready setting.
#include <string>

#include "backend/desktop/TestAds.h"
#include "desktop/DesktopFixture.h"

namespace {

using backend::TestAds;
using platform::ShowResult;

// Writes what it hears into one string, each event closed by a semicolon, so a single comparison
// checks the kinds of events, their order and that nothing else came.
class Journal : public platform::AdsListener {
 public:
  void OnAdsReady(const std::string& p) override { text += "ready " + p + ";"; }
  void OnAdsDidError(const std::string& m) override { text += "error " + m + ";"; }
  void OnAdsDidStart(const std::string& p) override { text += "start " + p + ";"; }
  // The result stands before the placement, as in "Finished rewardedVideo;" or "Skipped video;".
  void OnAdsDidFinish(const std::string& p, ShowResult r) override {
    text += std::string(platform::ToString(r)) + " " + p + ";";
  }
  std::string text;
};

class TestAdsTest : public DesktopFixture {
 protected:
  // Initialize is answered by the Poll. What it reported is then cleared, so the journals in the
  // tests begin with the first Show.
  TestAdsTest() {
    ads.AddListener(journal);
    ads.Initialize("3961577", false);
    ads.Poll();
    journal.text.clear();
  }
  /// Frames of 1/60 s, polling the service each frame as the game does.
  void Run(double seconds) {
    // The cast cuts off the fraction, so the added half rounds to the nearest frame: 2.5 seconds
    // are 150 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      s.Frame();
      ads.Poll();
    }
  }

  BareScene s;
  TestAds ads{TemplateFile(), platform::SystemLanguage::English, false};
  Journal journal;
};

// The countdown rounds up: with 2.5 of the 5 seconds left it shows 3. At 4.9 seconds only the
// start has been heard, and at 5.1 the finish as well.
TEST_F(TestAdsTest, AVideoWatchedToTheEndCountsDownAndFinishes) {
  ASSERT_TRUE(ads.IsReady("rewardedVideo"));
  ads.Show("rewardedVideo");
  EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "one video at a time";
  EXPECT_EQ(s.TextAt("TestVideo/Countdown/Text"), "5");
  Run(2.5);
  EXPECT_EQ(s.TextAt("TestVideo/Countdown/Text"), "3");
  Run(2.4);
  EXPECT_EQ(journal.text, "start rewardedVideo;") << "not before the end";
  Run(0.2);
  EXPECT_EQ(journal.text, "start rewardedVideo;Finished rewardedVideo;");
  EXPECT_FALSE(ads.IsPlaying());
  EXPECT_FALSE(s.scene.Find("TestVideo"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST_F(TestAdsTest, ClosingEarlyOrTheBackKeySkips) {
  ads.Show("rewardedVideo");
  Run(1);
  ASSERT_TRUE(s.Tap("TestVideo/Bt_Close"));
  ads.Poll();
  ads.Show("video");
  Run(1);
  s.scene.GetInput().PressBackKey();
  s.Frame();
  EXPECT_FALSE(s.scene.GetInput().GetBackKeyDown()) << "the video took the back key";
  // Longer than a whole video, to show that a skipped one does not report a finish later on.
  Run(6);
  EXPECT_EQ(journal.text, "start rewardedVideo;Skipped rewardedVideo;start video;Skipped video;");
}

TEST_F(TestAdsTest, BuiltNotReadyNoVideoIsEverReady) {
  TestAds notReady(TemplateFile(), platform::SystemLanguage::English, true);
  Journal heard;
  notReady.AddListener(heard);
  notReady.Initialize("3961577", false);
  notReady.Poll();
  EXPECT_FALSE(notReady.IsReady("rewardedVideo"));
  // Showing without a ready video opens nothing but still answers, first with an error and then
  // with a Failed result, so a caller waiting for the end is not left hanging.
  notReady.Show("rewardedVideo");
  notReady.Poll();
  EXPECT_FALSE(notReady.IsPlaying());
  EXPECT_EQ(heard.text, "error rewardedVideo is not ready;Failed rewardedVideo;");
  // Asks the fixture's own service, which does have videos ready, so the refusal comes from the
  // placement's name alone.
  EXPECT_FALSE(ads.IsReady("interstitial")) << "an unknown placement is never ready";
}

}  // namespace
