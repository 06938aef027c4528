#pragma once
#include <optional>
#include <string>

#include "platform/SystemService.h"

namespace backend {

/// The system service of the page: the clock, the browser's language, links opened in a new
/// tab, full screen, and the clipboard, whose text is read through a promise: asked for, it
/// answers on a later frame (Answer), and the asker asks again then.
class WebSystem : public platform::SystemService {
 public:
  double UtcNowSeconds() const override;
  platform::SystemLanguage Language() const override { return language; }
  /// A page is not told the device's memory.
  int SystemMemorySize() const override { return 0; }
  void SetSleepTimeout(int) override {}
  /// A page has the window's size; full screen is the player's choice (F11, the button).
  void SetResolution(int, int, bool) override {}
  void Quit() override { quitAsked = true; }
  void OpenUrl(const std::string& url) override;
  bool SetClipboardText(const std::string& text) override;
  /// The answer of the last read, once, if it came; otherwise a read is asked for.
  std::optional<std::string> GetClipboardText() const override;
  void SetBusyIndicator(bool shown) override;
  /// The region of the browser's language ("ko-KR": "KR"), as the page gave it.
  std::string GetCountryCode() const override { return country; }

  void SetLanguage(platform::SystemLanguage value) { language = value; }
  void SetCountryCode(std::string value) { country = std::move(value); }
  /// The clipboard's text (nullopt: it could not be read).
  void Answer(std::optional<std::string> text);
  /// Whether a read was asked for and not answered yet.
  bool Waiting() const { return waiting; }
  bool QuitAsked() const { return quitAsked; }

 private:
  platform::SystemLanguage language = platform::SystemLanguage::English;
  std::string country;
  mutable std::optional<std::string> answer;
  mutable bool answered = false, waiting = false;
  bool quitAsked = false;
};

}  // namespace backend
