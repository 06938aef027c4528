/*
 * Checks the desktop system layer: two pure conversions, of store links and locale names, by
 * tables of input and expected result, and two readings of the real machine by plausible ranges.
 */
#include <gtest/gtest.h>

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

}  // namespace
