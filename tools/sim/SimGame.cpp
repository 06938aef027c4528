/*
 * Runs a complete game in memory, turning taps, drags and the back key into scene input and moving
 * time on by fixed steps. The constructor puts its own store, system and random source into the
 * global platform services, Boot builds the scene on top of them, and the destructor puts the
 * former services back. Services, resources and object pools are shared by the process, so only
 * one instance should live at a time. Boot must come before any frame or direct input, which use
 * the scene unchecked.
 */
#include "SimGame.h"

#include <string_view>
#include <utility>

#include "backend/headless/SoundCatalog.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/AudioChannel.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "framework/ObjectPoolManager.h"
#include "front/GameBoot.h"

namespace sim {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

void CountingAudio::Play(const engine::AudioChannel& channel) {
  if (!channel.clip) return;
  const std::string_view name = channel.clip->name;
  if (EndsWith(name, "DocAttack")) ++wizardAttacks;
  else if (EndsWith(name, "HeroAttack")) ++heroAttacks;
}

SimGame::SimGame(Setup value) : setup(std::move(value)), random(setup.seed) {
  for (const auto& [key, text] : setup.store) prefs.SetString(key, text);
  // Copied before the fields are overwritten, so the destructor can restore them all.
  saved = platform::GetServices();
  platform::Services& services = platform::GetServices();
  services.prefs = &prefs;
  services.system = &system;
  services.random = &random;
  services.ads = nullptr;
}

SimGame::~SimGame() {
  // The scene lets go of the audio device first, then goes before the resources and pools; the
  // services are restored last, so teardown still sees this game's own.
  if (scene) scene->SetAudioDevice(nullptr);
  scene.reset();
  engine::Resources::Get().Clear();
  ObjectPoolManager::Instance().CleanUp();
  platform::GetServices() = saved;
}

bool SimGame::Boot(std::string* error) {
  engine::Resources::Get().Clear();
  backend::RegisterSoundClips(setup.assetDir);
  scene = std::make_unique<engine::Scene>();
  scene->SetAudioDevice(&audio);
  return BootGame(*scene, setup.assetDir, error);
}

void SimGame::Frame() {
  scene->Step(setup.frameSeconds);
  gameSeconds += setup.frameSeconds;
  // Moved on after the step, so during a frame the game reads the time at which that frame began.
  system.now += setup.frameSeconds;
  nextPointer = 0;
}

void SimGame::Tap(engine::Vector2 canvasPoint) {
  // Several taps in one frame are several fingers, as on a phone.
  scene->GetInput().Tap(canvasPoint, nextPointer);
  // Past MaxPointers taps in one frame, the numbering wraps round to pointer 0.
  nextPointer = (nextPointer + 1) % engine::Input::MaxPointers;
  ++taps;
}

bool SimGame::Press(const engine::SceneObject* object) {
  if (!IsShown(object)) return false;
  scene->GetInput().Tap(Centre(*object), nextPointer);
  nextPointer = (nextPointer + 1) % engine::Input::MaxPointers;
  return true;
}

bool SimGame::Press(std::string_view path) { return Press(Find(path)); }

void SimGame::Back() { scene->GetInput().PressBackKey(); }

// Takes frames + 2 frames in all: with 4, the pointer moves to 25, 50, 75 and 100 percent of the
// way, then holds for one frame and is released in another.
void SimGame::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
  engine::Input& input = scene->GetInput();
  input.PointerDown(0, from);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    input.PointerMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    Frame();
  }
  input.PointerMove(0, to);
  Frame();
  input.PointerUp(0, to);
  Frame();
}

engine::SceneObject* SimGame::Find(std::string_view path) const { return scene ? scene->Find(path) : nullptr; }

bool SimGame::IsShown(std::string_view path) const { return IsShown(Find(path)); }

bool SimGame::IsShown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

// Null until the DataManager exists, so callers must check.
const MyInfo* SimGame::Info() const {
  DataManager* data = DataManager::Instance();
  return data ? data->myInfo.get() : nullptr;
}

engine::Vector2 SimGame::Centre(const engine::SceneObject& object) { return engine::CanvasCentre(object); }

}  // namespace sim
