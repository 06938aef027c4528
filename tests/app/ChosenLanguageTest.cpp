// The language chosen on the command line changes the language and nothing else: every other
// call of the system service reaches the system, with its arguments, and its answer comes back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ChosenLanguage.h"

namespace {

// Remembers each call and gives answers no default could give.
class RecordingSystem : public platform::SystemService {
 public:
  double UtcNowSeconds() const override { return Note("UtcNowSeconds"), 1766457600.25; }
  platform::SystemLanguage Language() const override { return Note("Language"), platform::SystemLanguage::Other; }
  int SystemMemorySize() const override { return Note("SystemMemorySize"), 7777; }
  void SetSleepTimeout(int seconds) override { Note("SetSleepTimeout " + std::to_string(seconds)); }
  void SetResolution(int width, int height, bool fullScreen) override {
    Note("SetResolution " + std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full" : " windowed"));
  }
  void Quit() override { Note("Quit"); }
  void OpenUrl(const std::string& url) override { Note("OpenUrl " + url); }
  bool SetClipboardText(const std::string& text) override { return Note("SetClipboardText " + text), true; }
  std::optional<std::string> GetClipboardText() const override { return Note("GetClipboardText"), "ORV1:abc"; }
  void SetBusyIndicator(bool shown) override { Note(shown ? "SetBusyIndicator on" : "SetBusyIndicator off"); }
  std::string GetCountryCode() const override { return Note("GetCountryCode"), "KR"; }

  mutable std::vector<std::string> calls;

 private:
  void Note(std::string_view call) const { calls.emplace_back(call); }
};

struct Forwarded {
  const char* name;
  // Makes the call through the interface; returns its answer as text ("" for none).
  std::function<std::string(platform::SystemService&)> call;
  const char* reaches;
  const char* answer;
};

TEST(ChosenLanguageTest, EveryCallButTheLanguageReachesTheSystemWithItsArgumentsAndAnswer) {
  const std::vector<Forwarded> cases = {
      {"UtcNowSeconds", [](platform::SystemService& s) { return std::to_string(s.UtcNowSeconds()); }, "UtcNowSeconds",
       "1766457600.250000"},
      {"SystemMemorySize", [](platform::SystemService& s) { return std::to_string(s.SystemMemorySize()); },
       "SystemMemorySize", "7777"},
      {"SetSleepTimeout", [](platform::SystemService& s) { return s.SetSleepTimeout(-1), std::string(); },
       "SetSleepTimeout -1", ""},
      {"SetResolution", [](platform::SystemService& s) { return s.SetResolution(1280, 720, true), std::string(); },
       "SetResolution 1280x720 full", ""},
      {"Quit", [](platform::SystemService& s) { return s.Quit(), std::string(); }, "Quit", ""},
      {"OpenUrl", [](platform::SystemService& s) { return s.OpenUrl("market://details?id=x"), std::string(); },
       "OpenUrl market://details?id=x", ""},
      {"SetClipboardText",
       [](platform::SystemService& s) { return std::string(s.SetClipboardText("ORV1:xyz") ? "true" : "false"); },
       "SetClipboardText ORV1:xyz", "true"},
      {"GetClipboardText", [](platform::SystemService& s) { return s.GetClipboardText().value_or("<none>"); },
       "GetClipboardText", "ORV1:abc"},
      {"SetBusyIndicator", [](platform::SystemService& s) { return s.SetBusyIndicator(true), std::string(); },
       "SetBusyIndicator on", ""},
      {"GetCountryCode", [](platform::SystemService& s) { return s.GetCountryCode(); }, "GetCountryCode", "KR"},
  };
  for (const Forwarded& c : cases) {
    RecordingSystem system;
    app::ChosenLanguage chosen(system, platform::SystemLanguage::Korean);
    platform::SystemService& service = chosen;
    EXPECT_EQ(c.call(service), c.answer) << c.name;
    EXPECT_EQ(system.calls, std::vector<std::string>{c.reaches}) << c.name;
  }
}

TEST(ChosenLanguageTest, TheLanguageIsTheChosenOneWithoutAskingTheSystem) {
  for (platform::SystemLanguage language : {platform::SystemLanguage::English, platform::SystemLanguage::Korean}) {
    RecordingSystem system;
    app::ChosenLanguage chosen(system, language);
    const platform::SystemService& service = chosen;
    EXPECT_EQ(service.Language(), language);
    EXPECT_TRUE(system.calls.empty());
  }
}

}  // namespace
