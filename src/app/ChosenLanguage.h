#pragma once
#include "platform/SystemService.h"

namespace app {

/// The system service with the language the player chose on the command line in place of
/// the system's; everything else is the system's own.
class ChosenLanguage : public platform::SystemService {
 public:
  ChosenLanguage(platform::SystemService& system, platform::SystemLanguage language)
      : system(system), language(language) {}

  double UtcNowSeconds() const override { return system.UtcNowSeconds(); }
  platform::SystemLanguage Language() const override { return language; }
  void SetSleepTimeout(int seconds) override { system.SetSleepTimeout(seconds); }
  void SetResolution(int width, int height, bool fullScreen) override { system.SetResolution(width, height, fullScreen); }
  void Quit() override { system.Quit(); }
  void OpenUrl(const std::string& url) override { system.OpenUrl(url); }

 private:
  platform::SystemService& system;
  platform::SystemLanguage language;
};

}  // namespace app
