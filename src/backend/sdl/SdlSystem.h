#pragma once
#include <string>
#include <string_view>

#include "platform/SystemService.h"

struct SDL_Cursor;
struct SDL_Window;

namespace backend {

/// The system service on SDL: clock, language, screen saver, window size, quitting, links.
class SdlSystem : public platform::SystemService {
 public:
  double UtcNowSeconds() const override;
  platform::SystemLanguage Language() const override;
  int SystemMemorySize() const override;
  /// -1 keeps the screen awake; any other value lets it sleep as the system decides.
  void SetSleepTimeout(int seconds) override;
  /// On phones the game is always full screen. On the desktop the window takes the size
  /// windowed, whatever `fullScreen` asks: a desktop player chooses full screen with F11.
  void SetResolution(int width, int height, bool fullScreen) override;
  /// Asks the main loop to end (an SDL_QUIT event), so the quit hooks still run.
  void Quit() override;
  void OpenUrl(const std::string& url) override;
  /// SDL's clipboard, which needs its video started (false and nothing without it).
  bool SetClipboardText(const std::string& text) override;
  std::optional<std::string> GetClipboardText() const override;
  /// The busy indicator of a desktop: the waiting cursor.
  void SetBusyIndicator(bool shown) override;
  /// The country of the first preferred locale ("ko_KR" gives "KR").
  std::string GetCountryCode() const override;

  /// The window SetResolution sizes; none until the runner opens one.
  void SetWindow(SDL_Window* value) { window = value; }

  /// The per-user folder for saved data, ending in a separator; "" when there is none, with the
  /// reason in `why`. On a Linux desktop it is the save tool's folder too (platform::SaveFolder),
  /// not made here; elsewhere SDL's, which SDL makes.
  static std::string PrefsFolder(std::string* why = nullptr);
  /// The per-user folder for downloads kept (asset packages), ending in a separator ("" when
  /// there is none). Not made here.
  static std::string CacheFolder();
  /// The language of a locale code such as "ko", "ko_KR" or "en-US".
  static platform::SystemLanguage LanguageOf(std::string_view locale);
  /// The link a desktop browser can open: a store "market://details?id=X" link becomes the
  /// store's web page for X; every other link is returned as it is.
  static std::string BrowserUrl(std::string_view url);

 private:
  SDL_Window* window = nullptr;
  SDL_Cursor* busyCursor = nullptr;
  SDL_Cursor* normalCursor = nullptr;
};

}  // namespace backend
