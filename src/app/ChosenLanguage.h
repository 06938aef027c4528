#pragma once
#include <optional>
#include <string>

#include "platform/SystemService.h"

namespace app {

/// The system service with the language the player chose on the command line in place of
/// the system's; every other call is the system's own. Each call of the interface is pure, so
/// a call added to it does not build here until it is passed on too.
class ChosenLanguage : public platform::SystemService {
 public:
  ChosenLanguage(platform::SystemService& system, platform::SystemLanguage language)
      : system(system), language(language) {}

  platform::SystemLanguage Language() const override { return language; }

  double UtcNowSeconds() const override { return system.UtcNowSeconds(); }
  int SystemMemorySize() const override { return system.SystemMemorySize(); }
  void SetSleepTimeout(int seconds) override { system.SetSleepTimeout(seconds); }
  void SetResolution(int width, int height, bool fullScreen) override { system.SetResolution(width, height, fullScreen); }
  void Quit() override { system.Quit(); }
  void OpenUrl(const std::string& url) override { system.OpenUrl(url); }
  bool SetClipboardText(const std::string& text) override { return system.SetClipboardText(text); }
  std::optional<std::string> GetClipboardText() const override { return system.GetClipboardText(); }
  void SetBusyIndicator(bool shown) override { system.SetBusyIndicator(shown); }
  std::string GetCountryCode() const override { return system.GetCountryCode(); }

 private:
  platform::SystemService& system;
  platform::SystemLanguage language;
};

}  // namespace app
