// The sprite cache of a software renderer keeps full-size pixels within a byte bound, and tells
// the picture source once it has taken a picture in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backend/sdl/SdlOffscreen.h"
#include "backend/sdl/SpriteCache.h"
#include "backend/sdl/art/Picture.h"

namespace {

TEST(SpriteCache, PixelsOfPicturesNotDrawnLatelyAreLetGoPastTheBoundAndFetchedAgain) {
  backend::SdlOffscreen target(16, 16);
  ASSERT_TRUE(target.Ok());
  std::map<std::string, art::Picture, std::less<>> library;
  std::map<std::string, int> fetched, released;
  auto source = [&](std::string_view name) -> const art::Picture* {
    ++fetched[std::string(name)];
    art::Picture& p = library[std::string(name)];
    p.width = p.height = 256;  // 256 KiB each
    p.rgba.assign(256 * 256, 0xFF0000FFu);
    return &p;
  };
  auto release = [&](std::string_view name) { ++released[std::string(name)]; };
  backend::SpriteCache cache(target.Renderer(), source, true, release, size_t{600} << 10);
  const uint32_t idA = cache.Get("A").id;
  cache.Get("B");
  cache.EndFrame();
  EXPECT_EQ(cache.PixelBytes(), size_t{512} << 10) << "within the bound: both kept";
  cache.Get("C");
  cache.Get("B");
  cache.EndFrame();  // A was not drawn in this frame: its pixels go
  EXPECT_EQ(cache.PixelBytes(), size_t{512} << 10);
  EXPECT_EQ(fetched["A"], 1);
  const backend::SpriteCache::Sprite& a = cache.Get("A");
  EXPECT_EQ(a.id, idA) << "the same sprite, so its copies stay valid";
  EXPECT_EQ(a.pixels.size(), 256u * 256u);
  EXPECT_EQ(fetched["A"], 2);
  EXPECT_EQ(released["A"], 2) << "the source is told each time the pixels are taken in";
  EXPECT_EQ(released["B"], 1);
}

}  // namespace
