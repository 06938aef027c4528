#pragma once
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SystemService.h"

namespace backend {

/// The system service of the page: the clock, the browser's language, links opened in a new
/// tab, full screen, and the clipboard, whose text is read through a promise: asked for, it
/// answers on a later frame (Answer), and the asker asks again then.
class WebSystem : public platform::SystemService {
 public:
  double UtcNowSeconds() const override;
  platform::SystemLanguage Language() const override { return language; }
  /// The device's memory as the browser tells it (navigator.deviceMemory, rounded to a few
  /// sizes); 0 where it does not.
  int SystemMemorySize() const override { return memoryMegabytes; }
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
  /// The region of a BCP 47 language tag ("ko-KR", "zh-Hant-TW": "KR", "TW"), upper case, as
  /// the desktop takes it from its locale; "" when the tag names none ("en", "es-419").
  static std::string RegionOf(std::string_view tag) {
    // language[-script][-region]...: the region is the first subtag after the language of
    // two letters (three digits name a wider area, which has no country); a one-letter
    // subtag starts extensions.
    size_t begin = tag.find_first_of("-_");
    while (begin != std::string_view::npos) {
      const size_t end = std::min(tag.find_first_of("-_", begin + 1), tag.size());
      const std::string_view part = tag.substr(begin + 1, end - begin - 1);
      if (part.size() <= 1) break;
      if (part.size() == 2) {
        if (!std::isalpha(static_cast<unsigned char>(part[0])) || !std::isalpha(static_cast<unsigned char>(part[1])))
          break;
        return {static_cast<char>(std::toupper(static_cast<unsigned char>(part[0]))),
                static_cast<char>(std::toupper(static_cast<unsigned char>(part[1])))};
      }
      if (part.size() != 4) break;  // only a script may come before the region
      begin = end < tag.size() ? end : std::string_view::npos;
    }
    return {};
  }
  /// The device's memory in GiB as navigator.deviceMemory gives it (0.25 to 8), kept in MiB
  /// as the desktop reports it; 0 or less, or not a number: unknown.
  void SetDeviceMemory(double gigabytes) {
    memoryMegabytes = gigabytes > 0 && gigabytes < 1 << 20 ? static_cast<int>(std::lround(gigabytes * 1024)) : 0;
  }
  /// The clipboard's text (nullopt: it could not be read).
  void Answer(std::optional<std::string> text);
  /// Whether a read was asked for and not answered yet.
  bool Waiting() const { return waiting; }
  bool QuitAsked() const { return quitAsked; }

 private:
  platform::SystemLanguage language = platform::SystemLanguage::English;
  std::string country;
  int memoryMegabytes = 0;
  mutable std::optional<std::string> answer;
  mutable bool answered = false, waiting = false;
  bool quitAsked = false;
};

}  // namespace backend
