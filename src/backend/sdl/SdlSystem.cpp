#include "backend/sdl/SdlSystem.h"

#include <chrono>
#include <cstdlib>

#include <SDL.h>

#include "core/Log.h"
#include "platform/SaveFolder.h"

namespace backend {
namespace {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool Phone = true;
#else
constexpr bool Phone = false;
#endif

}  // namespace

// This is the wall clock, which can jump when the system's time is changed.
double SdlSystem::UtcNowSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

platform::SystemLanguage SdlSystem::LanguageOf(std::string_view locale) {
  // Cuts at the first separator, so "en-US" gives "en"; a code without one is taken whole. The
  // comparison is exact, so "eng" counts as Other.
  const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
  if (language == "ko") return platform::SystemLanguage::Korean;
  if (language == "en") return platform::SystemLanguage::English;
  return platform::SystemLanguage::Other;
}

platform::SystemLanguage SdlSystem::Language() const {
  platform::SystemLanguage result = platform::SystemLanguage::Other;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // Only the most preferred language counts: a list of "fr" and then "ko" gives Other. The list
    // ends with an entry whose language is null, so an empty list is caught here too.
    if (locales[0].language) result = LanguageOf(locales[0].language);
    SDL_free(locales);
  }
  return result;
}

int SdlSystem::SystemMemorySize() const { return SDL_GetSystemRAM(); }

std::string SdlSystem::GetCountryCode() const {
  std::string country;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language && locales[0].country) country = locales[0].country;
    SDL_free(locales);
  }
  return country;
}

void SdlSystem::SetSleepTimeout(int seconds) {
  if (seconds == -1) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void SdlSystem::SetResolution(int width, int height, bool fullScreen) {
  (void)fullScreen;
  if (!window || Phone) return;
  // Full screen ends first, so that the new size applies to the window itself.
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, width, height);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlSystem::Quit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL copies the event into its queue, so a local one will do.
  SDL_PushEvent(&quit);
}

std::string SdlSystem::BrowserUrl(std::string_view url) {
  if (Phone) return std::string(url);
  constexpr std::string_view Market = "market://details?";
  // A link shorter than the prefix is compared as it is and simply fails to match. On a match only
  // what follows the question mark is kept, such as "id=X".
  if (url.substr(0, Market.size()) != Market) return std::string(url);
  return "https://play.google.com/store/apps/details?" + std::string(url.substr(Market.size()));
}

void SdlSystem::OpenUrl(const std::string& url) {
  const std::string target = BrowserUrl(url);
  if (SDL_OpenURL(target.c_str()) != 0)
    core::LogError("SdlSystem.OpenUrl():: cannot open " + target + ": " + SDL_GetError());
}

bool SdlSystem::SetClipboardText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  core::LogError(std::string("SdlSystem.SetClipboardText():: ") + SDL_GetError());
  return false;
}

std::optional<std::string> SdlSystem::GetClipboardText() const {
  // No video, no text and an empty text all give nullopt, so a caller given a value has at least
  // one character.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string copy = text;
  SDL_free(text);
  if (copy.empty()) return std::nullopt;
  return copy;
}

std::string SdlSystem::PrefsFolder(std::string* why) {
#if defined(__linux__) && !defined(__ANDROID__)
  const platform::SaveFolder found = platform::SaveFolder::FromEnvironment();
  if (why) *why = found.problem;
  return found.folder;
#else
  char* path = SDL_GetPrefPath("Quillory", "Orvalith");
  if (!path) {
    if (why) *why = SDL_GetError();
    return {};
  }
  std::string folder = path;
  SDL_free(path);
  return folder;
#endif
}

std::string SdlSystem::CacheFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  // The desktop's cache folder; made by the first download kept, not here.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/Quillory/Orvalith/";
  // Reached when XDG_CACHE_HOME is unset, empty or relative. A relative HOME is refused too, since
  // the folder would then depend on the working directory.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/Quillory/Orvalith/";
  return {};
#else
  const std::string prefs = PrefsFolder();
  // An empty folder stays empty; adding "Cache/" to it would name a folder in the working
  // directory.
  return prefs.empty() ? prefs : prefs + "Cache/";
#endif
}

// The cursor is SDL's to free when its video stops.
void SdlSystem::SetBusyIndicator(bool shown) {
  // Made once and reused by later calls. If SDL cannot make it, the next call tries again and the
  // shown cursor is left alone.
  if (!busyCursor) busyCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW);
  if (!normalCursor) normalCursor = SDL_GetDefaultCursor();
  if (SDL_Cursor* cursor = shown ? busyCursor : normalCursor) SDL_SetCursor(cursor);
}

}  // namespace backend
