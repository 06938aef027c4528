#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/HeadlessSystem.h"
#include "backend/headless/ScriptedAds.h"
#include "backend/headless/ScriptedGameService.h"
#include "backend/headless/ScriptedStore.h"
#include "backend/headless/SoundCatalog.h"
#include "data/LocalData.h"
#include "data/MyInfo.h"
#include "data/PrefsSerializer.h"
#include "data/Strings.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "framework/ObjectPoolManager.h"
#include "front/GameBoot.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "support/LogCapture.h"


/// The whole game booted headless, as the application starts it: sound clips registered, fake
/// platform services installed (memory preference store, headless system, seeded random
/// source, and a store, videos and a game service that answer as their scripts say: by default
/// at once and with success), every scene file loaded. Tests drive it frame by frame and through input (taps at
/// objects, the back key) and read the scene. On destruction the scene goes, the resources and
/// pools are emptied and the services that were installed before come back.
///
///   GameHarness game;                       // a new player, English texts
///   ASSERT_TRUE(game.Boot()) << game.error;
///   game.Frame();
///   game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start");
class GameHarness {
 public:
  static constexpr double DefaultStep = 1.0 / 60.0;

  explicit GameHarness(uint64_t seed = 1) : random(seed) {
    log.lines.reserve(256);
    saved = platform::GetServices();
    platform::Services& services = platform::GetServices();
    services.prefs = &prefs;
    services.system = &system;
    services.random = &random;
    services.store = &store;
    services.ads = &ads;
    services.gameService = &gameService;
    Strings::ResetForTest();
  }

  ~GameHarness() {
    runner.reset();
    scene.reset();
    engine::Resources::Get().Clear();
    ObjectPoolManager::Instance().CleanUp();
    platform::GetServices() = saved;
    Strings::ResetForTest();
  }

  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  /// Stores a player record before boot: a new player's record changed by `change`.
  void SetPlayer(const std::function<void(LocalData&)>& change) {
    LocalData record = LocalData::NewPlayer();
    change(record);
    PrefsSerializer::Save(MyInfo::LocalDataKey, record);
  }

  /// Registers the sound clips and loads every scene file. Texts follow `system.language`,
  /// so set it before. False with `error` when a file cannot be loaded.
  bool Boot(const std::string& assetDir = DefaultAssetDir()) {
    Strings::ResetForTest();
    engine::Resources::Get().Clear();
    backend::RegisterSoundClips(assetDir);
    scene = std::make_unique<engine::Scene>();
    runner = std::make_unique<backend::HeadlessRunner>(*scene);
    return BootGame(*scene, assetDir, &error);
  }

  void Frame(double elapsed = DefaultStep) { runner->Frame(elapsed); }
  /// Frames of `step` seconds until `seconds` have passed.
  void Run(double seconds, double step = DefaultStep) { runner->Run(seconds, step); }

  engine::SceneObject* Find(std::string_view path) const { return scene ? scene->Find(path) : nullptr; }
  /// Whether the object at `path` is shown (it and all its parents active).
  bool IsShown(std::string_view path) const {
    engine::SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }

  /// The text of the Text at `path`; "<none>" when there is none.
  std::string TextAt(std::string_view path) const {
    engine::SceneObject* o = Find(path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }

  /// The canvas point at the centre of an object's rectangle.
  static engine::Vector2 CanvasCentre(const engine::SceneObject& object) { return engine::CanvasCentre(object); }

  /// Queues a tap at the centre of the object at `path` and runs one frame, in which the tap
  /// is delivered to whatever is topmost there. False when there is no such object.
  bool Tap(std::string_view path, double elapsed = DefaultStep) {
    engine::SceneObject* o = Find(path);
    if (!o) return false;
    scene->GetInput().Tap(CanvasCentre(*o));
    Frame(elapsed);
    return true;
  }

  /// The back key, delivered in the next frame (which this runs).
  void PressBack(double elapsed = DefaultStep) {
    scene->GetInput().PressBackKey();
    Frame(elapsed);
  }

  /// Times a clip of this name was started since boot.
  int PlayCount(const std::string& clip) const { return runner ? runner->audio.PlayCount(clip) : 0; }

  /// Every log line since the harness was made (kept off the console).
  LogCapture log;
  platform::MemoryPrefsStore prefs;
  backend::HeadlessSystem system;
  platform::RandomSource random;
  backend::ScriptedStore store;
  backend::ScriptedAds ads;
  backend::ScriptedGameService gameService;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<backend::HeadlessRunner> runner;
  std::string error;

 private:
  platform::Services saved;
};
