// The screenshot runs' routes, played on the booted game: each screen and popup is reached by
// the presses a player makes, in English and in Korean (whose lobby shows the Story button).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ScreenRoute.h"
#include "framework/PopupManager.h"
#include "support/GameHarness.h"

namespace {

struct RouteCase {
  platform::SystemLanguage language;
  bool withGold;
};

class ScreenRouteTest : public ::testing::TestWithParam<RouteCase> {
 protected:
  /// A fresh game follows the route, advanced once per frame, for at most `seconds`; it taps
  /// the battlefield as well when `tapping` (a hunt ends the way a player ends it). True once
  /// the route is done and `reached` holds.
  bool Reach(app::CommandLine::Screen screen, PopupType popup, const std::function<bool(GameHarness&)>& reached,
             double seconds, bool tapping = false) {
    GameHarness game;
    game.system.language = GetParam().language;
    if (GetParam().withGold) game.SetPlayer([](LocalData& d) { d.Gold = core::Decimal::FromInt32(5000); });
    if (!game.Boot()) {
      ADD_FAILURE() << game.error;
      return false;
    }
    app::ScreenRoute route = app::ScreenRoute::To(screen, popup);
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      route.Advance(*game.scene);
      if (tapping && frame % 4 == 0)
        if (engine::SceneObject* area = game.Find("Canvas2d/3_Game/Game/TapArea"); area && area->ActiveInHierarchy())
          game.scene->GetInput().Tap(GameHarness::CanvasCentre(*area));
      game.Frame();
      if (route.Done() && reached(game)) return true;
    }
    return false;
  }
};

TEST_P(ScreenRouteTest, EveryScreenAndPopupIsReachedByPresses) {
  using Screen = app::CommandLine::Screen;
  EXPECT_TRUE(Reach(Screen::Lobby, PopupType::Upgrades, [](GameHarness& g) { return g.IsShown("Canvas2d/2_Lobby/Lobby"); }, 8));
  EXPECT_TRUE(Reach(Screen::Battle, PopupType::Upgrades, [](GameHarness& g) { return g.IsShown("Canvas2d/3_Game/Game"); }, 8));
  EXPECT_TRUE(Reach(Screen::Story, PopupType::Upgrades,
                    [](GameHarness& g) {
                      return g.IsShown("Canvas2d/1_Title/Title/Story") && !g.IsShown("Canvas2d/6_FadeInOut");
                    },
                    8));
  for (int i = 0; i < PopupTypeCount; ++i) {
    const auto popup = static_cast<PopupType>(i);
    // The new magic's presentation needs the gold of the first row.
    if (popup == PopupType::Complete && !GetParam().withGold) continue;
    const bool hunt = popup == PopupType::Result;
    EXPECT_TRUE(Reach(Screen::Popup, popup, [popup](GameHarness&) { return PopupManager::Instance()->IsShowPopup(popup); },
                      hunt ? 40 : 8, hunt))
        << PopupTypeName(popup);
  }
}

INSTANTIATE_TEST_SUITE_P(Players, ScreenRouteTest,
                         ::testing::Values(RouteCase{platform::SystemLanguage::English, false},
                                           RouteCase{platform::SystemLanguage::English, true},
                                           RouteCase{platform::SystemLanguage::Korean, true}),
                         [](const auto& info) {
                           return std::string(info.param.language == platform::SystemLanguage::Korean ? "Korean"
                                                                                                      : "English") +
                                  (info.param.withGold ? "WithGold" : "NewPlayer");
                         });

}  // namespace
