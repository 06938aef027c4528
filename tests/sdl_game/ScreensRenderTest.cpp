// The whole game booted headless and its screens drawn offscreen by the SDL renderer, checked
// for what a person would see: each picture adds many pixels where it stands, each label shows
// pixels of its colour inside its rectangle, and the monster's health bar is filled as far as
// its health says. No golden images: the art may change, these facts may not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "battle/Monster.h"
#include "battle/MonsterManager.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "shop/UIShowAds.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* Title = "Canvas2d/1_Title/Title/";
constexpr const char* Lobby = "Canvas2d/2_Lobby/Lobby/";
constexpr const char* Battle = "Canvas2d/3_Game/Game/";

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1), clipped to the frame
  int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// How far apart two colours are, the largest difference of a channel.
int Distance(uint32_t pixel, const engine::Color& c) {
  auto d = [](int a, float b) { return std::abs(a - static_cast<int>(std::lround(b * 255))); };
  return std::max({d(Channel(pixel, 24), c.r), d(Channel(pixel, 16), c.g), d(Channel(pixel, 8), c.b)});
}

class ScreensRenderTest : public ::testing::Test {
 protected:
  ScreensRenderTest()
      : target(1280, 720),
        drawer(target.Renderer(), [this](std::string_view name) { return library.Get(name); },
               backend::FontLocator::Find()) {}

  void BootNewPlayer() {
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
  }

  void Draw() { drawer.Draw(*game.scene, target.Width(), target.Height()); }

  engine::SceneObject& Object(const std::string& path) {
    engine::SceneObject* o = game.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : *game.Find("Canvas2d");
  }

  PixelRect RectOf(const engine::SceneObject& o) const {
    engine::Vector2 min, max;
    o.GetComponent<engine::RectTransform>()->WorldCorners(min, max);
    const engine::Vector2 a = drawer.GetLetterbox().WorldToPixel({min.x, max.y});
    const engine::Vector2 b = drawer.GetLetterbox().WorldToPixel({max.x, min.y});
    PixelRect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), static_cast<int>(std::ceil(b.x)),
                static_cast<int>(std::ceil(b.y))};
    r.x0 = std::clamp(r.x0, 0, target.Width());
    r.x1 = std::clamp(r.x1, 0, target.Width());
    r.y0 = std::clamp(r.y0, 0, target.Height());
    r.y1 = std::clamp(r.y1, 0, target.Height());
    return r;
  }

  std::vector<uint32_t> Grab(const PixelRect& r) const {
    std::vector<uint32_t> pixels;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) pixels.push_back(target.Pixel(x, y));
    return pixels;
  }

  // The pixels of `r` that change when the colour's alpha is 0 for a moment (the component is
  // then not drawn): what the component adds to the frame as it stands, covered or not.
  std::vector<size_t> Added(const PixelRect& r, engine::Color& color) {
    Draw();
    const std::vector<uint32_t> shown = Grab(r);
    const float alpha = color.a;
    color.a = 0;
    Draw();
    const std::vector<uint32_t> hidden = Grab(r);
    color.a = alpha;
    Draw();
    std::vector<size_t> changed;
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != hidden[i]) changed.push_back(i);
    return changed;
  }

  // The picture at `path` covers at least `share` of its rectangle.
  void ExpectPictureShows(const std::string& path, double share) {
    engine::SceneObject& o = Object(path);
    auto* image = o.GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << path;
    ASSERT_TRUE(o.ActiveInHierarchy()) << path;
    const PixelRect r = RectOf(o);
    ASSERT_GT(r.Area(), 0) << path;
    const size_t added = Added(r, image->color).size();
    EXPECT_GE(static_cast<double>(added), share * r.Area()) << path << ": " << added << " of " << r.Area();
  }

  // The label at `path` reads `text`, and pixels of its colour show inside its rectangle.
  void ExpectLabelShows(const std::string& path, const std::string& text) {
    engine::SceneObject& o = Object(path);
    auto* label = o.GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr) << path;
    EXPECT_EQ(label->text, text) << path;
    ASSERT_TRUE(o.ActiveInHierarchy()) << path;
    if (!drawer.HasFont()) return;  // no font: the game runs without texts
    const PixelRect r = RectOf(o);
    const std::vector<size_t> changed = Added(r, label->color);
    const std::vector<uint32_t> pixels = Grab(r);
    size_t inColour = 0;
    for (size_t i : changed) inColour += Distance(pixels[i], label->color) < 48 ? 1 : 0;
    // A short label of a few letters still lights a few dozen pixels in its own colour.
    EXPECT_GE(inColour, 20u * text.size() / 2 + 20) << path << " \"" << text << "\": " << inColour << " pixels in colour, "
                                                    << changed.size() << " changed";
  }

  // How many pixels of the monster's health bar are filled, measured along the bar: the
  // columns holding pixels of the fill's red.
  int HealthBarFill() {
    Draw();
    engine::SceneObject& fill = Object(std::string(Battle) + "UI_Bar_Monster/UI_Energy");
    const PixelRect r = RectOf(fill);
    int right = r.x0 - 1;
    for (int x = r.x0; x < r.x1; ++x)
      for (int y = r.y0; y < r.y1; ++y) {
        const uint32_t p = target.Pixel(x, y);
        if (Channel(p, 24) > 150 && Channel(p, 16) < 110 && Channel(p, 8) < 110) {
          right = x;
          break;
        }
      }
    return right - r.x0 + 1;
  }

  GameHarness game;
  art::SpriteLibrary library;
  backend::SdlOffscreen target;
  backend::SdlRenderer drawer;
};

TEST_F(ScreensRenderTest, TitleShowsTheLogoAndTheCautionNotice) {
  game.SetPlayer([](LocalData& d) { d.Gold = core::Decimal::FromInt32(250); });
  ASSERT_TRUE(game.Boot()) << game.error;
  game.Run(0.5);
  ASSERT_TRUE(game.IsShown(std::string(Title) + "Notice")) << "a returning player's title waits on its notice";
  ExpectPictureShows(std::string(Title) + "Logo", 0.15);
  ExpectPictureShows(std::string(Title) + "Notice", 0.6);
  ExpectLabelShows(std::string(Title) + "Notice/Text_Main", Strings::Get().Caution);
  ExpectLabelShows(std::string(Title) + "Notice/Button/Text", "OK");
}

TEST_F(ScreensRenderTest, LobbyShowsTheWizardTheTitleAndItsButtons) {
  BootNewPlayer();
  ASSERT_TRUE(game.IsShown(std::string(Lobby)));
  game.Run(0.5);
  ExpectPictureShows(std::string(Lobby) + "DoctorStress/Idle", 0.2);
  ExpectPictureShows(std::string(Lobby) + "BT/BT_Start", 0.6);
  ExpectLabelShows(std::string(Lobby) + "Text_Main", "Orvalith");
  ExpectLabelShows(std::string(Lobby) + "BT/BT_Start/Text", "Game Play");
  ExpectLabelShows(std::string(Lobby) + "BT/BT_Store/Text", "SHOP");
  ExpectLabelShows(std::string(Lobby) + "BT/BT_Option/Text", "OPTIONS");
  ExpectLabelShows(std::string(Lobby) + "Ruby/Text", "3");
}

TEST_F(ScreensRenderTest, BattleShowsTheMonsterTheWizardAndAHealthBarThatFollowsTheHealth) {
  BootNewPlayer();
  ASSERT_TRUE(game.Tap(std::string(Lobby) + "BT/BT_Start"));
  game.Run(1.5);  // past the 1.2 s fade
  ASSERT_TRUE(game.IsShown("Canvas2d/3_Game"));
  ASSERT_FALSE(game.IsShown("Canvas2d/6_FadeInOut"));
  const MonsterManager* monsters = game.scene->FindObjectOfType<MonsterManager>();
  ASSERT_NE(monsters, nullptr);
  const Monster* monster = monsters->CurrentMonster();
  ASSERT_NE(monster, nullptr);
  const std::string monsterImage = std::string(Battle) + "MonsterManager/" + monster->GetObject()->Name() + "/Image";
  ExpectPictureShows(monsterImage, 0.25);
  ExpectPictureShows(std::string(Battle) + "DoctorStress/Idle", 0.2);
  ExpectLabelShows(std::string(Battle) + "UI_Bar_Monster/Text_Monster", "Monster 1 Stage");

  MyInfo& player = *DataManager::Instance()->myInfo;
  const double full = player.HealthPoint().ToDouble();
  ASSERT_GT(full, 5);
  const PixelRect bar = RectOf(Object(std::string(Battle) + "UI_Bar_Monster/UI_Energy"));
  const int barWidth = bar.x1 - bar.x0;
  const int fullWidth = HealthBarFill();
  EXPECT_GE(fullWidth, barWidth - 8) << "a new monster's bar is full (the fill's round end aside)";

  // A few taps on the battlefield; the shots land, the numbers fade.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(game.Tap(std::string(Battle) + "TapArea"));
    game.Run(0.1);
  }
  game.Run(2.0);
  const double health = player.HealthPoint().ToDouble();
  ASSERT_LT(health, full) << "the shots hit";
  ASSERT_GT(health, 0);
  const int width = HealthBarFill();
  EXPECT_LT(width, fullWidth);
  EXPECT_NEAR(width, barWidth * health / full, 3) << health << " of " << full;
  ExpectLabelShows(std::string(Battle) + "Gold/Text", core::Format("{0:N0}", player.Gold()));
}

// The quit popup's three buttons stand on the cream panel inside the frame: every pixel a
// button's picture adds was a panel pixel before, not the frame's border, its bolts or the
// backdrop.
TEST_F(ScreensRenderTest, TheQuitPopupsButtonsStandInsideItsFrame) {
  BootNewPlayer();
  game.Run(0.5);
  game.PressBack();
  game.Run(0.5);
  const std::string quit = "Canvas2d/4_Popup/Popups/Quit/";
  ASSERT_TRUE(game.IsShown(quit));
  std::vector<engine::Color*> hidden;
  for (const char* b : {"Button1", "Button2", "Button3"}) {
    hidden.push_back(&Object(quit + b).GetComponent<engine::Image>()->color);
    hidden.push_back(&Object(quit + b + "/Text").GetComponent<engine::Text>()->color);
  }
  for (engine::Color* c : hidden) c->a = 0;
  Draw();
  const PixelRect whole{0, 0, target.Width(), target.Height()};
  const std::vector<uint32_t> frame = Grab(whole);
  for (engine::Color* c : hidden) c->a = 1;
  auto panel = [](uint32_t p) { return Channel(p, 24) >= 230 && Channel(p, 16) >= 205 && Channel(p, 8) >= 165; };
  for (const char* b : {"Button1", "Button2", "Button3"}) {
    SCOPED_TRACE(b);
    engine::SceneObject& button = Object(quit + b);
    PixelRect r = RectOf(button);
    const std::vector<size_t> added = Added(r, button.GetComponent<engine::Image>()->color);
    ASSERT_GT(added.size(), static_cast<size_t>(r.Area() / 2));
    int outside = 0;
    for (size_t i : added) {
      const int x = r.x0 + static_cast<int>(i) % (r.x1 - r.x0), y = r.y0 + static_cast<int>(i) / (r.x1 - r.x0);
      outside += panel(frame[static_cast<size_t>(y) * target.Width() + x]) ? 0 : 1;
    }
    EXPECT_EQ(outside, 0) << "pixels of the button over the frame or beyond it";
  }
}

// The advert button's label stands clear of the play sign at the button's left end.
TEST_F(ScreensRenderTest, TheShowAdsLabelLeavesThePlaySignClear) {
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  BootNewPlayer();
  PopupManager::Instance()->Show(PopupType::ShowAds);
  PopupManager::Instance()->GetPopup<UIShowAds>(PopupType::ShowAds)->Init(UIShowAds::AdsType::SuperPower);
  game.Run(0.5);
  const std::string button = "Canvas2d/4_Popup/Popups/ShowAds/Bt_Upgrade";
  ASSERT_TRUE(game.IsShown(button));
  auto* label = Object(button + "/Text").GetComponent<engine::Text>();
  EXPECT_EQ(label->text, Strings::Get().ButtonShowAds);
  const PixelRect r = RectOf(Object(button));
  label->color.a = 0;
  Draw();
  const std::vector<uint32_t> plain = Grab(r);
  label->color.a = 1;
  const std::vector<size_t> letters = Added(r, label->color);
  ASSERT_GT(letters.size(), 100u);
  size_t sign = 0, covered = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    const bool white = Channel(plain[i], 24) > 235 && Channel(plain[i], 16) > 235 && Channel(plain[i], 8) > 235;
    sign += white ? 1 : 0;
  }
  for (size_t i : letters) {
    const uint32_t p = plain[i];
    covered += Channel(p, 24) > 235 && Channel(p, 16) > 235 && Channel(p, 8) > 235 ? 1 : 0;
  }
  EXPECT_GT(sign, 300u) << "the play sign shows";
  EXPECT_EQ(covered, 0u) << "letters over the play sign";
}

}  // namespace
