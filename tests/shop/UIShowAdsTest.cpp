/*
 * Checks the ad offer popup on a small scene of its own, with a notice and an item shop beside it
 * and without the full game. Each test opens the offer through PopupManager, fills it with Init,
 * and then either taps its buttons or reports a video's result by calling the popup directly. The
 * answer passed to Show only counts rewards, so a test can see when and how often the opener is
 * paid. The popup manager's stack shows which popup is on top and what lies beneath it. The string
 * table is shared by the whole process, so it is reset before and after every test.
 */
#include <string>

#include "data/PlayerFixture.h"
#include "data/Strings.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "framework/FrameworkComponents.h"
#include "framework/PopupManager.h"
#include "front/FrontComponents.h"
#include "front/UINotice.h"
#include "shop/ShopComponents.h"
#include "shop/UIShowAds.h"

namespace {

// The popup layer with the ad offer as the scene lays it out, a notice and an item shop.
constexpr const char* PopupScene = R"({
  "objects": [
    {"name": "Canvas2d", "scale": 0.01, "rect": [1280, 720], "children": [
      {"name": "4_Popup", "rect": {"stretch": true}, "components": [{"type": "Image", "sprite": "PanelDark"}],
        "children": [{"name": "Popups", "rect": {"stretch": true}, "children": [
          {"name": "ShowAds", "rect": [760, 480],
            "components": [{"type": "Image", "sprite": "PopupFrame"}, {"type": "UIShowAds"}],
            "children": [
              {"name": "Text_Main", "position": [0, 184], "rect": [560, 60],
                "components": [{"type": "Text", "fontSize": 40, "bold": true, "outline": true}]},
              {"name": "Icon", "position": [-250, 40], "rect": [120, 120],
                "components": [{"type": "Image", "sprite": "Icon_Crystal", "raycastTarget": false}]},
              {"name": "Text_Explain", "position": [70, 50], "rect": [480, 150],
                "components": [{"type": "Text", "fontSize": 26, "bestFit": true, "color": "#5B3A1A"}]},
              {"name": "Text_Sub", "position": [0, -60], "rect": [600, 44],
                "components": [{"type": "Text", "fontSize": 30, "bold": true, "outline": true, "color": "#FFE14A"}]},
              {"name": "Bt_Shop", "position": [-150, -170], "rect": [230, 84],
                "components": [{"type": "Image", "sprite": "Button_Blue"},
                  {"type": "Button", "onClick": [{"target": "..", "component": "UIShowAds", "method": "OnClickShopButton"}]}],
                "children": [{"name": "Text", "rect": {"stretch": true},
                  "components": [{"type": "Text", "fontSize": 30, "bold": true, "outline": true, "bestFit": true}]}]},
              {"name": "Bt_Upgrade", "position": [150, -170], "rect": [230, 84],
                "components": [{"type": "Image", "sprite": "Button_Ad"},
                  {"type": "Button", "onClick": [{"target": "..", "component": "UIShowAds", "method": "OnClickShowAdsButton"}]}],
                "children": [{"name": "Text", "rect": {"stretch": true},
                  "components": [{"type": "Text", "fontSize": 30, "bold": true, "outline": true, "bestFit": true}]}]},
              {"name": "Bt_Question", "position": [-330, 204], "rect": [56, 56],
                "components": [{"type": "Image", "sprite": "Button_Round"},
                  {"type": "Button", "onClick": [{"target": "..", "component": "UIShowAds", "method": "OnClickQuestionButton"}]}],
                "children": [{"name": "Text", "rect": {"stretch": true},
                  "components": [{"type": "Text", "text": "?", "fontSize": 34, "bold": true, "outline": true}]}]},
              {"name": "Bt_Close", "position": [344, 204], "rect": [64, 64],
                "components": [{"type": "Image", "sprite": "Button_Red"},
                  {"type": "Button", "onClick": [{"target": "..", "component": "Popup", "method": "OnClickCloseButton"}]}]}
            ]},
          {"name": "ItemShop", "rect": [760, 480], "components": [{"type": "Image", "sprite": "PopupFrame"}, {"type": "Popup"}]},
          {"name": "Notice", "rect": [580, 400], "components": [{"type": "Image", "sprite": "PopupFrame"}, {"type": "UINotice"}],
            "children": [
              {"name": "Text_Title", "position": [0, 167], "rect": [267, 60], "components": [{"type": "Text"}]},
              {"name": "Text_Desc", "position": [0, 20], "rect": [500, 150], "components": [{"type": "Text"}]},
              {"name": "Button1", "position": [0, -133], "rect": [200, 80],
                "components": [{"type": "Image", "sprite": "Button_Blue"},
                  {"type": "Button", "onClick": [{"target": "..", "component": "UINotice", "method": "OnClickButton1"}]}],
                "children": [{"name": "Text", "rect": {"stretch": true}, "components": [{"type": "Text"}]}]},
              {"name": "Button2", "active": false, "position": [110, -133], "rect": [200, 80],
                "components": [{"type": "Image"}, {"type": "Button"}],
                "children": [{"name": "Text", "rect": {"stretch": true}, "components": [{"type": "Text"}]}]}
            ]}
        ]}]}
    ]},
    {"name": "PopupManager", "components": [{"type": "PopupManager"}]}
  ]
})";

// The offer's root object. Its active flag tells whether the offer is showing or covered by
// another popup.
constexpr const char* ShowAdsPath = "Canvas2d/4_Popup/Popups/ShowAds";

// Builds on PlayerFixture, whose scene and runner the helpers use to find objects, send taps and
// advance frames.
class UIShowAdsTest : public PlayerFixture {
 protected:
  // The component types are registered before the scene is loaded, because the loader has to turn
  // the type names in the JSON into components. Instance() is read after loading, since the
  // manager is itself an object of that scene. The closing frame lets the new components start
  // before a test uses them.
  void SetUp() override {
    Strings::ResetForTest();
    RegisterFrameworkComponents();
    RegisterFrontComponents();
    RegisterShopComponents();
    Start();
    std::string error;
    ASSERT_TRUE(engine::SceneLoader::LoadText(PopupScene, "popups", *scene, &error)) << error;
    popups = PopupManager::Instance();
    runner->Frame();
  }
  void TearDown() override { Strings::ResetForTest(); }

  /// As a crystal boost button opens the offer: dark backdrop, the reward as the only answer.
  UIShowAds* Offer(UIShowAds::AdsType type) {
    // The list holds a single answer, the opener's reward. It captures this and may run long after
    // Show returns, which is fine as the fixture outlives the scene's use in a test.
    popups->Show(PopupType::ShowAds, true, {[this] { ++rewards; }});
    UIShowAds* ads = popups->GetPopup<UIShowAds>(PopupType::ShowAds);
    // Show comes first and Init second, the same order the texts depend on in every test here. A
    // missing popup gives null, which the caller can check.
    if (ads) ads->Init(type);
    return ads;
  }
  // Goes through the input system instead of calling the handler, so the button's rectangle and
  // its onClick entry in the scene are tested too.
  void Tap(std::string_view path) {
    engine::SceneObject* o = scene->Find(path);
    ASSERT_NE(o, nullptr) << path;
    engine::Vector2 min, max;
    o->GetComponent<engine::RectTransform>()->WorldCorners(min, max);
    // The canvas has a scale of 0.01, so one world unit is 100 pixels. The centre is half the sum
    // of the corners, and half of 100 gives the factor 50: corners at 3 and 5 give (3 + 5) * 50 =
    // 400, which is 4 units.
    scene->GetInput().Tap({(min.x + max.x) * 50, (min.y + max.y) * 50});
    // The tap is only queued for the scene's input; its effect is there once this frame has run.
    runner->Frame();
  }
  // The path must name an existing object with a text, as nothing is checked here. The reference
  // points into the scene and shows later changes.
  const std::string& TextOf(std::string_view path) const {
    return scene->Find(path)->GetComponent<engine::Text>()->text;
  }

  PopupManager* popups = nullptr;
  // How often the opener's answer has run.
  int rewards = 0;
};

TEST_F(UIShowAdsTest, OpensWithTheCrystalTextsWhicheverBoostOpenedIt) {
  const Strings& s = Strings::Get();
  // The type is kept and can be read back, but it does not choose the texts: all four types show
  // the same upgrade row, 10, with its title in column 0 and its explanation in column 1.
  for (auto type : {UIShowAds::AdsType::SuperPower, UIShowAds::AdsType::SpaceMonsterAttack,
                    UIShowAds::AdsType::AutoFire, UIShowAds::AdsType::TimeStopper}) {
    UIShowAds* ads = Offer(type);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->GetAdsType(), type);
    EXPECT_TRUE(scene->Find(ShowAdsPath)->ActiveInHierarchy());
    // The second argument of Show asks for the dark backdrop, and the popup on top reports it
    // here.
    EXPECT_TRUE(popups->Top()->IsAlpha());
    EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/ShowAds/Text_Main"), s.GetUpgrades(10, 0));
    EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/ShowAds/Text_Explain"), s.GetUpgrades(10, 1));
    EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/ShowAds/Text_Sub"), s.CrystalArousal);
    EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/ShowAds/Bt_Shop/Text"), s.ButtonItemShop);
    EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/ShowAds/Bt_Upgrade/Text"), s.ButtonShowAds);
    // Empties the stack, so the next type opens the offer afresh and not on top of itself.
    popups->Hide();
  }
  // The checks above compare the screen with the string table, so a wrong entry would pass them.
  // This one pins the wording and the amount of 10.
  EXPECT_EQ(Strings::Get().CrystalArousal, "Acquire Arousal Crystal +10");
}

TEST_F(UIShowAdsTest, TheVideoButtonClosesTheOfferAndAWatchedVideoPaysTheOpenersRewardOnce) {
  UIShowAds* ads = Offer(UIShowAds::AdsType::AutoFire);
  // PopupScene has no AdsManager, so the tap only closes the offer here, and the test plays the
  // part of the video service with the calls below.
  Tap("Canvas2d/4_Popup/Popups/ShowAds/Bt_Upgrade");
  EXPECT_FALSE(popups->IsShowPopup());
  EXPECT_EQ(rewards, 0);
  // The pointer is still good after closing, because a hidden popup stays in the scene. An error
  // must leave the reward unpaid.
  ads->OnError();
  EXPECT_EQ(rewards, 0);
  // The answer outlives both the closing and the error, so a watched video reported afterwards
  // still pays.
  ads->OnRewardAds();
  EXPECT_EQ(rewards, 1);
}

TEST_F(UIShowAdsTest, WithoutAnAnswerAWatchedVideoDoesNothing) {
  // An empty list of answers. Nothing here could raise the counter, so the point is that
  // OnRewardAds copes with having no answer to run.
  popups->Show(PopupType::ShowAds, true, {});
  UIShowAds* ads = popups->GetPopup<UIShowAds>(PopupType::ShowAds);
  ads->Init(UIShowAds::AdsType::TimeStopper);
  ads->OnRewardAds();
  EXPECT_EQ(rewards, 0);
}

TEST_F(UIShowAdsTest, TheShopOpensOverTheOfferAndClosesBackToIt) {
  Offer(UIShowAds::AdsType::SuperPower);
  Tap("Canvas2d/4_Popup/Popups/ShowAds/Bt_Shop");
  // The offer stays on the stack beneath the shop. It is only switched off while covered, which
  // the check of its own active flag below confirms.
  EXPECT_EQ(popups->StackSize(), 2u);
  EXPECT_EQ(popups->Top(), popups->GetPopup(PopupType::ItemShop));
  EXPECT_TRUE(popups->Top()->IsAlpha());
  EXPECT_FALSE(scene->Find(ShowAdsPath)->ActiveSelf());
  // Taking the shop off the stack switches the offer back on without another Show or Init.
  popups->Hide();
  EXPECT_TRUE(scene->Find(ShowAdsPath)->ActiveSelf());
}

TEST_F(UIShowAdsTest, TheQuestionExplainsTheDailyLimitAndItsButtonReturnsToTheOffer) {
  Offer(UIShowAds::AdsType::SpaceMonsterAttack);
  Tap("Canvas2d/4_Popup/Popups/ShowAds/Bt_Question");
  const Strings& s = Strings::Get();
  // Stops the test if another popup is on top, since the texts read next belong to the notice.
  ASSERT_EQ(popups->Top(), popups->GetPopup(PopupType::Notice));
  EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/Notice/Text_Title"), s.NoticeTitle);
  EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/Notice/Text_Desc"), s.AdsDesc);
  EXPECT_EQ(TextOf("Canvas2d/4_Popup/Popups/Notice/Button1/Text"), s.Ok);
  // The notice's button closes only the notice. One popup is left, the same offer as before, and
  // reading the explanation does not count as an answer to it, so no reward is paid.
  Tap("Canvas2d/4_Popup/Popups/Notice/Button1");
  EXPECT_EQ(popups->Top(), popups->GetPopup(PopupType::ShowAds));
  EXPECT_EQ(popups->StackSize(), 1u);
  EXPECT_EQ(rewards, 0);
}

}  // namespace
