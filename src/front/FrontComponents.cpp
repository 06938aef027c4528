#include "front/FrontComponents.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "front/Fps.h"
#include "front/Pos.h"
#include "front/ScrollRectSnap.h"
#include "front/UILobby.h"
#include "front/UIMoreGames.h"
#include "front/UINotice.h"
#include "front/UIOptions.h"
#include "front/UIQuit.h"
#include "front/UITitle.h"

namespace {

void ReadLinks(std::array<std::string, UIMoreGames::GameCount>& links, engine::SceneSettings& j, const char* key) {
  if (!j.Find(key)) return;
  const std::vector<std::string> given = j.Strings(key, {});
  if (given.size() != UIMoreGames::GameCount) return j.Fail(std::string("'") + key + "' must list three links");
  for (int i = 0; i < UIMoreGames::GameCount; ++i) links[i] = given[i];
}

}  // namespace

void RegisterFrontComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<UITitle>("UITitle")
      .Method<&UITitle::OnClickButton>("OnClickButton")
      .Method<&UITitle::OnShowStory>("OnShowStory")
      .Method<&UITitle::OnClickPrevButton>("OnClickPrevButton")
      .Method<&UITitle::OnClickNextButton>("OnClickNextButton")
      .Method<&UITitle::OnClickSkipButton>("OnClickSkipButton");
  registry
      .Register<Fps>("Fps",
                     [](Fps& f, engine::SceneSettings& j) {
                       f.frequency = j.Value("frequency", f.frequency);
                       f.nbDecimal = j.Value("nbDecimal", f.nbDecimal);
                       f.updateColor = j.Value("updateColor", f.updateColor);
                     })
      .Method<&Fps::OnClickButton>("OnClickButton");
  registry.Register<Pos>("Pos");
  registry
      .Register<ScrollRectSnap>("ScrollRectSnap",
                                [](ScrollRectSnap& s, engine::SceneSettings& j) {
                                  s.screens = j.Value("screens", s.screens);
                                  s.snapSpeed = j.Value("snapSpeed", s.snapSpeed);
                                  s.inertiaCutoffMagnitude = j.Value("inertiaCutoffMagnitude", s.inertiaCutoffMagnitude);
                                  s.snapInH = j.Value("snapInH", s.snapInH);
                                  s.snapInV = j.Value("snapInV", s.snapInV);
                                  s.wrapAround = j.Value("wrapAround", s.wrapAround);
                                  s.stepSizeTolerance = j.Value("stepSizeTolerance", s.stepSizeTolerance);
                                })
      .Method<&ScrollRectSnap::SnapToFirst>("SnapToFirst")
      .Method<&ScrollRectSnap::SnapToNext>("SnapToNext")
      .Method<&ScrollRectSnap::SnapToPrevious>("SnapToPrevious");
  registry.Register<UILobby>("UILobby")
      .Method<&UILobby::OnClickPlayButton>("OnClickPlayButton")
      .Method<&UILobby::OnClickShopButton>("OnClickShopButton")
      .Method<&UILobby::OnClickItemShopButton>("OnClickItemShopButton")
      .Method<&UILobby::OnClickOptionsButton>("OnClickOptionsButton")
      .Method<&UILobby::OnClickMoreGamesButton>("OnClickMoreGamesButton")
      .Method<&UILobby::OnClickRankButton>("OnClickRankButton")
      .Method<&UILobby::OnClickRateButton>("OnClickRateButton")
      .Method<&UILobby::OnClickRateAndReviewButton>("OnClickRateAndReviewButton")
      .Method<&UILobby::OnClickCrystalBonusButton>("OnClickCrystalBonusButton")
      .Method<&UILobby::OnClickShowAdsButton>("OnClickShowAdsButton")
      .Method<&UILobby::OnClickStoryButton>("OnClickStoryButton")
      .Method<&UILobby::OnClickHelpButton>("OnClickHelpButton");
  registry.Register<UIOptions>("UIOptions")
      .Method<&UIOptions::OnClickBgm>("OnClickBgm")
      .Method<&UIOptions::OnClickEffect>("OnClickEffect")
      .Method<&UIOptions::OnClickRateButton>("OnClickRateButton")
      .Method<&UIOptions::OnClickExitButton>("OnClickExitButton")
      .Method<&UIOptions::OnClickExportButton>("OnClickExportButton")
      .Method<&UIOptions::OnClickImportButton>("OnClickImportButton");
  registry.Register<UIQuit>("UIQuit")
      .Method<&UIQuit::OnClickButton1>("OnClickButton1")
      .Method<&UIQuit::OnClickButton2>("OnClickButton2")
      .Method<&UIQuit::OnClickButton3>("OnClickButton3");
  registry.Register<UINotice>("UINotice")
      .Method<&UINotice::OnClickButton1>("OnClickButton1")
      .Method<&UINotice::OnClickButton2>("OnClickButton2")
      .Method<&UINotice::OnClickButton3>("OnClickButton3");
  registry
      .Register<UIMoreGames>("UIMoreGames",
                             [](UIMoreGames& p, engine::SceneSettings& j) {
                               ReadLinks(p.googleStores, j, "googleStores");
                               ReadLinks(p.appleStores, j, "appleStores");
                             })
      .MethodWithArgument<&UIMoreGames::OnClickButton>("OnClickButton");
}
