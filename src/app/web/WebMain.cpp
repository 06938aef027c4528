// The browser build: the whole game as a WebAssembly module the page drives. The page calls
// web_start once (the stored saves are already readable, the language and the save lock
// known), then web_frame from requestAnimationFrame with the elapsed time, and hands over
// pointers, the back key, the window's size, the page being hidden or shown, the clipboard's
// answers and the sound device's requests for samples.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/BuildGame.h"
#include "app/DesktopServices.h"
#include "app/ScreenRoute.h"
#include "backend/headless/SoundCatalog.h"
#include "backend/mix/MixedAudio.h"
#include "backend/sdl/art/SpriteLibrary.h"
#include "backend/web/WebFileSystem.h"
#include "backend/text/GlyphCache.h"
#include "backend/web/WebGlRenderer.h"
#include "backend/web/WebImports.h"
#include "backend/web/WebRenderer.h"
#include "backend/web/WebStorage.h"
#include "backend/web/WebSystem.h"
#include "core/Log.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "front/UIOptions.h"
#include "platform/FilePrefsStore.h"
#include "platform/FileSystem.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"

#define ORVALITH_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// Where the saved game lives in the page's storage: "orvalith:" + this folder + file name.
constexpr const char* SaveFolder = "/save";
constexpr const char* StoragePrefix = "orvalith:";
constexpr const char* AssetDir = "/assets";
constexpr const char* FontDir = "/fonts";
constexpr int AudioRate = 44100;
// Sounds not asked for yet are made in this much of each frame.
constexpr double MakingPerFrameMs = 3;

std::string ReadFile(const std::string& path) {
  std::string text;
  platform::FileSystem::ReadWhole(platform::FileSystem::Native(), path, text);
  return text;
}

// Fingers of the page (pointer ids) on the engine's pointer slots; every new finger takes a
// slot of its own, so fingers put down together are taps of their own.
class Fingers {
 public:
  int Claim(int32_t id) {
    for (int i = 0; i < engine::Input::MaxPointers; ++i)
      if (used[i] && ids[i] == id) return i;
    for (int i = 0; i < engine::Input::MaxPointers; ++i)
      if (!used[i]) {
        used[i] = true;
        ids[i] = id;
        return i;
      }
    return -1;
  }
  int Find(int32_t id) const {
    for (int i = 0; i < engine::Input::MaxPointers; ++i)
      if (used[i] && ids[i] == id) return i;
    return -1;
  }
  void Release(int slot) {
    if (slot >= 0) used[slot] = false;
  }
  void Clear() { std::fill(std::begin(used), std::end(used), false); }

 private:
  bool used[engine::Input::MaxPointers] = {};
  int32_t ids[engine::Input::MaxPointers] = {};
};

struct Game {
  backend::WebSystem system;
  platform::RandomSource random;
  backend::WebStorage storage;
  std::unique_ptr<backend::WebFileSystem> files;
  std::unique_ptr<platform::PrefsStore> prefs;
  std::unique_ptr<app::DesktopServices> desktop;
  backend::SoundCatalog catalog;
  backend::MixedAudio audio{AudioRate, 2};
  art::SpriteLibrary library;
  backend::GlyphCache fonts;
  std::unique_ptr<backend::WebRenderer> renderer;  // the module's own compositor, without WebGL2
  std::unique_ptr<backend::WebGlRenderer> glRenderer;
  bool useGl = false;
  std::unique_ptr<engine::Scene> scene;
  Fingers fingers;
  int width = 1280, height = 720;
  bool paused = false, started = false, audioOn = false;
  std::vector<float> samples;
  std::string text;  // what web_text hands the page
  std::string inbox;  // what the page hands in through web_inbox
};

Game* game = nullptr;

const draw::DrawList& ShownList() { return game->glRenderer ? game->glRenderer->List() : game->renderer->List(); }

engine::Vector2 ToCanvas(float x, float y) { return ShownList().View().PixelToCanvas({x, y}); }

void MakeSounds() {
  const double start = orvalith_now_ms();
  while (orvalith_now_ms() - start < MakingPerFrameMs && game->audio.MakeNext()) {
  }
}

}  // namespace

/// Room for `bytes` bytes the page writes into (a text it hands over); valid until the next call.
ORVALITH_EXPORT(web_inbox) char* WebInbox(int32_t bytes) {
  if (!game) game = new Game;
  game->inbox.assign(static_cast<size_t>(std::max(bytes, 0)), '\0');
  return game->inbox.data();
}

/// The device as the browser describes it, before web_start: its memory in GiB
/// (navigator.deviceMemory; 0 where the browser does not tell) and its language tag
/// (navigator.language, "ko-KR") in the inbox, whose region is the country.
ORVALITH_EXPORT(web_device) void WebDevice(double memoryGigabytes) {
  if (!game) game = new Game;
  game->system.SetDeviceMemory(memoryGigabytes);
  game->system.SetCountryCode(backend::WebSystem::RegionOf(game->inbox));
}

/// Builds the game. `language`: 0 English, 1 Korean, 2 another; `lockHeld`: this page holds
/// the save lock (another tab of the game does not); `seed` rolls the dice. 0 on success.
ORVALITH_EXPORT(web_start) int32_t WebStart(int32_t width, int32_t height, int32_t language, int32_t lockHeld,
                                            double seed) {
  if (!game) game = new Game;
  if (game->started) return 0;
  game->started = true;
  game->width = std::max(width, 1);
  game->height = std::max(height, 1);
  game->system.SetLanguage(language == 1   ? platform::SystemLanguage::Korean
                           : language == 0 ? platform::SystemLanguage::English
                                           : platform::SystemLanguage::Other);
  game->random.Seed(static_cast<uint64_t>(seed));

  // The saved game on localStorage, through the store's own generations and atomic renames.
  game->files = std::make_unique<backend::WebFileSystem>(game->storage, StoragePrefix, lockHeld != 0);
  platform::FilePrefsStore::Options store;
  store.files = game->files.get();
  store.clock = [] { return game->system.UtcNowSeconds(); };
  game->prefs = std::make_unique<platform::FilePrefsStore>(SaveFolder, std::move(store));

  platform::Services& services = platform::GetServices();
  services.system = &game->system;
  services.random = &game->random;
  services.prefs = game->prefs.get();
  // The store, the videos and the game service of the desktop, their records beside the save
  // (the store's unfinished purchases, the achievements and best scores), as on the desktop.
  game->desktop = std::make_unique<app::DesktopServices>(AssetDir, game->system, SaveFolder, "Player",
                                                         app::DesktopServices::Settings{}, game->files.get());
  game->desktop->Install(services);

  std::string error;
  if (!game->catalog.Load(backend::SoundCatalog::PathIn(AssetDir), &error))
    core::LogError("web_start():: no sounds: " + error);
  game->catalog.RegisterClips();
  game->audio.SetRecipes(game->catalog);

  game->fonts.Load(ReadFile(std::string(FontDir) + "/regular.ttf"), ReadFile(std::string(FontDir) + "/bold.ttf"));
  const auto pictures = [](std::string_view name) { return game->library.Get(name); };
  const auto forget = [](std::string_view name) { game->library.Forget(name); };
  if (game->useGl) game->glRenderer = std::make_unique<backend::WebGlRenderer>(pictures, forget, game->fonts);
  else game->renderer = std::make_unique<backend::WebRenderer>(pictures, forget, game->fonts);

  game->scene = std::make_unique<engine::Scene>();
  game->scene->SetAudioDevice(&game->audio);
  app::GameSetup setup;
  setup.assetDir = AssetDir;
  const bool built = app::BuildGame(*game->scene, setup);
  return built ? 0 : 1;
}

/// One frame: `elapsed` seconds since the last (the page's clock). 1 once the game has quit.
ORVALITH_EXPORT(web_frame) int32_t WebFrame(double elapsed) {
  if (!game || !game->scene) return 1;
  engine::Scene& scene = *game->scene;
  if (scene.HasQuit() || game->system.QuitAsked()) return 1;
  if (game->paused) return 0;
  if (game->audioOn) MakeSounds();
  scene.Step(elapsed);
  if (scene.HasQuit()) return 1;
  if (game->glRenderer) game->glRenderer->Draw(scene, game->width, game->height);
  else game->renderer->Draw(scene, game->width, game->height);
  return 0;
}

/// Before web_start: 1 when the page draws the frames with WebGL2 (web_gl_*), 0 when it shows
/// the module's own pixels (web_pixels).
ORVALITH_EXPORT(web_use_gl) void WebUseGl(int32_t on) {
  if (!game) game = new Game;
  if (!game->started) game->useGl = on != 0;
}

/// The last frame for WebGL2: its command words and vertices (backend/web/DrawBuffer.h).
ORVALITH_EXPORT(web_gl_words) const uint32_t* WebGlWords() {
  return game && game->glRenderer ? game->glRenderer->Buffer().Words().data() : nullptr;
}
ORVALITH_EXPORT(web_gl_word_count) int32_t WebGlWordCount() {
  return game && game->glRenderer ? static_cast<int32_t>(game->glRenderer->Buffer().Words().size()) : 0;
}
ORVALITH_EXPORT(web_gl_vertices) const void* WebGlVertices() {
  return game && game->glRenderer ? game->glRenderer->Buffer().Vertices().data() : nullptr;
}
ORVALITH_EXPORT(web_gl_vertex_count) int32_t WebGlVertexCount() {
  return game && game->glRenderer ? static_cast<int32_t>(game->glRenderer->Buffer().Vertices().size()) : 0;
}
/// The page drew the last frame's buffer.
ORVALITH_EXPORT(web_gl_drawn) void WebGlDrawn() {
  if (game && game->glRenderer) game->glRenderer->Drawn();
}
/// The page's WebGL2 context was lost and made anew: every texture is handed over again.
ORVALITH_EXPORT(web_gl_lost) void WebGlLost() {
  if (game && game->glRenderer) game->glRenderer->TexturesLost();
}

/// The last frame's RGBA bytes, width x height.
ORVALITH_EXPORT(web_pixels) const uint8_t* WebPixels() { return game && game->renderer ? game->renderer->Rgba() : nullptr; }
ORVALITH_EXPORT(web_width) int32_t WebWidth() { return game && game->renderer ? game->renderer->Width() : 0; }
ORVALITH_EXPORT(web_height) int32_t WebHeight() { return game && game->renderer ? game->renderer->Height() : 0; }

/// The canvas's size in pixels changed (a resize, a turn of the phone).
ORVALITH_EXPORT(web_resize) void WebResize(int32_t width, int32_t height) {
  if (!game) return;
  game->width = std::max(width, 1);
  game->height = std::max(height, 1);
}

/// A pointer: `kind` 0 down, 1 move, 2 up, 3 cancelled; `x`, `y` in canvas pixels.
ORVALITH_EXPORT(web_pointer) void WebPointer(int32_t kind, int32_t id, float x, float y) {
  if (!game || !game->scene || game->paused) return;
  engine::Input& input = game->scene->GetInput();
  const engine::Vector2 p = ToCanvas(x, y);
  if (kind == 0) {
    const int slot = game->fingers.Claim(id);
    if (slot >= 0) input.PointerDown(slot, p);
    return;
  }
  const int slot = game->fingers.Find(id);
  if (slot < 0) return;
  if (kind == 1) {
    input.PointerMove(slot, p);
  } else {
    input.PointerUp(slot, p);
    game->fingers.Release(slot);
  }
}

/// The back key: Escape, or the phone's back gesture.
ORVALITH_EXPORT(web_back) void WebBack() {
  if (game && game->scene && !game->paused) game->scene->GetInput().PressBackKey();
}

/// The page was hidden (1) or shown again (0): the game's pause, its save and gold report.
ORVALITH_EXPORT(web_pause) void WebPause(int32_t paused) {
  if (!game || !game->scene || game->scene->HasQuit() || game->paused == (paused != 0)) return;
  game->paused = paused != 0;
  game->audio.Suspend(game->paused);
  if (game->paused) game->fingers.Clear();
  game->scene->ApplicationPause(game->paused);
}

/// The page is going away (pagehide): what is saved so far is written now.
ORVALITH_EXPORT(web_flush) void WebFlush() {
  if (game && game->prefs) game->prefs->Flush();
}

/// The clipboard's text the page read (in the inbox), or `ok` 0 when it could not be read.
/// A player's Import that asked for it goes on with it.
ORVALITH_EXPORT(web_clipboard_answer) void WebClipboardAnswer(int32_t ok) {
  if (!game) return;
  const bool asked = game->system.Waiting();
  game->system.Answer(ok ? std::optional<std::string>(game->inbox) : std::nullopt);
  if (!asked || !game->scene) return;
  if (engine::SceneObject* options = game->scene->Find("Canvas2d/4_Popup/Popups/Options"))
    if (auto* popup = options->GetComponent<UIOptions>()) popup->OnClickImportButton();
}

/// A text the player gave the page to import (pasted in its box, or read from a file): the
/// options' Import with that text.
ORVALITH_EXPORT(web_import_text) void WebImportText() {
  if (!game || !game->scene) return;
  game->system.Answer(game->inbox);
  if (engine::SceneObject* options = game->scene->Find("Canvas2d/4_Popup/Popups/Options"))
    if (auto* popup = options->GetComponent<UIOptions>()) popup->OnClickImportButton();
}

/// The first tap allowed sound: from now on the sounds are made and mixed.
ORVALITH_EXPORT(web_audio_start) int32_t WebAudioStart() {
  if (!game) return 0;
  game->audioOn = true;
  return AudioRate;
}

/// `frames` stereo frames of the mix, interleaved floats; valid until the next call.
ORVALITH_EXPORT(web_audio_render) const float* WebAudioRender(int32_t frames) {
  if (!game) return nullptr;
  game->samples.resize(static_cast<size_t>(std::max(frames, 0)) * 2);
  game->audio.Render(game->samples.data(), static_cast<size_t>(frames));
  return game->samples.data();
}

/// The save's state for the page: "<problem> <lock held>" (0 none, as SaveProblem numbers it).
ORVALITH_EXPORT(web_save_problem) int32_t WebSaveProblem() {
  return game && game->prefs ? static_cast<int32_t>(game->prefs->Problem()) : 0;
}

/// A text the page reads (web_text_length bytes at web_text).
ORVALITH_EXPORT(web_text) const char* WebText() { return game ? game->text.c_str() : ""; }

/// The saved game as one export line (Export as a file), into web_text; its length.
ORVALITH_EXPORT(web_export) int32_t WebExport() {
  if (!game || !game->prefs) return 0;
  std::string text;
  platform::FileSystem::ReadWhole(*game->files, std::string(SaveFolder) + "/orvalith-save.txt", text);
  game->text = text;
  return static_cast<int32_t>(game->text.size());
}

// Test hooks: the page's tests drive the game as the desktop's headless runs do.

namespace {

// The key of the test's own value in the saved game (web_test_save).
constexpr const char* TestSaveKey = "web-test-count";

// The object at a path of names from the scene's root; "A//B/C" finds B anywhere below A.
engine::SceneObject* FindTarget(const std::string& path) {
  const size_t deep = path.find("//");
  if (deep == std::string::npos) return game->scene->Find(path);
  engine::SceneObject* root = game->scene->Find(path.substr(0, deep));
  if (!root) return nullptr;
  const std::string rest = path.substr(deep + 2);
  const size_t slash = rest.find('/');
  engine::SceneObject* first = root->FindDeep(rest.substr(0, slash));
  return first && slash != std::string::npos ? first->Find(rest.substr(slash + 1)) : first;
}

}  // namespace

/// Presses the object at `path` (in the inbox) as a tap on its middle; 0 when it is not shown.
ORVALITH_EXPORT(web_test_press) int32_t WebTestPress() {
  if (!game || !game->scene) return 0;
  engine::SceneObject* target = FindTarget(game->inbox);
  if (!target || !target->ActiveInHierarchy()) return 0;
  game->scene->GetInput().Tap(engine::CanvasCentre(*target));
  return 1;
}

/// Taps the battle's tap area once; 0 when it is not shown.
ORVALITH_EXPORT(web_test_tap) int32_t WebTestTap() {
  if (!game || !game->scene) return 0;
  const engine::SceneObject* area = app::FindBattleTapArea(*game->scene);
  if (!area || !area->ActiveInHierarchy()) return 0;
  game->scene->GetInput().Tap(app::BattleTapPoint(*game->scene));
  return 1;
}

/// Whether the object at `path` (in the inbox) is shown.
ORVALITH_EXPORT(web_test_shown) int32_t WebTestShown() {
  if (!game || !game->scene) return 0;
  const engine::SceneObject* target = FindTarget(game->inbox);
  return target && target->ActiveInHierarchy() ? 1 : 0;
}

/// The player's gold and stage as "GOLD STAGE" in web_text; its length.
ORVALITH_EXPORT(web_test_state) int32_t WebTestState() {
  if (!game) return 0;
  DataManager* data = DataManager::Registered();
  MyInfo* info = data ? data->myInfo.get() : nullptr;
  game->text = info ? info->Gold().ToString() + " " + std::to_string(info->Monster()) : "";
  return static_cast<int32_t>(game->text.size());
}

/// The canvas point of an object's middle in output pixels, as "X Y" in web_text.
ORVALITH_EXPORT(web_test_where) int32_t WebTestWhere() {
  if (!game || !game->scene || !(game->renderer || game->glRenderer)) return 0;
  const engine::SceneObject* target = FindTarget(game->inbox);
  if (!target) return 0;
  const engine::Vector2 p = ShownList().View().CanvasToPixel(engine::CanvasCentre(*target));
  game->text = std::to_string(p.x) + " " + std::to_string(p.y);
  return static_cast<int32_t>(game->text.size());
}

/// How many children of the object at `path` (in the inbox) are shown (shots in flight are the
/// shown children of their pool); -1 when there is no such object.
ORVALITH_EXPORT(web_test_shown_children) int32_t WebTestShownChildren() {
  if (!game || !game->scene) return -1;
  const engine::SceneObject* target = game->scene->Find(game->inbox);
  if (!target) return -1;
  int32_t shown = 0;
  for (size_t i = 0; i < target->ChildCount(); ++i) shown += target->Child(i)->ActiveSelf() ? 1 : 0;
  return shown;
}

/// Saves the game at once with `count` as the test's own value (beside the game's values):
/// every save written whole through the store's generations, as the game's own saves are.
ORVALITH_EXPORT(web_test_save) void WebTestSave(int32_t count) {
  if (!game || !game->prefs) return;
  game->prefs->SetString(TestSaveKey, std::to_string(count));
  game->prefs->Flush();
}

/// The test's value as the store read it at the start, the generation it came from and
/// whether a damaged file was set aside: "VALUE GENERATION RESTORED" (VALUE -1 when absent,
/// GENERATION "none" when the store started empty), in web_text; its length.
ORVALITH_EXPORT(web_test_saved) int32_t WebTestSaved() {
  if (!game || !game->prefs) return 0;
  const auto& store = static_cast<const platform::FilePrefsStore&>(*game->prefs);
  const std::optional<std::string> value = store.GetString(TestSaveKey);
  game->text = (value ? *value : "-1") + " " + (store.LoadedFrom().empty() ? "none" : store.LoadedFrom()) + " " +
               (store.Restored() ? "1" : "0");
  return static_cast<int32_t>(game->text.size());
}

/// The device as the system service reports it: "MEGABYTES COUNTRY", in web_text; its length.
ORVALITH_EXPORT(web_test_system) int32_t WebTestSystem() {
  if (!game) return 0;
  game->text = std::to_string(game->system.SystemMemorySize()) + " " + game->system.GetCountryCode();
  return static_cast<int32_t>(game->text.size());
}

/// What the local game service and the test store keep: a line "achievement ID PERCENT" for
/// each achievement reported, "leaderboard ID BEST" for each score, "unfinished PRODUCT" for
/// each purchase not completed, in web_text; its length.
ORVALITH_EXPORT(web_test_records) int32_t WebTestRecords() {
  if (!game || !game->desktop) return 0;
  const backend::LocalGameRecords& records = game->desktop->gameService.Records();
  const backend::LocalGameService::Catalogue catalogue = app::DesktopServices::ReadCatalogue(game->system.Language());
  game->text.clear();
  for (const auto& entry : catalogue.achievements)
    if (const double percent = records.Percent(entry.id); percent > 0)
      game->text += "achievement " + entry.id + " " + std::to_string(static_cast<int>(percent)) + "\n";
  for (const auto& entry : catalogue.leaderboards)
    if (const std::optional<int64_t> best = records.Best(entry.id))
      game->text += "leaderboard " + entry.id + " " + std::to_string(*best) + "\n";
  for (const std::string& product : game->desktop->store.Unfinished()) game->text += "unfinished " + product + "\n";
  return static_cast<int32_t>(game->text.size());
}

/// The text the object at `path` (in the inbox) shows, in web_text; its length.
ORVALITH_EXPORT(web_test_text) int32_t WebTestText() {
  if (!game || !game->scene) return 0;
  const engine::SceneObject* target = FindTarget(game->inbox);
  const auto* label = target ? target->GetComponentInChildren<engine::Text>() : nullptr;
  game->text = label ? label->text : "";
  return static_cast<int32_t>(game->text.size());
}
