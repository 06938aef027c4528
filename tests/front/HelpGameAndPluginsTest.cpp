// The help popup and the game behaviour a scene may name, and the country of the native bridge.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ComponentRegistry.h"
#include "framework/Popup.h"
#include "front/AndroidPlugins.h"
#include "front/UIGame.h"
#include "front/UIHelp.h"
#include "support/GameHarness.h"

namespace {

TEST(HelpGameAndPluginsTest, AScenesHelpPopupAndGameBehaviourAreMadeByName) {
  GameHarness game;  // registers the game's components
  ASSERT_TRUE(game.Boot()) << game.error;
  struct Case {
    const char* name;
    bool popup;
  };
  for (const Case& c : {Case{"UIHelp", true}, Case{"UIGame", false}}) {
    const engine::ComponentRegistry::Kind* kind = engine::ComponentRegistry::Get().Find(c.name);
    ASSERT_NE(kind, nullptr) << c.name;
    const std::unique_ptr<engine::Component> made = kind->make();
    ASSERT_NE(made, nullptr) << c.name;
    EXPECT_STREQ(made->TypeName(), c.name);
    EXPECT_EQ(dynamic_cast<Popup*>(made.get()) != nullptr, c.popup) << c.name;
    EXPECT_NE(dynamic_cast<engine::Behaviour*>(made.get()), nullptr) << c.name;
  }
}

TEST(HelpGameAndPluginsTest, TheCountryCodeIsTheSystemsAndEmptyWithoutOne) {
  GameHarness game;
  game.system.countryCode = "KR";
  ASSERT_TRUE(game.Boot()) << game.error;
  EXPECT_EQ(AndroidPlugins::GetCountryCode(), "KR");
  platform::SystemService* saved = platform::GetServices().system;
  platform::GetServices().system = nullptr;
  EXPECT_EQ(AndroidPlugins::GetCountryCode(), "");
  platform::GetServices().system = saved;
}

}  // namespace
