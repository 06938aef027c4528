#include "app/BuildGame.h"

#include <algorithm>

#include "core/Log.h"
#include "data/LocalData.h"
#include "data/MyInfo.h"
#include "data/PrefsSerializer.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "front/GameBoot.h"
#include "platform/Paths.h"

namespace app {
namespace {

// The dark screen shown while there is no main scene: a title and, if loading failed, why.
void BuildTitleScreen(engine::Scene& scene, const std::string& problem) {
  engine::SceneObject* canvas = scene.CreateObject("Canvas");
  // At this scale the 1280x720 canvas spans 12.8 by 7.2 scene units; its children are sized in
  // canvas units.
  canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
  canvas->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};

  engine::SceneObject* back = canvas->CreateChild("Background");
  back->AddComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
  back->AddComponent<engine::Image>()->color = {0.07f, 0.07f, 0.11f, 1};

  engine::SceneObject* title = canvas->CreateChild("Title");
  title->AddComponent<engine::RectTransform>()->sizeDelta = {1000, 160};
  auto* text = title->AddComponent<engine::Text>();
  text->text = "Orvalith";
  text->fontSize = 96;
  text->bold = true;
  text->color = {0.93f, 0.88f, 1, 1};

  if (problem.empty()) return;
  engine::SceneObject* note = canvas->CreateChild("Problem");
  note->GetTransform().SetLocalPosition({0, -200, 0});
  note->AddComponent<engine::RectTransform>()->sizeDelta = {1100, 200};
  auto* message = note->AddComponent<engine::Text>();
  message->text = problem;
  message->fontSize = 24;
  message->color = {1, 0.6f, 0.5f, 1};
}

// Walks depth first, adding each sprite name once in the order met. An inactive child is skipped
// with its whole subtree, but the object passed in is not tested, so a hidden layer still gives
// its pictures.
void CollectArt(const engine::SceneObject& o, std::vector<std::string>& names) {
  if (const auto* image = o.GetComponent<engine::Image>())
    if (!image->sprite.empty() && std::find(names.begin(), names.end(), image->sprite) == names.end())
      names.push_back(image->sprite);
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (o.Child(i)->ActiveSelf()) CollectArt(*o.Child(i), names);
}

// The first match in depth-first order wins, inactive objects included. `found` is also the stop
// flag, so it must be null at the start.
void FindTapArea(const engine::SceneObject& o, const engine::SceneObject*& found) {
  if (found) return;
  if (o.Name() == "TapArea" && o.GetComponent<engine::RectTransform>()) {
    found = &o;
    return;
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) FindTapArea(*o.Child(i), found);
}

}  // namespace

bool BuildGame(engine::Scene& scene, const GameSetup& setup) {
  if (setup.returningPlayer || setup.gold) {
    LocalData record = LocalData::NewPlayer();
    if (setup.returningPlayer) {
      record.Gold = core::Decimal::FromInt32(250);
      record.Story = false;
    }
    if (setup.gold) record.Gold = core::Decimal::FromUInt64(*setup.gold);
    if (!PrefsSerializer::Save(MyInfo::LocalDataKey, record))
      core::LogError("BuildGame():: the player's record cannot be stored; the game starts as a new player");
  }
  if (!platform::IsFolder(platform::JoinPath(setup.assetDir, "scenes"))) {
    core::Log("BuildGame():: no scenes in " + setup.assetDir + "; showing the title alone");
    BuildTitleScreen(scene, "");
    return true;
  }
  std::string error;
  if (BootGame(scene, setup.assetDir, &error)) return true;
  core::LogError("BuildGame():: the game cannot be loaded: " + error);
  BuildTitleScreen(scene, "The game cannot be loaded:\n" + error);
  return false;
}

std::vector<std::string> FirstScreensArt(const engine::Scene& scene) {
  // One list serves both layers, so a picture used in both is named once.
  std::vector<std::string> names;
  for (std::string_view layer : {LobbyLayer, TitleLayerRoot})
    if (const engine::SceneObject* root = scene.Find(layer)) CollectArt(*root, names);
  return names;
}

const engine::SceneObject* FindBattleTapArea(const engine::Scene& scene) {
  const engine::SceneObject* area = nullptr;
  for (size_t i = 0; i < scene.RootCount() && !area; ++i) FindTapArea(*scene.Root(i), area);
  return area;
}

engine::Vector2 BattleTapPoint(const engine::Scene& scene) {
  const engine::SceneObject* area = FindBattleTapArea(scene);
  // {0, 0} can also be a real centre; FindBattleTapArea returning null tells the cases apart.
  return area ? engine::CanvasCentre(*area) : engine::Vector2{0, 0};
}

}  // namespace app
