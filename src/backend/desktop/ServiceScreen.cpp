#include "backend/desktop/ServiceScreen.h"

#include <algorithm>
#include <vector>

#include "core/Log.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace backend {
namespace {

// The screens up now, the newest last: it takes the back key.
std::vector<ServiceScreen*>& OpenScreens() {
  static std::vector<ServiceScreen*> screens;
  return screens;
}

}  // namespace

ServiceScreen* ServiceScreen::Open(std::string_view templatePath, const std::string& templateFile,
                                   ServiceScreen*& slot, engine::PauseReason reason,
                                   std::function<void()> onBack) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) {
    core::LogError("ServiceScreen.Open():: No scene to show " + std::string(templatePath) + " in");
    return nullptr;
  }
  engine::Resources& resources = engine::Resources::Get();
  if (!resources.HasTemplate(templatePath)) {
    std::string error;
    if (!engine::SceneLoader::LoadFile(templateFile, *scene, &error))
      core::LogError("ServiceScreen.Open():: " + error);
  }
  const engine::SceneObject* original = resources.FindTemplate(templatePath);
  if (!original) {
    core::LogError("ServiceScreen.Open():: No template " + std::string(templatePath));
    return nullptr;
  }
  engine::SceneObject* root = scene->Instantiate(*original);
  ServiceScreen* screen = root->AddComponent<ServiceScreen>();
  screen->slot = &slot;
  screen->onBack = std::move(onBack);
  slot = screen;
  OpenScreens().push_back(screen);
  GiveBackKeyToTop(*scene);
  screen->pauseReason = reason;
  screen->isPausing = true;
  scene->Pause(reason);
  return screen;
}

// The list can hold screens of several scenes, so only those in this one count, and the last match
// is the newest. With none left the handler is removed.
void ServiceScreen::GiveBackKeyToTop(engine::Scene& scene) {
  std::vector<ServiceScreen*>& screens = OpenScreens();
  ServiceScreen* top = nullptr;
  for (ServiceScreen* s : screens)
    if (s->GetObject()->GetScene() == &scene) top = s;
  if (!top) {
    scene.GetInput().SetBackKeyHandler(nullptr);
    return;
  }
  scene.GetInput().SetBackKeyHandler([top] {
    if (top->onBack) {
      // Runs a copy, because the callback may detach this screen and so clear onBack while it is
      // still running.
      std::function<void()> back = top->onBack;
      back();
    } else {
      top->Close();
    }
  });
}

void ServiceScreen::Leave() {
  if (isClosed) return;
  isClosed = true;
  if (slot && *slot == this) *slot = nullptr;
  slot = nullptr;
  std::vector<ServiceScreen*>& screens = OpenScreens();
  screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
  engine::Scene* scene = GetObject()->GetScene();
  if (!scene) return;
  GiveBackKeyToTop(*scene);
  if (isPausing) scene->Resume(pauseReason);
  isPausing = false;
}

void ServiceScreen::Close() {
  if (isClosed) return;
  // Leaving first clears the owner's pointer and passes the back key on while the object still
  // exists. It is then hidden at once, as its destruction waits for the end of the frame.
  Leave();
  GetObject()->SetActive(false);
  if (engine::Scene* scene = GetObject()->GetScene()) scene->Destroy(GetObject());
}

// Covers a screen that goes with its scene without Close; after Close, Leave returns at once.
void ServiceScreen::OnDestroy() { Leave(); }

void ServiceScreen::Update() {
  if (onUpdate && !isClosed) {
    // Copied for the same reason as the back callback: a step can end the screen. Unscaled time
    // keeps it running when game time is slowed or stopped.
    std::function<void(float)> step = onUpdate;
    step(engine::Time::unscaledDeltaTime());
  }
}

engine::SceneObject* ServiceScreen::Find(std::string_view path) const { return GetObject()->Find(path); }

engine::Text* ServiceScreen::TextAt(std::string_view path) const {
  engine::SceneObject* o = Find(path);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ServiceScreen::ImageAt(std::string_view path) const {
  engine::SceneObject* o = Find(path);
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

bool ServiceScreen::OnClick(std::string_view path, std::function<void()> handler) const {
  engine::SceneObject* o = Find(path);
  engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->AddListener(std::move(handler));
  return true;
}

// Looks only in the loaded resources and, unlike Open, reads no template file, so the row template
// must already be there.
engine::SceneObject* ServiceScreen::AddRow(std::string_view templatePath, std::string_view parentPath) const {
  engine::SceneObject* parent = Find(parentPath);
  const engine::SceneObject* original = engine::Resources::Get().FindTemplate(templatePath);
  if (!parent || !original) return nullptr;
  return GetObject()->GetScene()->Instantiate(*original, parent);
}

}  // namespace backend
