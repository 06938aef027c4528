#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "backend/sdl/SdlSystem.h"

namespace {

// Only the store's details links are rewritten, keeping whatever follows the id; a search link or
// an ordinary web address comes back unchanged.
TEST(SdlSystem, StoreLinksOpenTheStoresWebPageOnTheDesktop) {
  struct Case {
    const char* url;
    const char* opened;
  };
  for (const Case& c : {
           Case{"market://details?id=com.quillory.orvalith",
                "https://play.google.com/store/apps/details?id=com.quillory.orvalith"},
           Case{"market://details?id=com.other.game&hl=ko", "https://play.google.com/store/apps/details?id=com.other.game&hl=ko"},
           Case{"https://example.org/page", "https://example.org/page"},
           Case{"market://search?q=orvalith", "market://search?q=orvalith"},
       })
    EXPECT_EQ(backend::SdlSystem::BrowserUrl(c.url), c.opened) << c.url;
}

TEST(SdlSystem, LanguageFromLocale) {
  using platform::SystemLanguage;
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // The language code must match as a whole, up to a separator or the end: "kok" begins with "ko"
  // but is another language. An empty locale gives Other.
  for (const Case& c : {Case{"ko", SystemLanguage::Korean}, Case{"ko_KR", SystemLanguage::Korean},
                        Case{"ko-KR", SystemLanguage::Korean}, Case{"en", SystemLanguage::English},
                        Case{"en_US.UTF-8", SystemLanguage::English}, Case{"ja", SystemLanguage::Other},
                        Case{"kok", SystemLanguage::Other}, Case{"", SystemLanguage::Other}})
    EXPECT_EQ(backend::SdlSystem::LanguageOf(c.locale), c.language) << c.locale;
}

// The country is the region of the first preferred locale, as the environment names it.
TEST(SdlSystem, CountryCodeFromThePreferredLocale) {
  const char* const names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::optional<std::string> saved[4];
  for (int i = 0; i < 4; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  struct Case {
    const char* lang;
    const char* country;
  };
  for (const Case& c : {Case{"ko_KR.UTF-8", "KR"}, Case{"en_US.UTF-8", "US"}, Case{"ko", ""}}) {
    for (const char* name : names) unsetenv(name);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(backend::SdlSystem().GetCountryCode(), c.country) << c.lang;
  }
  for (int i = 0; i < 4; ++i) {
    if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    else unsetenv(names[i]);
  }
}

TEST(SdlSystem, UtcTimeIsUnixSeconds) {
  backend::SdlSystem system;
  const double now = system.UtcNowSeconds();
  EXPECT_GT(now, 1.7e9);  // after 2023
  // Milliseconds, about a thousand times larger, would fail here.
  EXPECT_LT(now, 4.1e9);
}

TEST(SdlSystem, MemorySizeIsTheMachinesInMegabytes) {
  const int megabytes = backend::SdlSystem().SystemMemorySize();
  EXPECT_GE(megabytes, 256);
  EXPECT_LT(megabytes, 64 << 20) << "megabytes, not bytes or kilobytes";
}

// The game's save folder is the save tool's: an empty XDG_DATA_HOME means unset (never the
// root folder), and with neither variable the game is told there is none, and why.
TEST(SdlSystem, ThePrefsFolderTreatsAnEmptyDataHomeAsUnsetAndSaysWhenThereIsNone) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto put = [](const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  };
  const auto dataHome = saved("XDG_DATA_HOME"), home = saved("HOME");
  setenv("XDG_DATA_HOME", "", 1);
  setenv("HOME", "/nonexistent-home", 1);
  std::string why;
  EXPECT_EQ(backend::SdlSystem::PrefsFolder(&why), "/nonexistent-home/.local/share/Quillory/Orvalith/");
  EXPECT_EQ(why, "");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(backend::SdlSystem::PrefsFolder(&why), "");
  EXPECT_EQ(why, "neither XDG_DATA_HOME nor HOME names a folder");
  put("XDG_DATA_HOME", dataHome);
  put("HOME", home);
}

}  // namespace
