// The page's system service: the country from the region of the browser's language tag, as
// the desktop takes it from its locale.
#include "backend/web/WebSystem.h"

#include <gtest/gtest.h>

TEST(WebSystemTest, TheCountryIsTheRegionOfTheLanguageTag) {
  struct Case {
    const char* tag;
    const char* country;
  };
  for (const Case& c : {Case{"ko-KR", "KR"}, Case{"en-us", "US"}, Case{"en_GB", "GB"}, Case{"zh-Hant-TW", "TW"},
                        Case{"sr-Latn-RS", "RS"}, Case{"de-DE-u-co-phonebk", "DE"}, Case{"ko", ""}, Case{"zh-Hans", ""},
                        Case{"es-419", ""}, Case{"en-x-us", ""}, Case{"", ""}, Case{"-", ""}, Case{"en-1a", ""}}) {
    EXPECT_EQ(backend::WebSystem::RegionOf(c.tag), c.country) << c.tag;
  }
}
