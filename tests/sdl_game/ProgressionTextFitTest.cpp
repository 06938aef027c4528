// The upgrade and complete popups drawn offscreen in English and Korean: every text of theirs,
// with the longest values a player meets, fits inside its box as the renderer lays it out.
#include <gtest/gtest.h>

#include <string>

#include "backend/sdl/FontLocator.h"
#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SdlRenderer.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "data/DataManager.h"
#include "engine/Button.h"
#include "framework/GUIManager.h"
#include "framework/PopupManager.h"
#include "progression/UIComplete.h"
#include "progression/UIUpgrade.h"
#include "progression/UIUpgradeManager.h"
#include "sdl_game/TextFit.h"
#include "support/GameHarness.h"

namespace {

// Boots the whole game once per test and language, and measures its texts with a renderer that
// draws to an offscreen target of 1280 x 720.
class ProgressionTextFitTest : public ::testing::TestWithParam<platform::SystemLanguage> {
 protected:
  // The renderer asks for each sprite by name through the callback. The font is looked up on the
  // machine and may be absent, which is why the tests check HasFont before they measure.
  ProgressionTextFitTest()
      : target(1280, 720),
        drawer(target.Renderer(), [this](std::string_view name) { return library.Get(name); },
               backend::FontLocator::Find()) {}

  // A player far into the game: long prices, long gold figures, every prerequisite met.
  void Boot() {
    // Language and saved player are set before booting, so the game starts up with both in place.
    game.system.language = GetParam();
    game.SetPlayer([](LocalData& d) {
      d.Levels = {150, 120, 80, 9, 0, 7, 9, 100, 0, 9, 0};
      d.Heroes.Add(1);
      d.Monster = 250;
      // 21 digits, about 1.2 x 10^20, are more than a 64-bit integer can hold (about 1.8 x 10^19),
      // so the figure is read from text.
      d.Gold = *core::Decimal::Parse("123456789012345678901");
    });
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    GUIManager::Instance()->Show(GUIManager::LayerType::Game, true);
    game.Frame();
    // Null until the game has booted, so a test has to call Boot before it uses popups.
    popups = PopupManager::Instance();
  }

  void Draw() { drawer.Draw(*game.scene, target.Width(), target.Height()); }

  void ExpectAllFit(const engine::SceneObject& root, const std::string& when) {
    // ADD_FAILURE does not stop the test: one run lists every text that does not fit, each with
    // the situation it was found in.
    for (const TextMisfit& m : MisfittingTexts(drawer, root)) ADD_FAILURE() << when << ": " << m.Describe();
  }

  // Each text in turn in the box of `label`.
  void ExpectEachFits(engine::Text* label, const std::vector<std::string>& texts, const std::string& when) {
    // Tries each text in the real label, with its own font settings and box, and puts the first
    // text back at the end so that later checks see the popup as it was. The fit is measured
    // straight after the change, with no new frame.
    ASSERT_NE(label, nullptr) << when;
    const std::string kept = label->text;
    for (const std::string& t : texts) {
      label->text = t;
      ExpectAllFit(*label->GetObject(), when);
    }
    label->text = kept;
  }

  // The order of these members matters: they are built from top to bottom, and the drawer's
  // constructor uses the target's renderer. They are destroyed in reverse, so the drawer goes
  // before the target and the library its callback reads.
  art::SpriteLibrary library;
  backend::SdlOffscreen target;
  backend::SdlRenderer drawer;
  GameHarness game;
  PopupManager* popups = nullptr;
};

TEST_P(ProgressionTextFitTest, UpgradeRowsFitWithEveryLookAndMessage) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  popups->Show(PopupType::Upgrades);
  game.Frame();
  Draw();
  auto* upgrades = popups->GetPopup<UIUpgradeManager>(PopupType::Upgrades);
  ASSERT_EQ(upgrades->Rows().size(), 10u);
  ExpectAllFit(*upgrades->GetObject(), "upgrades");

  const Strings& s = Strings::Get();
  for (UIUpgrade* row : upgrades->Rows()) {
    // The row's name goes into each message, since the ten rows share the same checks.
    const std::string name = row->GetObject()->Name();
    // The messages a press shows in the price line.
    ExpectEachFits(row->GoldText(), {s.NotEnoughGold, s.NotMagicCritical, s.NotHero}, name + " message");
    // Every look of the button with its label.
    for (UIUpgrade::ButtonType look : {UIUpgrade::ButtonType::Enable, UIUpgrade::ButtonType::Disable,
                                       UIUpgrade::ButtonType::Complete, UIUpgrade::ButtonType::Ad}) {
      // Set directly rather than through the game's state, so every row is measured in all four
      // looks, whatever this player's levels and gold would give it.
      row->SetButton(look);
      ExpectAllFit(*row->GetButton()->GetObject(), name + " button");
    }
  }
}

TEST_P(ProgressionTextFitTest, EveryMagicAndHeroNameFitsThePresentation) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  popups->Show(PopupType::Complete);
  auto* complete = popups->GetPopup<UIComplete>(PopupType::Complete);
  complete->Set(true, 0, nullptr);
  game.Run(1);  // the clip has ended: the card at its full size
  Draw();
  ExpectAllFit(*complete->GetObject(), "new magic");

  const Strings& s = Strings::Get();
  std::vector<std::string> magics, heroes;
  // The names come from the current string table, so each language's run measures its own.
  for (int i = 0; i < DataManager::TotalMagicCount; ++i) magics.push_back(s.GetMagicNames(i));
  for (int i = 0; i < DataManager::TotalHeroCount; ++i) heroes.push_back(s.GetHeroNames(i));
  engine::SceneObject* card = complete->GetObject();
  ExpectEachFits(card->Find("Text_MagicName")->GetComponent<engine::Text>(), magics, "magic name");
  // The hero names are measured in the box of Text_MagicCount, not in that of the magic's name.
  ExpectEachFits(card->Find("Text_MagicCount")->GetComponent<engine::Text>(), heroes, "hero name");

  // The popup is closed and opened again before it is set up for a hero; the pointer from above
  // still serves, and the second run of one second lets the clip end again.
  popups->Hide();
  popups->Show(PopupType::Complete);
  complete->Set(false, 10, [] {});
  game.Run(1);
  ExpectAllFit(*complete->GetObject(), "new hero");
}

// Tests the check itself, because the other tests would also pass if it never found anything. The
// same label must pass with its real text and be reported with one that is far too long.
TEST_P(ProgressionTextFitTest, TheCheckFindsATextTooLongForItsBox) {
  Boot();
  if (!drawer.HasFont()) GTEST_SKIP() << "no font: the game runs without texts";
  popups->Show(PopupType::Complete);
  popups->GetPopup<UIComplete>(PopupType::Complete)->Set(true, 0, nullptr);
  game.Run(1);
  Draw();
  engine::SceneObject* label = game.Find("Canvas2d/4_Popup/Popups/Complete/Text_MagicName");
  EXPECT_TRUE(MisfittingTexts(drawer, *label).empty());
  auto* text = label->GetComponent<engine::Text>();
  text->text = "A name of a magic so long that no box of this card could hold it in its letters";
  // Best fit is still on here, so shrinking the letters must not hide a text that cannot fit.
  ASSERT_EQ(MisfittingTexts(drawer, *label).size(), 1u);
  text->bestFit = false;
  const std::vector<TextMisfit> misfits = MisfittingTexts(drawer, *label);
  ASSERT_EQ(misfits.size(), 1u);
  // Without best fit the letters keep their size, and the misfit must show it in its figures: the
  // text is laid out taller than its box.
  EXPECT_GT(misfits[0].layout.height, misfits[0].layout.boxHeight) << misfits[0].Describe();
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgressionTextFitTest,
                         ::testing::Values(platform::SystemLanguage::English, platform::SystemLanguage::Korean),
                         [](const auto& info) {
                           // Becomes the end of each test's name in place of googletest's running
                           // number, so a failure names its language.
                           return info.param == platform::SystemLanguage::Korean ? "Korean" : "English";
                         });

}  // namespace
