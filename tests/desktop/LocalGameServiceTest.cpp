// The desktop's local game service: sign-in, records kept beside the save across runs, a
// damaged records file, and its own achievements and leaderboard screens.
#include <string>

#include "backend/desktop/LocalGameService.h"
#include "desktop/DesktopFixture.h"
#include "platform/Files.h"

namespace {

using backend::LocalGameRecords;
using backend::LocalGameService;

// The order of the entries fixes the rows on the screens: "ach.magic" is Row_02 of the
// achievements and "lb.gold" is Row_02 of the leaderboards.
LocalGameService::Catalogue Catalogue() {
  return {{{"ach.first", "First Hunt"}, {"ach.magic", "Magic Upgrade"}},
          {{"lb.monster", "Monster Ranking"}, {"lb.gold", "Gold Ranking"}}};
}

// The services a test starts share the test's folder and clock, so dropping one and starting
// another stands for a second run of the program.
class LocalGameServiceTest : public DesktopFixture {
 protected:
  // Authenticate is answered through Poll, so the Poll here settles signedIn before the service is
  // handed to the test.
  std::unique_ptr<LocalGameService> Start(const std::string& user = "alice") {
    auto service = std::make_unique<LocalGameService>(TemplateFile(), platform::SystemLanguage::English, user, folder,
                                                      Catalogue(), &clock);
    service->Authenticate([this](bool ok) { signedIn = ok; });
    service->Poll();
    return service;
  }
  // Makes one report and polls once for its answer. The result is "none" when the callback was not
  // called by then, which keeps silence apart from a refusal.
  std::string Answer(LocalGameService& service, const std::function<void(platform::GameService::Answer)>& report) {
    std::string got = "none";
    report([&got](bool ok) { got = ok ? "ok" : "failed"; });
    service.Poll();
    return got;
  }

  // Handed to the services as their source of time, so a test moves days ahead by adding seconds
  // to now.
  backend::HeadlessSystem clock;
  bool signedIn = false;
};

// The inner block is the first run; its service is gone before the second one starts, so what the
// second knows must come from the folder.
TEST_F(LocalGameServiceTest, SignsInTheLocalPlayerAndKeepsTheBestRecordsAcrossRuns) {
  {
    auto service = Start();
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(service->UserName(), "alice");
    EXPECT_EQ(Answer(*service, [&](auto a) { service->ReportProgress("ach.magic", 40, a); }), "ok");
    // A report below the record is still answered "ok"; it just does not lower the 40 already
    // kept. The score of 7 after 12 goes the same way.
    EXPECT_EQ(Answer(*service, [&](auto a) { service->ReportProgress("ach.magic", 25, a); }), "ok");
    EXPECT_EQ(Answer(*service, [&](auto a) { service->ReportScore(12, "lb.monster", a); }), "ok");
    EXPECT_EQ(Answer(*service, [&](auto a) { service->ReportScore(7, "lb.monster", a); }), "ok");
    // An id missing from the catalogue is refused, and so is an empty one.
    EXPECT_EQ(Answer(*service, [&](auto a) { service->ReportScore(3, "lb.unknown", a); }), "failed");
    EXPECT_EQ(Answer(*service, [&](auto a) { service->ReportProgress("", 100, a); }), "failed");
  }
  // Three days and one minute in seconds; the stats count whole days, so the extra minute is
  // dropped and the answer is 3.
  clock.now += 3 * 86400 + 60;
  auto service = Start();
  EXPECT_EQ(service->Records().Percent("ach.magic"), 40) << "the highest percentage";
  EXPECT_EQ(service->Records().Best("lb.monster"), 12) << "the best score";
  EXPECT_FALSE(service->Records().Best("lb.gold").has_value());
  // Stays at -2 when no answer comes or the status is above zero, so neither can pass for a count
  // of days.
  int days = -2;
  service->GetPlayerStats([&](int status, const platform::PlayerStats& stats) {
    if (status <= 0) days = stats.daysSinceLastPlayed;
  });
  service->Poll();
  EXPECT_EQ(days, 3);
}

TEST_F(LocalGameServiceTest, ADamagedRecordsFileIsSetAsideWithAWarningAndTheServiceStartsAfresh) {
  ASSERT_EQ(platform::MakeFolders(folder), 0);
  const std::string path = folder + "/" + LocalGameRecords::FileName;
  std::string error;
  ASSERT_TRUE(platform::WriteFileDurably(path, "ORVALITH-PREFS 1\n2\ncut short", false, error)) << error;
  LogCapture log;
  auto service = Start();
  EXPECT_TRUE(platform::PathExists(path + ".bad-1"));
  EXPECT_TRUE(log.Contains(path));
  EXPECT_TRUE(signedIn);
  EXPECT_EQ(Answer(*service, [&](auto a) { service->ReportScore(5, "lb.gold", a); }), "ok");
  service.reset();
  EXPECT_EQ(LocalGameRecords(folder).Best("lb.gold"), 5) << "written anew";
}

// Authenticate is never called here. The scene is made so that the screens stay closed for want of
// a sign-in and not for want of a scene.
TEST_F(LocalGameServiceTest, SignedOutEveryReportFailsAndNoScreenOpens) {
  BareScene s;
  LocalGameService service(TemplateFile(), platform::SystemLanguage::English, "alice", folder, Catalogue(), &clock);
  EXPECT_EQ(Answer(service, [&](auto a) { service.ReportScore(5, "lb.gold", a); }), "failed");
  service.ShowAchievementsUI();
  service.ShowLeaderboardUI();
  EXPECT_FALSE(service.IsScreenOpen());
}

// Walks through both screens. The achievements close on one press of the back key, while the
// leaderboards are two levels deep and need two.
TEST_F(LocalGameServiceTest, TheScreensShowTheRecordsAndTheBackKeyClosesThem) {
  BareScene s;
  auto service = Start();
  Answer(*service, [&](auto a) { service->ReportProgress("ach.first", 100, a); });
  Answer(*service, [&](auto a) { service->ReportProgress("ach.magic", 37.5, a); });
  Answer(*service, [&](auto a) { service->ReportScore(1234567, "lb.gold", a); });

  service->ShowAchievementsUI();
  const std::string rows = "GameServiceAchievements/Panel/Rows/";
  EXPECT_EQ(s.TextAt("GameServiceAchievements/Panel/Text_Summary"), "alice  ·  1 of 2 unlocked");
  EXPECT_EQ(s.TextAt(rows + "Row_01/Text_Title"), "First Hunt");
  EXPECT_EQ(s.TextAt(rows + "Row_01/Text_Percent"), "Unlocked");
  // The percentage is cut to a whole number, not rounded: 37.5 shows as 37.
  EXPECT_EQ(s.TextAt(rows + "Row_02/Text_Percent"), "37%");
  s.scene.GetInput().PressBackKey();
  s.Frame();
  // The open screen consumed the key, so the game underneath does not see it in this frame.
  EXPECT_FALSE(s.scene.GetInput().GetBackKeyDown());
  EXPECT_FALSE(service->IsScreenOpen());

  service->ShowLeaderboardUI();
  // A board without a record keeps its row and shows a text in place of a number.
  EXPECT_EQ(s.TextAt("GameServiceLeaderboards/Panel/Rows/Row_01/Text_Score"), "No score yet");
  EXPECT_EQ(s.TextAt("GameServiceLeaderboards/Panel/Rows/Row_02/Text_Score"), "1,234,567");
  ASSERT_TRUE(s.Tap("GameServiceLeaderboards/Panel/Rows/Row_02"));
  s.Frame();
  EXPECT_EQ(s.TextAt("GameServiceLeaderboard/Panel/Text_Title"), "Gold Ranking");
  EXPECT_EQ(s.TextAt("GameServiceLeaderboard/Panel/Entry/Text_Player"), "alice");
  EXPECT_EQ(s.TextAt("GameServiceLeaderboard/Panel/Entry/Text_Score"), "1,234,567");
  s.scene.GetInput().PressBackKey();
  s.Frame();
  EXPECT_TRUE(s.scene.Find("GameServiceLeaderboards")) << "back from a board of the list goes to the list";
  s.scene.GetInput().PressBackKey();
  s.Frame();
  EXPECT_FALSE(service->IsScreenOpen());
  EXPECT_FALSE(s.scene.GetInput().HasBackKeyHandler()) << "the back key is the game's again";
}

}  // namespace
