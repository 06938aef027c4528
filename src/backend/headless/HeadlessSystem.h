#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemService.h"

namespace backend {

/// A system service whose clock and language the caller sets; it remembers what it was asked.
class HeadlessSystem : public platform::SystemService {
 public:
  double UtcNowSeconds() const override { return now; }
  platform::SystemLanguage Language() const override { return language; }
  int SystemMemorySize() const override { return memoryMegabytes; }
  void SetSleepTimeout(int seconds) override { sleepTimeout = seconds; }
  void SetResolution(int width, int height, bool fullScreen) override {
    resolutionWidth = width; resolutionHeight = height; resolutionFullScreen = fullScreen;
  }
  void Quit() override { quitRequested = true; }
  void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
  bool SetClipboardText(const std::string& text) override {
    if (!hasClipboard) return false;
    clipboard = text;
    return true;
  }
  std::optional<std::string> GetClipboardText() const override { return hasClipboard ? clipboard : std::nullopt; }
  void SetBusyIndicator(bool shown) override { busyIndicator = shown; }
  std::string GetCountryCode() const override { return countryCode; }

  double now = 1766457600.0;  // 2025-12-23 00:00:00 UTC
  platform::SystemLanguage language = platform::SystemLanguage::English;
  int memoryMegabytes = 2048;
  int sleepTimeout = 0;
  int resolutionWidth = 0, resolutionHeight = 0;
  bool resolutionFullScreen = false;
  bool quitRequested = false;
  bool busyIndicator = false;
  std::vector<std::string> openedUrls;
  bool hasClipboard = true;
  std::optional<std::string> clipboard;
  std::string countryCode = "US";
};

}  // namespace backend
