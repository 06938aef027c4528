#include "app/ScreenRoute.h"

#include "app/BuildGame.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "framework/PopupManager.h"
#include "front/UILobby.h"

namespace app {
namespace {

constexpr std::string_view TitleLayer = "Canvas2d/1_Title/Title";
constexpr std::string_view LobbyScreen = "Canvas2d/2_Lobby/Lobby";
constexpr std::string_view BattleLayer = "Canvas2d/3_Game/Game";
constexpr std::string_view PopupLayer = "Canvas2d/4_Popup/Popups";

using Step = ScreenRoute::Step;
using Action = ScreenRoute::Action;

// The battle's button (or the lobby's) that opens each popup, in PopupType order; an empty
// path where the popup comes another way.
struct Opener {
  std::string_view layer;
  std::string_view path;
};
constexpr Opener Openers[PopupTypeCount] = {
    {BattleLayer, "Bt_MagicUpdate"},  // Upgrades
    {BattleLayer, "Bt_MagicUpdate"},  // Complete: then the first row's purchase
    {BattleLayer, "Bt_Achievement"},  // Achievements
    {BattleLayer, "Bt_Items"},        // Items
    {BattleLayer, "Bt_Magics"},       // Magics
    {BattleLayer, "Bt_Heroes"},       // Heroes
    {BattleLayer, "Bt_Monsters"},     // Monsters
    {BattleLayer, "Bt_Item3"},        // ShowAds: the super power stone, once its crystal is spent
    {LobbyScreen, "BT_Store"},         // RubyShop
    {BattleLayer, "Gold"},            // ItemShop: the gold counter
    {BattleLayer, ""},                // Result: the end of a hunt, by taps
    {LobbyScreen, "BT_Option"},        // Options
    {LobbyScreen, ""},                 // MoreGames: no button opens it
    {BattleLayer, "Bt_Item1"},        // Notice: the power stone, with none in stock
    {LobbyScreen, ""},                 // Quit: the back key
};

}  // namespace

ScreenRoute ScreenRoute::To(CommandLine::Screen screen, PopupType popup) {
  ScreenRoute route;
  if (screen == CommandLine::Screen::First || screen == CommandLine::Screen::Title) return route;
  std::vector<Step>& s = route.steps;
  // A player with gold meets the caution notice first.
  s.push_back({TitleLayer, "Notice/Button", Action::Tap, PopupType::Upgrades, true});
  if (screen == CommandLine::Screen::Lobby || screen == CommandLine::Screen::Story) {
    s.push_back({LobbyScreen, "", Action::None});
    if (screen == CommandLine::Screen::Story) {
      s.push_back({LobbyScreen, "", Action::Story});
      s.push_back({TitleLayer, "Story", Action::None});
    }
    return route;
  }
  const Opener opener = screen == CommandLine::Screen::Popup ? Openers[static_cast<int>(popup)] : Opener{BattleLayer, ""};
  if (opener.layer == BattleLayer) s.push_back({LobbyScreen, "BT/BT_Start"});
  if (screen != CommandLine::Screen::Popup) {
    s.push_back({BattleLayer, "", Action::None});
    return route;
  }
  if (!opener.path.empty()) s.push_back({opener.layer, opener.path});
  // A new player's one crystal goes on the first press; the second offers a video.
  if (popup == PopupType::ShowAds) s.push_back({opener.layer, opener.path});
  else if (popup == PopupType::Quit) s.push_back({LobbyScreen, "", Action::BackKey});
  else if (popup == PopupType::MoreGames) s.push_back({LobbyScreen, "", Action::Open, popup});
  if (popup == PopupType::Complete) s.push_back({PopupLayer, "Upgrade01/Button"});
  return route;
}

engine::SceneObject* ScreenRoute::Target(const engine::Scene& scene, const Step& step) {
  engine::SceneObject* root = scene.Find(step.layer);
  if (!root || step.path.empty()) return root;
  const size_t slash = step.path.find('/');
  engine::SceneObject* first = root->FindDeep(step.path.substr(0, slash));
  if (!first || slash == std::string_view::npos) return first;
  return first->Find(step.path.substr(slash + 1));
}

void ScreenRoute::Advance(engine::Scene& scene) {
  // Before the first frame the screens have not yet decided what they show.
  if (scene.Clock().frameCount == 0) return;
  for (size_t i = next; i < steps.size(); ++i) {
    engine::SceneObject* target = Target(scene, steps[i]);
    if (!target || !target->ActiveInHierarchy()) {
      if (steps[i].optional) continue;
      return;
    }
    // A screen is there only once its fade has cleared, which takes the taps until then.
    if (engine::SceneObject* fade = scene.Find("Canvas2d/6_FadeInOut"); fade && fade->ActiveInHierarchy()) return;
    switch (steps[i].action) {
      case Action::Tap: scene.GetInput().Tap(engine::CanvasCentre(*target)); break;
      case Action::BackKey: scene.GetInput().PressBackKey(); break;
      case Action::Open:
        if (PopupManager* popups = PopupManager::Instance()) popups->Show(steps[i].popup, true, true, {});
        break;
      case Action::Story:
        if (engine::SceneObject* button = target->Find("BT/BT_Story"); button && button->ActiveInHierarchy())
          scene.GetInput().Tap(engine::CanvasCentre(*button));
        else if (auto* lobby = target->GetComponent<UILobby>())
          lobby->OnClickStoryButton();
        break;
      case Action::None: break;
    }
    next = i + 1;
    return;
  }
}

}  // namespace app
