// The desktop's test video: it loads before it is ready, then plays a countdown that reports
// Finished when watched to the end and Skipped when closed early; and the not-ready and
// failing start-up settings.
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
  TestAdsTest() {
    ads.AddListener(journal);
    ads.Initialize("3961577", false);
    Run(TestAds::LoadSeconds + 0.1);
    journal.text.clear();
  }
  /// Frames of 1/60 s, polling the service each frame as the game does.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      s.Frame();
      ads.Poll();
    }
  }

  BareScene s;
  TestAds ads{TemplateFile(), platform::SystemLanguage::English, {}};
  Journal journal;
};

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
}

TEST_F(TestAdsTest, AVideoLoadsAfterStartUpAndLongerAfterEachOneShown) {
  TestAds fresh(TemplateFile(), platform::SystemLanguage::English, {});
  Journal heard;
  fresh.AddListener(heard);
  fresh.Initialize("3961577", false);
  auto runBoth = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      s.Frame();
      fresh.Poll();
    }
  };
  runBoth(TestAds::LoadSeconds - 0.1);
  EXPECT_FALSE(fresh.IsReady("rewardedVideo")) << "still loading";
  EXPECT_GT(fresh.SecondsToReady(), 0);
  fresh.Show("rewardedVideo");
  runBoth(0.05);
  EXPECT_FALSE(fresh.IsPlaying());
  EXPECT_EQ(heard.text, "error rewardedVideo is not ready;Failed rewardedVideo;");
  runBoth(0.2);
  EXPECT_TRUE(fresh.IsReady("rewardedVideo"));
  EXPECT_EQ(heard.text, "error rewardedVideo is not ready;Failed rewardedVideo;ready rewardedVideo;");

  // After a video, watched or skipped, the next one takes longer to load.
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    fresh.Show("rewardedVideo");
    ASSERT_TRUE(fresh.IsPlaying());
    if (watch) runBoth(TestAds::VideoSeconds + 0.1);
    else ASSERT_TRUE(s.Tap("TestVideo/Bt_Close"));
    fresh.Poll();
    EXPECT_FALSE(fresh.IsPlaying());
    EXPECT_FALSE(fresh.IsReady("rewardedVideo"));
    runBoth(TestAds::LoadSeconds + 0.1);
    EXPECT_FALSE(fresh.IsReady("rewardedVideo")) << "longer than the first load";
    runBoth(TestAds::ReloadSeconds - TestAds::LoadSeconds);
    EXPECT_TRUE(fresh.IsReady("rewardedVideo"));
  }
}

TEST_F(TestAdsTest, SetToFailItsStartUpItReportsAnErrorAndNeverHasAVideo) {
  TestAds failing(TemplateFile(), platform::SystemLanguage::English, {.failStartUp = true});
  Journal heard;
  failing.AddListener(heard);
  failing.Initialize("3961577", false);
  for (int i = 0; i < 600; ++i) {
    s.Frame();
    failing.Poll();
  }
  EXPECT_EQ(heard.text, "error initialization failed;");
  EXPECT_FALSE(failing.IsReady("rewardedVideo"));
}

TEST_F(TestAdsTest, ClosingEarlyOrTheBackKeySkips) {
  ads.Show("rewardedVideo");
  Run(1);
  ASSERT_TRUE(s.Tap("TestVideo/Bt_Close"));
  ads.Poll();
  Run(TestAds::ReloadSeconds + 0.1);
  ads.Show("video");
  Run(1);
  s.scene.GetInput().PressBackKey();
  s.Frame();
  EXPECT_FALSE(s.scene.GetInput().GetBackKeyDown()) << "the video took the back key";
  Run(6);
  EXPECT_EQ(journal.text,
            "start rewardedVideo;Skipped rewardedVideo;ready rewardedVideo;start video;Skipped video;ready rewardedVideo;");
}

TEST_F(TestAdsTest, BuiltNotReadyNoVideoIsEverReady) {
  TestAds notReady(TemplateFile(), platform::SystemLanguage::English, {.notReady = true});
  Journal heard;
  notReady.AddListener(heard);
  notReady.Initialize("3961577", false);
  notReady.Poll();
  EXPECT_FALSE(notReady.IsReady("rewardedVideo"));
  notReady.Show("rewardedVideo");
  notReady.Poll();
  EXPECT_FALSE(notReady.IsPlaying());
  EXPECT_EQ(heard.text, "error rewardedVideo is not ready;Failed rewardedVideo;");
  EXPECT_FALSE(ads.IsReady("interstitial")) << "an unknown placement is never ready";
}

}  // namespace
