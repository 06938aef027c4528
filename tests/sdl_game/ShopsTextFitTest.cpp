// The shops, the video offer and the desktop services' own screens drawn offscreen in English
// and Korean: every text fits its box, with the longest figures a player meets.
#include <gtest/gtest.h>

#include <string>

#include "app/DesktopServices.h"
#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "framework/UIToast.h"
#include "core/Format.h"
#include "data/Strings.h"
#include "sdl_game/TextFit.h"
#include "progression/GameServiceIds.h"
#include "shop/UIShowAds.h"
#include "support/GameHarness.h"

namespace {

class ShopsTextFitTest : public ::testing::TestWithParam<platform::SystemLanguage> {
 protected:
  ShopsTextFitTest()
      : target(1280, 720),
        drawer(target.Renderer(), [this](std::string_view name) { return library.Get(name); },
               backend::FontLocator::Find()) {}

  // A player far into the game: rubies and gold in long figures.
  void Boot() {
    game = std::make_unique<GameHarness>();
    game->system.language = GetParam();
    desktop = std::make_unique<app::DesktopServices>(DefaultAssetDir(), game->system, "", "Bartholomew_Quillory");
    desktop->Install(platform::GetServices());
    game->SetPlayer([](LocalData& d) {
      d.Ruby = 1234567;
      d.Gold = *core::Decimal::Parse("123456789012345678901");
    });
    ASSERT_TRUE(game->Boot()) << game->error;
    game->Frame();
    game->Frame();  // the services answer their start
    popups = PopupManager::Instance();
  }
  void TearDown() override { game.reset(); }

  // The frame lets the screen settle, and the draw sets the letterbox the measuring relies on. An
  // inactive object is skipped together with its children, so the path must name a screen that is
  // showing. A failed ASSERT leaves only this helper, and the test goes on.
  void ExpectFits(std::string_view path) {
    game->Frame();
    drawer.Draw(*game->scene, target.Width(), target.Height());
    const engine::SceneObject* root = game->Find(path);
    ASSERT_NE(root, nullptr) << path;
    for (const TextMisfit& m : MisfittingTexts(drawer, *root)) ADD_FAILURE() << m.Describe();
  }

  art::SpriteLibrary library;
  backend::SdlOffscreen target;
  backend::SdlRenderer drawer;
  std::unique_ptr<app::DesktopServices> desktop;
  std::unique_ptr<GameHarness> game;
  PopupManager* popups = nullptr;
};

TEST_P(ShopsTextFitTest, TheShopsAndTheVideoOfferFit) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  popups->Show(PopupType::RubyShop, true, {});
  ExpectFits("Canvas2d/4_Popup/Popups/RubyShop");
  popups->Show(PopupType::ItemShop, true, {});
  ExpectFits("Canvas2d/4_Popup/Popups/ItemShop");
  popups->Show(PopupType::ShowAds, true, {});
  // Init follows Show because it fills in the texts for the given type, and those are the texts to
  // be measured.
  popups->GetPopup<UIShowAds>(PopupType::ShowAds)->Init(UIShowAds::AdsType::SuperPower);
  ExpectFits("Canvas2d/4_Popup/Popups/ShowAds");
}

TEST_P(ShopsTextFitTest, EveryToastFits) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  const Strings& s = Strings::Get();
  for (const std::string& text : {core::Format(s.ToastVideoReward, 10), core::Format(s.ToastRubiesCredited, 140),
                                  s.ToastHeroNeedsItems, s.ToastHeroNeedsCrystals, s.ToastRateReview}) {
    SCOPED_TRACE(text);
    UIToast::Show(text);
    ExpectFits("Canvas2d/7_Toast/Panel");
  }
}

TEST_P(ShopsTextFitTest, TheDesktopServicesScreensFit) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  desktop->store.InitiatePurchase("quillory_ruby100");
  ExpectFits("TestStore");
  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Decline"));
  ExpectFits("TestStore");
  ASSERT_TRUE(game->Tap("TestStore/Panel/Bt_Cancel"));
  game->Run(backend::TestAds::LoadSeconds + 0.1);  // the video loads
  desktop->ads.Show("rewardedVideo");
  ExpectFits("TestVideo");
  ASSERT_TRUE(game->Tap("TestVideo/Bt_Close"));
  desktop->gameService.ReportScore(9223372036854775807LL, PlatformIds().leaderboard_gold_ranking, {});
  desktop->gameService.ShowAchievementsUI();
  ExpectFits("GameServiceAchievements");
  desktop->gameService.ShowLeaderboardUI();
  ExpectFits("GameServiceLeaderboards");
  ASSERT_TRUE(game->Tap("GameServiceLeaderboards/Panel/Rows/Row_03"));
  ExpectFits("GameServiceLeaderboard");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopsTextFitTest,
                         ::testing::Values(platform::SystemLanguage::English, platform::SystemLanguage::Korean),
                         [](const auto& info) {
                           // The names replace the default index suffixes, so a failure shows its
                           // language.
                           return info.param == platform::SystemLanguage::Korean ? "Korean" : "English";
                         });

}  // namespace
